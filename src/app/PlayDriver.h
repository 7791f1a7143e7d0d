// What drives a run besides the player: scripted input, the built-in player of --autoplay,
// and the watch on the play that the trace needs. Everything it does goes through the same
// input queue as a real pointer.
#pragma once

#include "app/InputScript.h"

#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/input/Input.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <optional>
#include <string>

class GameController;

class PlayDriver {
public:
    PlayDriver(std::optional<InputScript> script, bool autoplay);

    // Told of every status change of every play, by its name ("Gaming").
    void set_status_listener(std::function<void(const std::string&)> listener) { statusListener_ = std::move(listener); }

    // Told where the things a player presses show, in frame pixels from the bottom-left: the
    // map's first level icons ({"levels": [[x, y], ...]}) once the map is open, a play's
    // stored lines ({"lines": [[[x, y], ...], ...], "hint": [x, y]}) once it starts, the pause
    // screen's Resume ({"resume": [x, y]}) each time it shows, and a hint's sentence each time
    // one shows ({"sentence": "...", "panel": [x0, y0, x1, y1], "text": [x0, y0, x1, y1],
    // "textSize": pixels}). For drivers outside the game, such as the page's tests.
    using ScreenListener = std::function<void(const nlohmann::ordered_json&)>;
    void set_screen_listener(ScreenListener listener) { screenListener_ = std::move(listener); }
    // Told when a play stops for the pause screen (true) and goes on again (false).
    void set_pause_listener(std::function<void(bool)> listener) { pauseListener_ = std::move(listener); }

    void BeforeFrame(long frame);
    void AfterFrame(long frame);

    // Why the script could not go on ("s.txt:4: no button NextButton on screen at frame 90"),
    // empty while it can; the run ends after the frame in which it stopped.
    const std::string& failure() const { return failure_; }

    // The tally of the last play seen: level, lines and counts. It is kept only when asked
    // for: building it walks every line each frame.
    void set_keeps_tally(bool on) { keepsTally_ = on; }
    nlohmann::ordered_json FinalTally() const { return tally_; }

    // Where board cell (x, y) of the running play shows on screen; none without a play.
    static std::optional<engine::Vector2> CellOnScreen(int x, int y);
    // The centre of the active UI button of that object name; none when there is none.
    static std::optional<engine::Vector2> ButtonOnScreen(const std::string& name);

private:
    struct Press {
        engine::Input::PointerAction action;
        engine::Vector2 position;
    };

    void Watch();
    void TellScreen();
    void TellHint();
    void Script(long frame);
    void Autoplay();
    void PlanLevelsScene();
    void PlanPlay(GameController& controller);
    void PlanNextLevel();
    void Click(engine::Vector2 at);
    void Fail(const ScriptEvent& e, long frame, const std::string& why);

    std::optional<InputScript> script_;
    bool autoplay_;
    std::function<void(const std::string&)> statusListener_;
    std::string failure_;
    ScreenListener screenListener_;
    std::function<void(bool)> pauseListener_;
    bool paused_ = false;
    bool mapTold_ = false;
    bool resumeTold_ = false;
    // The hint's sentence as last told.
    std::string hintTold_;
    engine::Ref<GameController> playTold_;
    // The lines' cells on the screen as last told, and as they stood in the frame before.
    nlohmann::ordered_json linesTold_, linesLastFrame_;
    engine::Ref<GameController> watched_;
    bool keepsTally_ = false;
    nlohmann::ordered_json tally_ = nlohmann::ordered_json::object();

    // Pointer events still to send, one a frame; keys to release next frame.
    std::deque<Press> pending_;
    std::vector<engine::KeyCode> keysDown_;
    // The autoplayer's patience: frames to wait before its next plan.
    int idleFrames_ = 0;
    engine::Ref<GameController> planned_;
};
