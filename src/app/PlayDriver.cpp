/*
 * Plays a run from a script, from a built-in player, or from both, and reports what shows to
 * listeners. BeforeFrame queues input: releases of last frame's keys, then the script's events,
 * then at most one pointer event from pending_, the queue shared by button clicks and the built-in
 * player's plans. AfterFrame looks at the result, tells the screen and pause listeners and keeps
 * the tally. Screen points come from projecting board cells through the play's camera or from
 * laying out the canvases. Handles to the play last watched, planned and told let a new controller
 * start each of these afresh.
 */
#include "app/PlayDriver.h"

#include "content/LevelsScene.h"
#include "play/GameController.h"
#include "play/LevelMaker.h"
#include "play/SceneGate.h"
#include "progress/GameCatalogue.h"
#include "screens/GameGUI_LevelComplete.h"

#include "engine/core/Display.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

using engine::Input;
using Status = GameController::GameStatus;

// Watch indexes this by the status's numeric value, so the order must follow
// GameController::GameStatus, and a status added there needs its name here.
constexpr const char* kStatusNames[] = {"Wait",     "LoadGround", "LoadItem",       "WaitStart",
                                        "Gaming",   "GameOver",   "GameSettlement", "LevelCompletions"};

// Frames the autoplayer lets a screen settle before it presses: the curtain and the screens'
// own animations run first, as a person would wait for them.
constexpr int kSettleFrames = 45;

Input::PointerAction ToPointer(ScriptEvent::Action a)
{
    switch (a) {
    case ScriptEvent::Action::Down:
        return Input::PointerAction::Down;
    case ScriptEvent::Action::Up:
        return Input::PointerAction::Up;
    default:
        return Input::PointerAction::Move;
    }
}

// A scene without a gate counts as closed, so the map's report and the autoplayer wait until there
// is one.
bool CurtainOpen()
{
    const SceneGate* curtain = SceneGate::current();
    return curtain && curtain->isOpen();
}

// The level-complete screen lights its stars one after another; a person watches them all
// before pressing on.
bool StarsStillLighting()
{
    // Without a controller or a level-complete screen there is nothing to wait for, and the answer
    // is false.
    const GameController* controller = GameController::instance();
    const GameGUI_LevelComplete* screen = GameGUI_LevelComplete::instance();
    return controller && controller->gameStatus() == Status::LevelCompletions && screen && !screen->starsShown();
}

} // namespace

PlayDriver::PlayDriver(std::optional<InputScript> script, bool autoplay)
    : script_(std::move(script)), autoplay_(autoplay)
{
}

// Gives nullopt while the play, its camera or the root of its cells is missing; Script reports
// that as no board on screen. The coordinates are not checked against the board's size, so a cell
// beyond its edge still gets a point.
std::optional<engine::Vector2> PlayDriver::CellOnScreen(int x, int y)
{
    GameController* controller = GameController::instance();
    if (!controller || !controller->gameCamera || !controller->latticeGUIRoot)
        return std::nullopt;
    engine::Camera* camera = controller->gameCamera->mainCamera();
    if (!camera)
        return std::nullopt;
    // Cell (x, y) lies at local (x, 0, y) of the cells' root, whether or not its view exists yet.
    const engine::Vector3 world = controller->latticeGUIRoot->transform()->TransformPoint(
        {static_cast<float>(x), 0, static_cast<float>(y)});
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return engine::Vector2{screen.x, screen.y};
}

// The name must match exactly. A button that is not interactable is passed over, so one of the
// same name further on can still be found.
std::optional<engine::Vector2> PlayDriver::ButtonOnScreen(const std::string& name)
{
    std::vector<engine::Canvas::Node> nodes;
    const auto canvases = engine::Canvas::ordered();
    // The topmost canvas first, as a press would find it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        (*it)->Layout(nodes);
        // toCanvas takes the centre of the node's rectangle to canvas units and the scale factor
        // takes that to pixels: (100, 50) on a canvas of factor 2 gives (200, 100).
        for (const auto& node : nodes) {
            auto* button = node.object->GetComponent<engine::Button>();
            if (node.object->name() == name && button && button->IsInteractable())
                return node.toCanvas.Apply(node.rect.center()) * (*it)->scaleFactor();
        }
    }
    return std::nullopt;
}

void PlayDriver::BeforeFrame(long frame)
{
    Watch();
    // Releases what the script pressed last frame. This has to come before Script, which adds to
    // keysDown_: the other way round, a new press would be released in its own frame.
    for (engine::KeyCode key : keysDown_)
        Input::QueueKey(key, false);
    keysDown_.clear();
    if (script_)
        Script(frame);
    // Planning waits for pending_ to run empty, so one plan is played out before the next is made.
    // Clicks queued by the script hold the built-in player back too.
    if (autoplay_ && pending_.empty())
        Autoplay();
    // One event a frame: a click sends its Down in one frame and its Up in the next.
    if (!pending_.empty()) {
        Input::QueuePointer(pending_.front().action, pending_.front().position);
        pending_.pop_front();
    }
}

// Runs each frame, but the comparison with watched_ adds the listener once per play; a second one
// would report each status twice. The listener captures this, so the driver must still exist
// whenever a watched play changes status.
void PlayDriver::Watch()
{
    GameController* controller = GameController::instance();
    if (!controller || controller == watched_.get())
        return;
    watched_ = controller;
    controller->onGameStatusChange.AddListener([this](Status status) {
        if (statusListener_)
            statusListener_(kStatusNames[static_cast<int>(status)]);
    });
}

// Needs screenListener_ set, which AfterFrame checks. The map, the Resume button, the hint and the
// play each have their own mark of what was told, so the listener hears of a thing when it appears
// or changes, not in each frame.
void PlayDriver::TellScreen()
{
    // The map's first icons: enough for any test of the map, without listing a whole catalogue.
    constexpr int kMapIcons = 10;
    auto point = [](engine::Vector2 p) { return nlohmann::ordered_json::array({p.x, p.y}); };
    if (engine::SceneManager::GetActiveScene().name != "Levels") {
        mapTold_ = false;
    } else if (!mapTold_ && CurtainOpen()) {
        // The list ends at the first id without a screen point, so a map with four icons gives
        // four entries.
        nlohmann::ordered_json levels = nlohmann::ordered_json::array();
        engine::Vector2 at;
        for (int id = 0; id < kMapIcons && LevelIconScreenPoint(id, at); ++id)
            levels.push_back(point(at));
        mapTold_ = true;
        screenListener_({{"levels", std::move(levels)}});
    }
    // The pause screen's Resume, each time the screen shows.
    if (!GameController::gamePuased) {
        resumeTold_ = false;
    } else if (const auto at = resumeTold_ ? std::nullopt : ButtonOnScreen("PlayButton")) {
        // Until the button is found the mark stays false and the next frame looks again. Once it
        // is set, the condition above yields nullopt without laying out the canvases.
        resumeTold_ = true;
        screenListener_({{"resume", point(*at)}});
    }
    GameController* controller = GameController::instance();
    if (!controller || controller->gameStatus() != Status::Gaming || !controller->gameLevel)
        return;
    // Comes before the play's lines, because the return for lines already told would skip it.
    TellHint();
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    // The level itself, by code and by cells: the same code makes the same level everywhere.
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const auto& pair : controller->gameLevel->targetPoints) {
        nlohmann::ordered_json line = nlohmann::ordered_json::array();
        nlohmann::ordered_json lineCells = nlohmann::ordered_json::array();
        for (const LatticeCoord& c : pair->lineLatticeCoords) {
            // A cell without a screen point is left out of the line but kept in lineCells, so the
            // two match entry by entry only while the board can be projected.
            if (const auto at = CellOnScreen(c.x, c.y))
                line.push_back(point(*at));
            lineCells.push_back({c.x, c.y});
        }
        lines.push_back(std::move(line));
        cells.push_back({{"item", pair->item ? pair->item->itemName : ""}, {"line", std::move(lineCells)}});
    }
    // A new play is told at once; a view that turned or a window that changed once it holds
    // still again.
    const bool moved = controller == playTold_.get() && lines != linesTold_;
    // If the view turns during frames 10 to 14 and holds still in 15, the lines differ from the
    // frame before in 10 to 14 and nothing is told. In 15 they equal frame 14's but not
    // linesTold_, so the new places go out once.
    const bool settled = lines == linesLastFrame_;
    // Stored ahead of the return, so that the next frame compares with this one whether or not it
    // was told.
    linesLastFrame_ = lines;
    if (controller == playTold_.get() && !(moved && settled))
        return;
    playTold_ = controller;
    // Copied here because lines is moved from just below.
    linesTold_ = lines;
    nlohmann::ordered_json where = {{"lines", std::move(lines)},
                                    {"code", LevelMaker::CodeOf(*controller->gameLevel)},
                                    {"level", std::move(cells)}};
    if (const auto hint = ButtonOnScreen("HintButton"))
        where["hint"] = point(*hint);
    screenListener_(where);
}

// Tells a sentence once while it stays up. Clearing hintTold_ when no hint shows lets the same
// sentence be told again later. The caller must have made sure that a controller exists.
void PlayDriver::TellHint()
{
    const HintCoach::Advice* hint = GameController::instance()->shownHint();
    if (!hint) {
        hintTold_.clear();
        return;
    }
    if (hint->sentence == hintTold_)
        return;
    // The sentence as laid out on screen, once its panel shows.
    std::vector<engine::Canvas::Node> nodes;
    for (engine::Canvas* canvas : engine::Canvas::ordered()) {
        canvas->Layout(nodes);
        const float scale = canvas->scaleFactor();
        // Gives [left, bottom, right, top] in pixels. The min and max keep that order when
        // toCanvas flips an axis: corners (300, 80) and (100, 40) become [100, 40, 300, 80].
        const auto box = [scale](const engine::Canvas::Node& n) {
            const engine::Vector2 a = n.toCanvas.Apply(n.rect.position()) * scale;
            const engine::Vector2 b = n.toCanvas.Apply(n.rect.position() + n.rect.size()) * scale;
            return nlohmann::ordered_json::array({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        };
        for (const engine::Canvas::Node& n : nodes) {
            const auto* text = n.object->GetComponent<engine::Text>();
            // The text is recognised by its place in the tree: an object named Sentence, whose
            // parent is the panel and whose great-grandparent is named HintSentence.
            const engine::GameObject* panel = n.object->parent();
            if (!text || n.object->name() != "Sentence" || !panel || !panel->parent() ||
                panel->parent()->parent()->name() != "HintSentence")
                continue;
            std::string said = text->text();
            // Line breaks become spaces, so that a sentence broken over several lines still equals
            // the hint's own.
            std::replace(said.begin(), said.end(), '\n', ' ');
            if (said != hint->sentence)
                return; // the panel shows it from the next frame
            // The panel's rectangle comes from its own node in the same layout. hintTold_ is set
            // only after that node is found, so otherwise a later frame tries again.
            const auto at = std::find_if(nodes.begin(), nodes.end(), [&](const auto& m) { return m.object == panel; });
            if (at == nodes.end())
                continue;
            hintTold_ = hint->sentence;
            screenListener_({{"sentence", said},
                             {"panel", box(*at)},
                             {"text", box(n)},
                             {"textSize", static_cast<float>(text->fontSize()) * scale}});
            return;
        }
    }
}

void PlayDriver::AfterFrame(long /*frame*/)
{
    if (screenListener_)
        TellScreen();
    // paused_ starts as false, so the first call reports a pause. The assignment inside the
    // argument records the state as it is told.
    if (pauseListener_ && GameController::gamePuased != paused_)
        pauseListener_(paused_ = GameController::gamePuased);
    if (!keepsTally_)
        return;
    GameController* controller = GameController::instance();
    // Compares by the order of the statuses: Wait, LoadGround and LoadItem come before WaitStart
    // and are skipped. On this return tally_ keeps what it held, so the last play's figures
    // outlast the play.
    if (!controller || !controller->gameLevel || controller->gameStatus() < Status::WaitStart)
        return;
    const GamingData& data = controller->gamingData();
    nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
    // These are the lines in the play's gaming data, while TellScreen reports the ones stored in
    // the level.
    for (const auto& pair : data.targetPoints) {
        nlohmann::ordered_json line = nlohmann::ordered_json::array();
        for (const LatticeCoord& c : pair->lineLatticeCoords)
            line.push_back({c.x, c.y});
        pairs.push_back({{"item", pair->item ? pair->item->itemName : ""}, {"line", std::move(line)}});
    }
    // Level ids start at 0 and the tally counts from 1, so id 0 is written as level 1.
    tally_ = {{"level", controller->gameLevel->levelID() + 1},
              {"code", LevelMaker::CodeOf(*controller->gameLevel)},
              {"pairs", std::move(pairs)},
              {"completeLine", data.completeLine()},
              {"getCrystal", data.getCrystal()},
              {"crystalCount", data.crystalCount()},
              {"gameTime", data.gameTime()},
              {"starCount", data.starCount()}};
}

void PlayDriver::Click(engine::Vector2 at)
{
    pending_.push_back({Input::PointerAction::Down, at});
    pending_.push_back({Input::PointerAction::Up, at});
}

// Needs script_ to hold a value. Pointer and cell events go straight to the input queue, so
// several can fall in one frame, while button clicks go through pending_. Places are looked up
// when an event is due, against the screen as it then stands.
void PlayDriver::Script(long frame)
{
    for (const ScriptEvent& e : script_->TakeFrame(frame)) {
        switch (e.kind) {
        case ScriptEvent::Kind::Pointer:
            Input::QueuePointer(ToPointer(e.action), {e.x, e.y});
            break;
        case ScriptEvent::Kind::Cell:
            if (auto at = CellOnScreen(e.cellX, e.cellY))
                Input::QueuePointer(ToPointer(e.action), *at);
            else
                Fail(e, frame, "no board on screen for cell " + std::to_string(e.cellX) + " " + std::to_string(e.cellY));
            break;
        case ScriptEvent::Kind::Key: {
            const engine::KeyCode key = engine::KeyCodeFromName(e.name);
            Input::QueueKey(key, true, e.control);
            keysDown_.push_back(key);
            break;
        }
        case ScriptEvent::Kind::Text:
            Input::QueueText(e.name);
            break;
        case ScriptEvent::Kind::Clipboard:
            engine::Application::SetClipboardText(e.name);
            break;
        case ScriptEvent::Kind::Button:
            // With pending_ empty, the Down goes out at the end of this same BeforeFrame and the
            // Up a frame later. A second button event in the frame waits behind both.
            if (auto at = ButtonOnScreen(e.name))
                Click(*at);
            else
                Fail(e, frame, "no button " + e.name + " on screen");
            break;
        }
    }
}

void PlayDriver::Fail(const ScriptEvent& e, long frame, const std::string& why)
{
    // The first one counts: what follows it in the script no longer means what was meant.
    if (failure_.empty())
        failure_ = script_->fileName() + ":" + std::to_string(e.line) + ": " + why + " at frame " + std::to_string(frame);
    engine::Application::Quit();
}

// ---- the built-in player ----

void PlayDriver::Autoplay()
{
    // Starting the count again here makes the settling time run from the moment the curtain is
    // open and the stars are lit.
    if (!CurtainOpen() || StarsStillLighting()) {
        idleFrames_ = 0;
        return;
    }
    // Passes on the 45th counted frame and on each one after it, until a plan sets the count back
    // to zero. Frames with events still pending are not counted.
    if (++idleFrames_ < kSettleFrames)
        return;
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    if (scene == "Levels") {
        PlanLevelsScene();
    } else if (GameController* controller = GameController::instance()) {
        // planned_ limits a play to one plan, since its status may stay Gaming after the last
        // event has been sent.
        if (controller->gameStatus() == Status::Gaming && !GameController::gamePuased && planned_.get() != controller)
            PlanPlay(*controller);
        else if (controller->gameStatus() == Status::LevelCompletions)
            PlanNextLevel();
    }
}

void PlayDriver::PlanLevelsScene()
{
    // The current level: the furthest one open on the map.
    const auto levels = GameCatalogue::levels();
    int current = -1;
    // The last unlocked id wins: with 0, 1 and 2 open and 3 locked, current ends as 2. It stays -1
    // without a catalogue or an open level, and then nothing is clicked.
    for (int id = 0; levels && id < levels->levelCount(); ++id)
        if (levels->GetLevelByID(id)->isUnlock())
            current = id;
    engine::Vector2 at;
    if (current >= 0 && LevelIconScreenPoint(current, at)) {
        Click(at);
        // Should the map still be there afterwards, the next click waits out the settling time
        // again.
        idleFrames_ = 0;
    }
}

// The points are worked out now and sent over many frames, so the plan relies on the view holding
// still while it is played.
void PlayDriver::PlanPlay(GameController& controller)
{
    // Each pair's stored line, pressed at its first token and dragged one cell a frame.
    planned_ = &controller;
    for (const auto& pair : controller.gameLevel->targetPoints) {
        const auto& line = pair->lineLatticeCoords;
        for (size_t i = 0; i < line.size(); ++i) {
            const auto at = CellOnScreen(line[i].x, line[i].y);
            if (!at)
                return;
            // A line of three cells gives Down, Move, Move, Up and takes four frames. A line of
            // one cell gives Down and Up at the same point.
            pending_.push_back({i == 0 ? Input::PointerAction::Down : Input::PointerAction::Move, *at});
            if (i + 1 == line.size())
                pending_.push_back({Input::PointerAction::Up, *at});
        }
    }
    idleFrames_ = 0;
}

// While the button is missing the count is not reset, so Autoplay tries again in the next frame.
void PlayDriver::PlanNextLevel()
{
    if (auto at = ButtonOnScreen("NextButton")) {
        Click(*at);
        idleFrames_ = 0;
    }
}
