/*
 * Keeps one play as JSON text under a single store key and puts it back on the board. KeptPlay
 * converts to and from the text and can make the stored level the next one to load. PlayKeeper
 * follows the scene's controller: it resumes at WaitStart, then compares a fresh snapshot with the
 * last written one as frames pass. Its stage runs from Loading through Playing to Done, and it
 * writes in Playing alone, so a stored play is read before it can be overwritten. g_keeper lets
 * the static GiveUp reach the live keeper.
 */
#include "play/KeptPlay.h"

#include "play/GameController.h"
#include "progress/GameCatalogue.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"

#include <nlohmann/json.hpp>

namespace {

// Lines changed in a play are written at most this often; a pause, a hidden page, leaving
// the play or quitting writes at once.
constexpr double kWriteEvery = 1.0;

// Read by both Text and FromText. These names are in players' stores: renaming one makes the plays
// kept under it unreadable, and a purpose without a row is written without its field, which
// FromText then refuses.
constexpr std::pair<LevelMaker::Purpose, const char*> kPurposes[] = {
    {LevelMaker::Purpose::Shared, "shared"},
    {LevelMaker::Purpose::Endless, "endless"},
    {LevelMaker::Purpose::Daily, "daily"},
};

KeptPlay::ResumeListener g_resumeListener;
PlayKeeper* g_keeper = nullptr;

// Throws on a wrong shape, so it must run inside FromText's try. [[[0,1],[0,2]],[]] gives two
// cells for the first pair and none for the second; empty lists stay in, as the place in the list
// is the pair.
LineRules::Lines LinesFrom(const nlohmann::json& json)
{
    LineRules::Lines lines;
    for (const auto& cells : json) {
        auto& line = lines.emplace_back();
        for (const auto& c : cells)
            line.push_back({c.at(0).get<int>(), c.at(1).get<int>()});
    }
    return lines;
}

// The clock does not count. An empty board with undo steps does, since the player can still step
// back to the lines.
bool HasSomething(const KeptPlay& play)
{
    if (!play.undo.empty() || play.hintSteps > 0 || play.hintLines > 0)
        return true;
    for (const auto& line : play.lines)
        if (!line.empty())
            return true;
    return false;
}

} // namespace

nlohmann::json KeptPlay::LinesJson(const LineRules::Lines& lines)
{
    nlohmann::json out = nlohmann::json::array();
    for (const auto& line : lines) {
        // Begun as an array so that a pair without a line is written as [] and not as null.
        nlohmann::json cells = nlohmann::json::array();
        for (const LatticeCoord& c : line)
            cells.push_back({c.x, c.y});
        out.push_back(std::move(cells));
    }
    return out;
}

std::string KeptPlay::Text() const
{
    nlohmann::json json;
    json["code"] = code;
    for (const auto& [p, name] : kPurposes)
        if (p == purpose)
            json["purpose"] = name;
    if (date)
        json["date"] = date->Text();
    json["clock"] = clock;
    json["hints"] = {{"steps", hintSteps}, {"lines", hintLines}};
    json["lines"] = LinesJson(lines);
    nlohmann::json steps = nlohmann::json::array();
    for (const auto& before : undo)
        steps.push_back(LinesJson(before));
    json["undo"] = std::move(steps);
    return json.dump();
}

std::optional<KeptPlay> KeptPlay::FromText(const std::string& text)
{
    // With exceptions switched off, damaged text gives a discarded value, which is no object and
    // so returns none.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    // From here a missing field or a wrong type throws out of at() or get(), and the catch turns
    // it into none: a play is read whole or not at all.
    try {
        KeptPlay play;
        play.code = json.at("code").get<std::string>();
        const std::string purpose = json.at("purpose").get<std::string>();
        bool known = false;
        for (const auto& [p, name] : kPurposes)
            if (purpose == name) {
                play.purpose = p;
                known = true;
            }
        if (!known)
            return std::nullopt;
        // A missing date is normal for a level that is not a daily one, but a date that cannot be
        // read refuses the whole play.
        if (json.contains("date")) {
            play.date = DailyLevel::Date::Read(json.at("date").get<std::string>());
            if (!play.date)
                return std::nullopt;
        }
        // Negative numbers are raised to zero: a stored clock of -5 starts at 0.
        play.clock = std::max(0, json.at("clock").get<int>());
        play.hintSteps = std::max(0, json.at("hints").at("steps").get<int>());
        play.hintLines = std::max(0, json.at("hints").at("lines").get<int>());
        play.lines = LinesFrom(json.at("lines"));
        for (const auto& before : json.at("undo"))
            play.undo.push_back(LinesFrom(before));
        return play;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// No entry and an empty one both give none silently; text that cannot be read is logged as well,
// and stays in the store.
std::optional<KeptPlay> KeptPlay::Read()
{
    const std::string text = engine::PlayerPrefs::GetString(kKey, "");
    if (text.empty())
        return std::nullopt;
    std::optional<KeptPlay> play = FromText(text);
    if (!play)
        engine::Debug::Log("The kept play in the store cannot be read; it is left out");
    return play;
}

void KeptPlay::Write() const { engine::PlayerPrefs::SetString(kKey, Text()); }

void KeptPlay::Clear()
{
    if (engine::PlayerPrefs::HasKey(kKey))
        engine::PlayerPrefs::DeleteKey(kKey);
}

bool KeptPlay::PrepareLevel()
{
    const std::optional<KeptPlay> play = Read();
    if (!play)
        return false;
    // Also decides the way on: CatalogueLevelOf fills it when a shipped code names no level, and
    // the error.empty() test below then skips the making.
    std::string error;
    const std::optional<LevelCode> code = LevelCode::Read(play->code, error);
    bool ready = false;
    // The catalogue's own level, wherever it now stands; it was being played, so it stays open
    // to its player however it was reached.
    if (std::shared_ptr<GameLevel> level = code ? LevelMaker::CatalogueLevelOf(*code, error) : nullptr) {
        GameController::set_assetGameLevel(level);
        ready = true;
    } else if (code && error.empty() &&
               (!play->date || DailyLevel::Playable(*play->date, DailyLevel::Date::TodayUtc()))) {
        if (std::optional<LevelMaker::Made> made = LevelMaker::MakeNow(*code, play->purpose, play->date, error)) {
            LevelMaker::Play(std::move(*made));
            ready = true;
        }
    }
    // Cleared so that the next start does not try the same unplayable level again.
    if (!ready)
        Clear();
    return ready;
}

void KeptPlay::set_resume_listener(ResumeListener listener) { g_resumeListener = std::move(listener); }

void KeptPlay::TellResumed(const std::string& title, const KeptPlay& play)
{
    if (g_resumeListener)
        g_resumeListener(title, play);
}

KeptPlay PlayKeeper::Snapshot(const GameController& controller)
{
    KeptPlay play;
    if (controller.gameLevel) {
        play.code = LevelMaker::CodeOf(*controller.gameLevel);
        // Null for a catalogue level, which leaves the purpose at Shared and the date empty.
        if (const LevelMaker::Made* made = LevelMaker::Playing(controller.gameLevel.get())) {
            play.purpose = made->purpose;
            play.date = made->date;
        }
    }
    play.lines = controller.lines();
    play.undo = controller.undoHistory();
    play.hintSteps = controller.hintCost().stepsShown;
    play.hintLines = controller.hintCost().linesJoined;
    play.clock = controller.gamingData().gameTime();
    return play;
}

void PlayKeeper::Awake() { g_keeper = this; }

// Both halves are needed: without the Done stage, the next Update or OnDestroy would write the
// play just cleared back into the store.
void PlayKeeper::GiveUp()
{
    KeptPlay::Clear();
    if (g_keeper)
        g_keeper->_stage = Stage::Done;
}

void PlayKeeper::Start()
{
    // Never removed: the keeper and the play controller go with the same scene.
    if (GameController* controller = GameController::instance())
        controller->onGameStatusChange.AddListener([this](GameController::GameStatus status) {
            if (status == GameController::GameStatus::WaitStart)
                Resume();
        });
}

void PlayKeeper::Resume()
{
    GameController* controller = GameController::instance();
    if (_stage != Stage::Loading || !controller || !controller->gameLevel)
        return;
    // Set even when nothing is resumed, so that this play can be written and a later WaitStart
    // does not resume again.
    _stage = Stage::Playing;
    // The board is built and the clock not yet running: the level's kept play goes back on it.
    const std::optional<KeptPlay> kept = KeptPlay::Read();
    // A kept play of another level stays in the store until this play has something of its own to
    // write.
    if (!kept || kept->code != LevelMaker::CodeOf(*controller->gameLevel))
        return;
    controller->ResumePlay(kept->lines, kept->undo, kept->hintSteps, kept->hintLines, kept->clock);
    // Taken from the controller after resuming, so the next comparison finds no change and does
    // not write the same play again.
    _written = Snapshot(*controller);
    _writtenAt = engine::Time::unscaledTimeAsDouble();
    KeptPlay::TellResumed(LevelMaker::TitleOf(*controller->gameLevel), *_written);
}

void PlayKeeper::Update()
{
    const GameController* controller = GameController::instance();
    if (_stage != Stage::Playing || !controller)
        return;
    // Relies on the order of GameStatus: GameOver and what follows it count as ended.
    if (controller->gameStatus() >= GameController::GameStatus::GameOver) {
        // Won: nothing is left to resume.
        _stage = Stage::Done;
        KeptPlay::Clear();
        return;
    }
    const bool pausedNow = GameController::gamePuased;
    // Forces a write on the frame where the pause begins, not on each paused frame.
    Keep(pausedNow && !_paused);
    _paused = pausedNow;
}

void PlayKeeper::OnApplicationPause(bool paused)
{
    if (paused)
        Keep(true);
}

void PlayKeeper::OnApplicationQuit() { Keep(true); }

void PlayKeeper::OnDestroy()
{
    Keep(true);
    // Cleared just when it still points here, because another keeper's Awake may already have
    // replaced it.
    if (g_keeper == this)
        g_keeper = nullptr;
}

// Callers pass true when the play stops or may not come back; the plain call from Update is held
// to changes of play and the write interval.
void PlayKeeper::Keep(bool now)
{
    const GameController* controller = GameController::instance();
    if (_stage != Stage::Playing || !controller || controller->gameStatus() != GameController::GameStatus::Gaming)
        return;
    // A line being drawn is kept once it is let go, as one step to undo.
    if (!now && controller->pressHeld())
        return;
    KeptPlay play = Snapshot(*controller);
    // An untouched play is not written, which keeps an older kept play in the store. After a first
    // write, an emptied board is written too.
    if (!_written && !HasSomething(play))
        return;
    if (_written && play == *_written)
        return;
    const double at = engine::Time::unscaledTimeAsDouble();
    if (!now) {
        // The clock alone is written with the next change of lines, or when the play stops.
        const bool changed = !_written || play.lines != _written->lines || play.undo != _written->undo ||
                             play.hintSteps != _written->hintSteps || play.hintLines != _written->hintLines;
        // A line changed 0.4 s after the last write waits; the snapshots that follow still differ
        // from the written one, so it goes out once a full second has passed.
        if (!changed || at - _writtenAt < kWriteEvery)
            return;
    }
    play.Write();
    _written = std::move(play);
    _writtenAt = at;
}
