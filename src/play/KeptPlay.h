// The level being played, kept in the store as it changes, so that a play left by any way
// out (the game quit or killed, the window closed, the page dropped in the background) is
// taken up again where it was: the same lines, undo steps, hints taken and clock.
//
// One store entry holds the whole play, so a write is never half of one play and half of
// another. A win or a restart clears it; opening the kept level again, or the next start of
// the game, resumes it.
#pragma once

#include "play/LevelMaker.h"
#include "play/LineRules.h"

#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class GameController;

struct KeptPlay {
    static constexpr const char* kKey = "Play";

    // The level: its code (LevelMaker::CodeOf), and for a made level how it was reached.
    std::string code;
    LevelMaker::Purpose purpose = LevelMaker::Purpose::Shared;
    std::optional<DailyLevel::Date> date;
    LineRules::Lines lines;
    std::vector<LineRules::Lines> undo;
    // What its hints took: the steps they showed and the lines they joined.
    int hintSteps = 0;
    int hintLines = 0;
    // The play's clock, hundredths of a second.
    int clock = 0;

    bool operator==(const KeptPlay&) const = default;

    std::string Text() const;
    // Lines as the kept play writes them: a list of [x, y] cells per pair.
    static nlohmann::json LinesJson(const LineRules::Lines& lines);
    // None for a text that is not a kept play (damaged, or written by another version).
    static std::optional<KeptPlay> FromText(const std::string& text);

    static std::optional<KeptPlay> Read();
    void Write() const;
    static void Clear();

    // Makes the kept play's level the play scene's next one (a catalogue level, or a made
    // level made again from its code). False, and the kept play cleared, when that level can
    // no longer be played (a catalogue without it, yesterday's daily level gone by).
    static bool PrepareLevel();

    // Told when a play is resumed: the level's title ("Level 37") and the play taken up.
    using ResumeListener = std::function<void(const std::string& title, const KeptPlay& play)>;
    static void set_resume_listener(ResumeListener listener);
    static void TellResumed(const std::string& title, const KeptPlay& play);
};

// The play scene's keeper: resumes the kept play of the level as it loads, and writes the play
// as it changes, at most once a second, and at once when the play is paused, hidden, left or
// the game quits. Clears it when the play is won or starts afresh.
class PlayKeeper : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // The play of the controller as it stands now.
    static KeptPlay Snapshot(const GameController& controller);
    // The player starts the level afresh: the kept play goes, and this play is not kept.
    static void GiveUp();

private:
    void Resume();
    void Keep(bool now);

    enum class Stage { Loading, Playing, Done };
    Stage _stage = Stage::Loading;
    std::optional<KeptPlay> _written;
    double _writtenAt = 0;
    bool _paused = false;
};
