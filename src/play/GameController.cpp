/*
 * Runs one level as a state machine: Update acts on the status each frame and starts the loading
 * and settlement coroutines once each, and the coroutines, the curtain or the win test move the
 * status on. A press goes through BeginPress, then SetClickLatticeGUI with the cell under it, then
 * EndPress; the line rules decide what changes and the board view redraws it. Pointer and keyboard
 * share this path and differ only in where the cell comes from. Undo and hints change the lines
 * between presses, so they do nothing while one is held.
 */
#include "play/GameController.h"

#include "audio/AudionManger.h"
#include "play/SceneGate.h"
#include "toolkit/Vesk_AlphaTween.h"
#include "toolkit/Vesk_PositionTween.h"
#include "toolkit/Vesk_RotateTween.h"
#include "toolkit/Vesk_ScaleTween.h"

#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool IsAllCrystal(const GameLevel& level) { return level.levelType == GameLevel::LevelType::GetAllCrystal; }

// A missing object or tween is passed over, so the settlement sequence still runs to its end
// without them.
template <class Tween>
void PlayTween(engine::GameObject* object)
{
    if (object)
        if (Tween* tween = object->GetComponent<Tween>())
            tween->Play();
}

// The class-wide fields back to a game that has played nothing.
const engine::ResetRegistry::Entry kReset{[] {
    // These repeat the initial values in the class, so the two places have to be changed together.
    GameController::gamePuased = false;
    GameController::star3Time = 10;
    GameController::star2Time = 30;
    GameController::set_assetGameLevel(nullptr);
}};

} // namespace

// The members not listed, among them the level, status, rules and hints, start from their
// defaults, so the copy loads a level through its own Awake.
GameController::GameController(const GameController& other)
    : Vesk_ComponentSingletonObject<GameController>(other), onGameStatusChange(other.onGameStatusChange),
      latticeGUI(other.latticeGUI), gameItemGUI(other.gameItemGUI), gameAudioSetting(other.gameAudioSetting)
{
}

engine::Vector3 GameController::BoardOffset(int xCount, int yCount)
{
    // Cells sit at whole coordinates from 0, so the middle is half of the count less one: a 5 by 4
    // board gives (2, 4, 1.5), which Start negates to place the roots.
    return {static_cast<float>(xCount - 1) * 0.5f, 4.0f, static_cast<float>(yCount - 1) * 0.5f};
}

void GameController::SetGameStatus(GameStatus setStatus)
{
    // Stored before the event fires, so a listener that reads gameStatus() already sees the new
    // value.
    _gameStatus = setStatus;
    onGameStatusChange.Invoke(setStatus);
}

void GameController::Awake()
{
    SetInstance(this);
    std::shared_ptr<GameLevel> level = assetGameLevel();
    if (!level) {
        // No level chosen: back to the map, and this controller stays idle.
        engine::SceneManager::LoadScene(1);
        return;
    }
    // The class-wide field holds the level only weakly; this pointer keeps it alive during the
    // play.
    gameLevel = std::move(level);
    // However the level was reached (map, Next, the command line), its stored best is read.
    gameLevel->LoadData();
}

void GameController::Start()
{
    if (!gameLevel)
        return;
    const engine::Vector3 o = BoardOffset(gameLevel->xCount(), gameLevel->yCount());
    engine::GameObject* self = gameObject();
    itemUI = self->Find("ItemUI");
    if (itemUI) {
        latticeGUIRoot = itemUI->Find("LatticeGUIRoot");
        itemGUIRoot = itemUI->Find("ItemGUIRoot");
        lineRoot = itemUI->Find("LineRoot");
    }
    overStar = self->Find("OverStar");
    lineContorller = self->GetComponentInChildren<GameLineController>();
    // All three roots get one position, so a token and a cell view with the same local position
    // coincide.
    for (engine::GameObject* root : {latticeGUIRoot.get(), itemGUIRoot.get(), lineRoot.get()})
        if (root)
            root->transform()->set_position(-o);
    gameCamera = Game_Camera::instance();
    const GamingData::StarTimes times = GamingData::StarTimesForLevel(gameLevel->levelID());
    star3Time = times.star3Time;
    star2Time = times.star2Time;
}

void GameController::Update()
{
    if (!gameLevel)
        return;
    switch (_gameStatus) {
    case GameStatus::Wait:
        SetGameStatus(GameStatus::LoadGround);
        break;
    case GameStatus::LoadGround:
        // The status stays LoadGround for as long as the coroutine runs, so the flag is what
        // prevents a second start on the next frame.
        if (!isDoLoadGround) {
            isDoLoadGround = true;
            StartCoroutine(DoLoadGround());
        }
        break;
    case GameStatus::LoadItem:
        if (!isDoLoadItem) {
            isDoLoadItem = true;
            StartCoroutine(DoLoadItem());
        }
        break;
    case GameStatus::WaitStart:
        WaitForCurtain();
        break;
    case GameStatus::Gaming:
        PlayFrame();
        break;
    case GameStatus::GameOver:
        // A win found by PlayFrame in one frame arrives here in the next, and the settlement
        // starts in the one after.
        SetGameStatus(GameStatus::GameSettlement);
        break;
    case GameStatus::GameSettlement:
        if (!isDoGameSettlement) {
            isDoGameSettlement = true;
            StartCoroutine(DoGameSettlement());
            // The stars are judged on the time of the winning release.
            int stars = GamingData::StarsForTime(_rules.tally().gameTime(), star3Time, star2Time);
            // Hints can only lower the result: three stars by time under a cap of two gives two.
            stars = std::min(stars, _hints.cost().StarCap());
            _rules.tally().set_starCount(stars);
            // Called in the same Update that starts the sequence, so the win does not depend on
            // the animation being watched to its end.
            gameLevel->SaveWin(stars, _rules.tally().gameTime());
        }
        break;
    default:
        break;
    }
    // The star effect follows the board container while the settlement moves it.
    if (overStar && itemUI)
        overStar->transform()->set_position(itemUI->transform()->position());
}

engine::Coroutine GameController::DoLoadGround()
{
    // The rules take the level before the board is reset, because Reset reads the board's shape
    // from them.
    _rules.Begin(*gameLevel);
    _hints.Begin(*gameLevel);
    _board.Reset(_rules, lineContorller.get(), IsAllCrystal(*gameLevel));
    const int xCount = gameLevel->xCount();
    const int yCount = gameLevel->yCount();
    latticeGUIMatrix.CreateLattices(xCount, yCount);
    // Also asked about one column and one row past the edge, so GetLattice has to accept those
    // coordinates.
    const auto usable = [this](int x, int y) { return !Lattice::IsNull(gameLevel->GetLattice(x, y)); };
    for (int x = 0; x < xCount; ++x) {
        for (int y = 0; y < yCount; ++y) {
            const LatticePtr cell = gameLevel->GetLattice(x, y);
            if (Lattice::IsNull(cell))
                continue;
            if (latticeGUI) {
                Game_LatticeGUI* view = engine::Instantiate(latticeGUI.get(), latticeGUIRoot.get());
                view->transform()->set_localPosition({static_cast<float>(x), 0, static_cast<float>(y)});
                // Only the neighbours at y + 1 and x + 1 are asked about, so each adjoining pair
                // of usable cells is handled by one of its views: for (0, 0) and (1, 0) it is the
                // view of (0, 0).
                view->SetLine(usable(x, y + 1), false, false, usable(x + 1, y));
                view->SetLattice(cell->GetNewLattice());
                view->gameObject()->set_name("LatticeGUI(" + std::to_string(x) + "_" + std::to_string(y) + ")");
                if (LatticePtr slot = latticeGUIMatrix.GetLattice(x, y))
                    slot->latticeObject =
                        std::static_pointer_cast<engine::GameObject>(view->gameObject()->shared_from_this());
                _board.Place(x, y, view);
            }
            // Holes skip this wait through the continue above: a 5 by 5 board with three holes
            // takes 22 waits.
            co_await engine::WaitForEndOfFrame{};
        }
    }
    SetGameStatus(GameStatus::LoadItem);
}

engine::Coroutine GameController::DoLoadItem()
{
    for (int i = 0; i < gameLevel->targetPointCount(); ++i) {
        const TargetPointPtr pair = gameLevel->GetTargetPoint(i);
        if (!pair)
            continue;
        for (const std::optional<LatticeCoord>& end : {pair->lattice01Coord, pair->lattice02Coord}) {
            if (gameItemGUI && end) {
                Game_ItemGUI* token = engine::Instantiate(gameItemGUI.get(), itemGUIRoot.get());
                token->SetItem(pair->item);
                itemGUIs.emplace_back(token);
                token->transform()->set_localPosition({static_cast<float>(end->x), 0, static_cast<float>(end->y)});
                // The cell views exist by now because this stage starts only after DoLoadGround
                // has finished. A token without a view under it is still placed.
                if (Game_LatticeGUI* view = GetLatticeGUI(*end))
                    view->set_itemGUI(token);
            }
            // The wait belongs to the end, not the token, so an end without a coordinate takes its
            // frame too.
            co_await engine::WaitForEndOfFrame{};
        }
    }
    // Every line is empty yet: this makes the line records and shows every crystal.
    DrawTargetLine();
    SetGameStatus(GameStatus::WaitStart);
}

engine::Coroutine GameController::DoGameSettlement()
{
    // The waits add up: the lines vanish and the board moves at 0.4 seconds, the star effect and
    // its sound start at 1.4, and the final status comes at 2.2.
    co_await engine::WaitForSeconds{0.4f};
    if (lineRoot)
        lineRoot->SetActive(false);
    PlayTween<Vesk_PositionTween>(itemUI.get());
    co_await engine::WaitForSeconds{1.0f};
    PlayTween<Vesk_RotateTween>(overStar.get());
    PlayTween<Vesk_AlphaTween>(overStar.get());
    PlayTween<Vesk_ScaleTween>(overStar.get());
    AudionManger::Play("Star", false, false);
    co_await engine::WaitForSeconds{0.8f};
    SetGameStatus(GameStatus::LevelCompletions);
}

void GameController::WaitForCurtain()
{
    SceneGate* curtain = SceneGate::current();
    // Without a current curtain the status stays at WaitStart.
    if (!curtain || !curtain->isOpen())
        return;
    SetGameStatus(GameStatus::Gaming);
    // Taken once the curtain is open, so loading does not count against the stars. PlayFrame
    // measures from here and truncates: 1.239 seconds later reads as 123.
    timeNote = engine::Time::time();
}

void GameController::PlayFrame()
{
    // Input is skipped as well, so a press held when the pause began stays under way and is
    // continued or ended in the first frame after it.
    if (gamePuased)
        return;
    // Hundredths of a second on the scaled clock, which stands still while paused.
    _rules.tally().set_gameTime(static_cast<int>((engine::Time::time() - timeNote) * 100.0f));
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::R)) {
        SceneGate::Load("Game");
        return;
    }
    if (Input::GetKeyDownWithControl(KeyCode::Z))
        Undo();
    if (Input::GetKeyDown(KeyCode::H))
        Hint();
    // Enter takes a hint that is shown, and then starts no press.
    const bool enterTakes = _press == Press::None && _hints.shown() != nullptr && Input::GetKeyDown(KeyCode::Return);
    if (enterTakes)
        TakeHint();
    // The hint just taken may have won the level, and then no cursor move or press may follow.
    if (_gameStatus != GameStatus::Gaming)
        return;
    // Arrows also work during a keyboard press, where moving the cursor is what draws the line.
    for (const auto& [key, direction] : {std::pair{KeyCode::Left, engine::Vector2{-1, 0}},
                                         std::pair{KeyCode::Right, engine::Vector2{1, 0}},
                                         std::pair{KeyCode::Up, engine::Vector2{0, 1}},
                                         std::pair{KeyCode::Down, engine::Vector2{0, -1}}})
        if (Input::GetKeyDown(key) && _press != Press::Pointer)
            MoveCursor(direction);

    const bool keysHeld = Input::GetKey(KeyCode::Space) || Input::GetKey(KeyCode::Return);
    // The pointer is asked first, so when both begin in one frame the keys have to be pressed anew
    // after the pointer's release.
    if (_press == Press::None) {
        // A press on a button of the screens is the button's alone.
        if ((Input::GetMouseButton(0) || Input::GetMouseButtonDown(0)) && !engine::EventSystem::pressedControl()) {
            _press = Press::Pointer;
            ShowCursor(false);
            BeginPress();
        } else if (!enterTakes && keysHeld && (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return)) && _cursor) {
            _press = Press::Keys;
            BeginPress();
        }
    }
    // Tested apart from the block above, so a new press enters its first cell in the same frame. A
    // click that goes down and up within one frame still begins, enters its cell and ends.
    if (_press == Press::Pointer) {
        SetClickLatticeGUI(CurTouchLatticeGUI());
        if (!Input::GetMouseButton(0))
            EndPress();
    } else if (_press == Press::Keys) {
        // The cursor is set here: a keyboard press starts only with one, and nothing clears it
        // afterwards.
        SetClickLatticeGUI(GetLatticeGUI(*_cursor));
        if (!keysHeld)
            EndPress();
    }
}

void GameController::BeginPress()
{
    _rules.BeginPress();
    HideAllLatticeExclamation();
}

void GameController::EndPress()
{
    // Cleared first, because ShowCursor at the end changes no highlight while a press is on.
    _press = Press::None;
    TestForWin();
    // Done before the anchor is dropped, since the pair is found through the anchor's item.
    if (clickDownLattice && clickDownLattice->isItemPoint)
        SetPairGlow(clickDownLattice, false);
    // None takes the highlight off the last cell and adds no step to a line.
    SetClickLatticeGUI(nullptr);
    curTouchLatticeGUI = nullptr;
    clickDownLattice = nullptr;
    // The direction is kept. If it is still -1, the next press plays clip 0, steps to -1 and is
    // turned round to clip 1.
    addLatticeCombeID = 0;
    _rules.EndPress();
    // Comes after the last step of the press, so the hints are compared with the lines as the
    // release left them.
    _hints.Forget(_rules.CurrentLines());
    ShowHintMarks();
    ShowCursor(_cursorShown);
}

void GameController::TestForWin()
{
    // The status test keeps a level from being won twice. Levels of another type are not judged
    // here.
    if (_gameStatus != GameStatus::Gaming || !IsAllCrystal(*gameLevel))
        return;
    const LineRules::Verdict verdict = _rules.Judge();
    if (verdict == LineRules::Verdict::Won)
        SetGameStatus(GameStatus::GameOver);
    if (verdict == LineRules::Verdict::CrystalsLeft)
        ShowLatticeExclamation();
}

void GameController::Undo()
{
    // The rules' Undo stands last in the condition, so the lines change only when everything
    // before it allows that.
    if (_gameStatus != GameStatus::Gaming || gamePuased || _press != Press::None || !_rules.Undo())
        return;
    HideAllLatticeExclamation();
    // Undo does not report which pairs it changed, so the whole board is gone through instead of
    // two lines.
    DrawTargetLine();
    _hints.Forget(_rules.CurrentLines());
    ShowHintMarks();
}

void GameController::Hint() { UseHint(&HintCoach::Press); }

void GameController::TakeHint() { UseHint(&HintCoach::Take); }

void GameController::UseHint(bool (HintCoach::*use)(LineRules&))
{
    if (_gameStatus != GameStatus::Gaming || gamePuased || _press != Press::None)
        return;
    // The result of the call below is not used; the lines before and after are compared to tell a
    // hint that was only shown from one that changed the board.
    const LineRules::Lines before = _rules.CurrentLines();
    (_hints.*use)(_rules);
    ShowHintMarks();
    if (_rules.CurrentLines() == before)
        return;
    HideAllLatticeExclamation();
    DrawTargetLine();
    // A hint can lay the last missing piece, so it is tested like a release.
    TestForWin();
}

void GameController::ShowHintMarks()
{
    const HintCoach::Advice* shown = _hints.shown();
    if (!shown) {
        _board.HideHintMarks();
        return;
    }
    // A line piece whose pair is not known yet glows white.
    const TargetPointPtr& pair = shown->pair ? _rules.tally().targetPoints.at(*shown->pair) : nullptr;
    // A known pair without an item falls back to white too.
    _board.ShowHintMarks(shown->decided, pair && pair->item ? pair->item->itemColor : engine::Color::white(),
                         shown->reasons);
}

void GameController::ShowCursor(bool show)
{
    // Recorded even when nothing can be drawn yet, so that EndPress can apply it once the press is
    // over.
    _cursorShown = show;
    // During a press SetClickLatticeGUI moves the same highlight, and the two must not both switch
    // it.
    if (!_cursor || _press != Press::None)
        return;
    if (Game_LatticeGUI* view = GetLatticeGUI(*_cursor))
        view->IsClick(show);
}

void GameController::MoveCursor(engine::Vector2 screenDirection)
{
    if (!_cursor) {
        // The first arrow shows where the cursor starts: on the first token.
        const std::vector<TargetPointPtr>& pairs = _rules.tally().targetPoints;
        const TargetPointPtr first = pairs.empty() ? nullptr : pairs.front();
        if (!first || !first->lattice01Coord)
            return;
        _cursor = first->lattice01Coord;
        ShowCursor(true);
        return;
    }
    engine::Camera* camera = gameCamera ? gameCamera->mainCamera() : nullptr;
    if (!camera || !latticeGUIRoot)
        return;
    // The board step that looks most like the arrow on screen; in the diamond view an arrow
    // lies between two steps, and the one a little anticlockwise of it wins.
    const auto onScreen = [&](LatticeCoord c) {
        // Going through the root and the camera lets the arrows follow the view however it is
        // turned.
        const engine::Vector3 p = camera->WorldToScreenPoint(latticeGUIRoot->transform()->TransformPoint(
            {static_cast<float>(c.x), 0, static_cast<float>(c.y)}));
        return engine::Vector2{p.x, p.y};
    };
    const engine::Vector2 here = onScreen(*_cursor);
    LatticeCoord best{0, 0};
    // Lower than any score can be with unit vectors (about -1.005), so the first step tested
    // replaces it.
    float bestScore = -2;
    for (const LatticeCoord step : {LatticeCoord{1, 0}, LatticeCoord{-1, 0}, LatticeCoord{0, 1}, LatticeCoord{0, -1}}) {
        const engine::Vector2 s = (onScreen({_cursor->x + step.x, _cursor->y + step.y}) - here).normalized();
        // The dot product measures agreement, and a tenth of the cross product breaks ties. For Up
        // with steps seen at 45 degrees, (-0.71, 0.71) scores 0.78 and (0.71, 0.71) scores 0.64,
        // so the left one wins.
        const float score = engine::Vector2::Dot(s, screenDirection) +
                            0.1f * (screenDirection.x * s.y - screenDirection.y * s.x);
        if (score > bestScore) {
            bestScore = score;
            best = step;
        }
    }
    // Holes are stepped over; the board's edge stops the cursor.
    LatticeCoord next{_cursor->x + best.x, _cursor->y + best.y};
    // On a board four wide with holes at x = 2 and 3, a cursor at x = 1 moving right runs to x =
    // 4, where the loop ends, no view is found and the cursor stays at 1.
    while (next.x >= 0 && next.y >= 0 && next.x < latticeGUIMatrix.xCount() && next.y < latticeGUIMatrix.yCount() &&
           !GetLatticeGUI(next))
        next = {next.x + best.x, next.y + best.y};
    if (!GetLatticeGUI(next))
        return;
    // In a keyboard press the old highlight goes out when PlayFrame passes the new cell to
    // SetClickLatticeGUI.
    if (_press == Press::None)
        ShowCursor(false);
    _cursor = next;
    ShowCursor(true);
}

void GameController::SetPairGlow(const LatticePtr& token, bool glow)
{
    // The lookup is by item, so pressing either token lights both.
    if (const TargetPointPtr& pair = _rules.PairOf(token->item()))
        _board.SetPairGlow(*pair, glow);
}

Game_LatticeGUI* GameController::CurTouchLatticeGUI() const { return LatticeGUIAt(engine::Input::mousePosition()); }

Game_LatticeGUI* GameController::LatticeGUIAt(engine::Vector2 screen) const
{
    engine::Camera* camera = gameCamera ? gameCamera->mainCamera() : nullptr;
    if (!camera || !latticeGUIRoot)
        return nullptr;
    // Where the ray meets the board's plane, in cells. Only the cell there and its neighbours
    // can take the ray: the one whose collider it meets first, else the nearest usable cell
    // whose square lies within half a cell of that point.
    const engine::Transform* root = latticeGUIRoot->transform();
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    // In the root's space a cell is one unit wide and the board's plane is y = 0; local z is the
    // board's y.
    const engine::Vector3 origin = root->InverseTransformPoint(ray.origin);
    const engine::Vector3 direction = root->InverseTransformDirection(ray.direction);
    // A ray that is level or rising does not reach the plane ahead of it, and a slope near zero
    // would make the division below blow up.
    if (direction.y > -1e-4f)
        return nullptr;
    // From a height of 10 with a slope of -0.5, t is 20.
    const float t = -origin.y / direction.y;
    const float px = origin.x + direction.x * t, py = origin.z + direction.z * t;
    // Each cell reaches half a unit around its whole coordinate, so rounding finds it: 2.6 belongs
    // to cell 3.
    const int cx = static_cast<int>(std::lround(px)), cy = static_cast<int>(std::lround(py));
    Game_LatticeGUI* hitView = nullptr;
    float hitDistance = std::numeric_limits<float>::infinity();
    Game_LatticeGUI* nearest = nullptr;
    // The starting value is also the limit, since only a distance up to it is accepted below.
    float nearestDistance = 0.5f;
    for (int x = cx - 1; x <= cx + 1; ++x)
        for (int y = cy - 1; y <= cy + 1; ++y) {
            Game_LatticeGUI* view = GetLatticeGUI(x, y);
            if (!view)
                continue;
            float along = 0;
            const auto* collider = view->GetComponent<engine::Collider>();
            // Colliders take the world ray, not the local one. Keeping the shortest hit lets a
            // cell in front win over one behind it.
            if (collider && collider->isHittable() && collider->Raycast(ray, hitDistance, along) && along < hitDistance) {
                hitDistance = along;
                hitView = view;
            }
            // The gap to the square's edge along one axis, zero inside it: a point at 3.7 is 0.2
            // away from cell 3.
            const float dx = std::max(std::fabs(px - static_cast<float>(x)) - 0.5f, 0.0f);
            const float dy = std::max(std::fabs(py - static_cast<float>(y)) - 0.5f, 0.0f);
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d <= nearestDistance) {
                nearestDistance = d;
                nearest = view;
            }
        }
    return hitView ? hitView : nearest;
}

void GameController::SetClickLatticeGUI(Game_LatticeGUI* clickGUI)
{
    // A pointer resting on one cell makes one step only.
    if (clickGUI == curTouchLatticeGUI.get())
        return;
    if (curTouchLatticeGUI)
        curTouchLatticeGUI->IsClick(false);
    if (clickGUI)
        clickGUI->IsClick(true);
    curTouchLatticeGUI = clickGUI;
    // The anchor is chosen once per press, from the first cell for which the rules give one, so a
    // press that starts beside the board can still pick it up on the way.
    if (!clickDownLattice && clickGUI && clickGUI->lattice()) {
        clickDownLattice = _rules.AnchorFor(clickGUI->lattice());
        if (clickDownLattice && clickDownLattice->isItemPoint)
            SetPairGlow(clickDownLattice, true);
    }
    // The cell that gave the anchor is passed on as well, as the first step of the press.
    AddLatticeToLine(clickGUI);
}

void GameController::AddLatticeToLine(Game_LatticeGUI* addLatticeGUI)
{
    if (!addLatticeGUI || !addLatticeGUI->lattice() || !clickDownLattice)
        return;
    const LineRules::Step step = _rules.Enter(*clickDownLattice, *addLatticeGUI->lattice());
    // A refused step leaves both the lines and the drawing as they were.
    if (!step.taken)
        return;
    if (step.appended)
        PlayLinkSound();
    DrawTargetLine(step.drawn, step.cut);
}

void GameController::AddLatticeToTargetLine(const TargetPointPtr& targetPoint, const LatticePtr& addLattice)
{
    if (!targetPoint || !addLattice)
        return;
    // Nothing is redrawn here; DrawTargetLine has to follow for the change to be seen.
    _rules.Append(targetPoint, {addLattice->x(), addLattice->y()});
    PlayLinkSound();
}

void GameController::PlayLinkSound()
{
    // The index walks back and forth over the clips; with fewer than two clips there is
    // nowhere to walk: one clip always plays, none plays nothing.
    const auto& clips = gameAudioSetting.linkAudio;
    // Signed, because the index it is compared with can step down to -1.
    const int n = static_cast<int>(clips.size());
    if (n == 0)
        return;
    if (n == 1) {
        addLatticeCombeID = 0;
        AudionManger::Play(clips[0], false, false);
        return;
    }
    if (addLatticeCombeID >= 0 && addLatticeCombeID < n)
        AudionManger::Play(clips[static_cast<size_t>(addLatticeCombeID)], false, false);
    // With three clips the order is 0, 1, 2, 1, 0, 1: after clip 2 the index reaches 3 and is set
    // back to 1, and after clip 0 it reaches -1 and is set to 1 again.
    addLatticeCombeID += combeSpeed;
    if (addLatticeCombeID >= n) {
        addLatticeCombeID = n - 2;
        combeSpeed = -1;
    }
    if (addLatticeCombeID < 0) {
        addLatticeCombeID = 1;
        combeSpeed = 1;
    }
}

bool GameController::TargetLineIsComplete(const TargetPointPtr& targetPoint) const
{
    // No pair counts as not complete.
    return targetPoint && _rules.IsComplete(*targetPoint);
}

TargetPointPtr GameController::LatticeInTargetLine(const LatticePtr& thisLattice) const
{
    return thisLattice ? _rules.LineOver({thisLattice->x(), thisLattice->y()}) : nullptr;
}

TargetPointPtr GameController::GetTargetPointFromItem(const ItemPtr& thisItem) const { return _rules.PairOf(thisItem); }

Game_LatticeGUI* GameController::GetLatticeGUI(int x, int y) const { return _board.At(x, y); }

void GameController::DrawTargetLine() { _board.DrawAll(); }

void GameController::DrawTargetLine(const TargetPointPtr& changed, const TargetPointPtr& alsoChanged)
{
    _board.DrawChange(changed, alsoChanged);
}

// Used whenever a press begins or an undo or a hint changes the lines, because the marks show an
// earlier state of the board.
void GameController::HideAllLatticeExclamation() { _board.HideExclamations(); }

void GameController::ShowLatticeExclamation() { _board.ShowExclamations(); }
