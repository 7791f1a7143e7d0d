#include "play/GameController.h"

#include "audio/AudionManger.h"
#include "screens/GUI_LoadingUI.h"
#include "toolkit/Vesk_AlphaTween.h"
#include "toolkit/Vesk_PositionTween.h"
#include "toolkit/Vesk_RotateTween.h"
#include "toolkit/Vesk_ScaleTween.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace {

// Undo reaches this many changes back; older ones are forgotten.
constexpr size_t kUndoSteps = 200;

LatticeCoord CoordOf(const Lattice& cell) { return {cell.x(), cell.y()}; }

bool IsAllCrystal(const GameLevel& level) { return level.levelType == GameLevel::LevelType::GetAllCrystal; }

template <class Tween>
void PlayTween(engine::GameObject* object)
{
    if (object)
        if (Tween* tween = object->GetComponent<Tween>())
            tween->Play();
}

} // namespace

GameController::GameController(const GameController& other)
    : Vesk_ComponentSingletonObject<GameController>(other), onGameStatusChange(other.onGameStatusChange),
      latticeGUI(other.latticeGUI), gameItemGUI(other.gameItemGUI), gameAudioSetting(other.gameAudioSetting)
{
}

engine::Vector3 GameController::BoardOffset(int xCount, int yCount)
{
    return {static_cast<float>(xCount - 1) * 0.5f, 4.0f, static_cast<float>(yCount - 1) * 0.5f};
}

void GameController::SetGameStatus(GameStatus setStatus)
{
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
        SetGameStatus(GameStatus::GameSettlement);
        break;
    case GameStatus::GameSettlement:
        if (!isDoGameSettlement) {
            isDoGameSettlement = true;
            StartCoroutine(DoGameSettlement());
            // The stars are judged on the time of the winning release.
            int stars = GamingData::StarsForTime(_gamingData.gameTime(), star3Time, star2Time);
            if (_hintsUsed > 0)
                stars = std::min(stars, kStarsWithHint);
            _gamingData.set_starCount(stars);
            gameLevel->SetStar(stars);
            gameLevel->SetBestTime(_gamingData.gameTime());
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
    _gamingData.Init(*gameLevel);
    const int xCount = gameLevel->xCount();
    const int yCount = gameLevel->yCount();
    latticeGUIMatrix.CreateLattices(xCount, yCount);
    _latticeViews.assign(static_cast<size_t>(xCount) * static_cast<size_t>(yCount), nullptr);
    const auto usable = [this](int x, int y) { return !Lattice::IsNull(gameLevel->GetLattice(x, y)); };
    for (int x = 0; x < xCount; ++x) {
        for (int y = 0; y < yCount; ++y) {
            const LatticePtr cell = gameLevel->GetLattice(x, y);
            if (Lattice::IsNull(cell))
                continue;
            if (latticeGUI) {
                Game_LatticeGUI* view = engine::Instantiate(latticeGUI.get(), latticeGUIRoot.get());
                view->transform()->set_localPosition({static_cast<float>(x), 0, static_cast<float>(y)});
                view->SetLine(usable(x, y + 1), false, false, usable(x + 1, y));
                view->SetLattice(cell->GetNewLattice());
                view->gameObject()->set_name("LatticeGUI(" + std::to_string(x) + "_" + std::to_string(y) + ")");
                if (LatticePtr slot = latticeGUIMatrix.GetLattice(x, y))
                    slot->latticeObject =
                        std::static_pointer_cast<engine::GameObject>(view->gameObject()->shared_from_this());
                _latticeViews[static_cast<size_t>(latticeGUIMatrix.IndexOf(x, y))] = view;
            }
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
                if (Game_LatticeGUI* view = GetLatticeGUI(*end))
                    view->set_itemGUI(token);
            }
            co_await engine::WaitForEndOfFrame{};
        }
    }
    // Every line is empty yet: this makes the line records and shows every crystal.
    DrawTargetLine();
    SetGameStatus(GameStatus::WaitStart);
}

engine::Coroutine GameController::DoGameSettlement()
{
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
    gameLevel->OpenNextLevel();
    SetGameStatus(GameStatus::LevelCompletions);
}

void GameController::WaitForCurtain()
{
    GUI_LoadingUI* curtain = GUI_LoadingUI::instance();
    if (!curtain || !curtain->isHide())
        return;
    SetGameStatus(GameStatus::Gaming);
    timeNote = engine::Time::time();
}

void GameController::PlayFrame()
{
    if (gamePuased)
        return;
    // Hundredths of a second on the scaled clock, which stands still while paused.
    _gamingData.set_gameTime(static_cast<int>((engine::Time::time() - timeNote) * 100.0f));
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::R)) {
        GUI_LoadingUI::LoadThroughCurtain("Game");
        return;
    }
    if (Input::GetKeyDown(KeyCode::Z) && Input::GetKey(KeyCode::Control))
        Undo();
    if (Input::GetKeyDown(KeyCode::H))
        Hint();
    if (_gameStatus != GameStatus::Gaming)
        return;
    for (const auto& [key, direction] : {std::pair{KeyCode::Left, engine::Vector2{-1, 0}},
                                         std::pair{KeyCode::Right, engine::Vector2{1, 0}},
                                         std::pair{KeyCode::Up, engine::Vector2{0, 1}},
                                         std::pair{KeyCode::Down, engine::Vector2{0, -1}}})
        if (Input::GetKeyDown(key) && _press != Press::Pointer)
            MoveCursor(direction);

    const bool keysHeld = Input::GetKey(KeyCode::Space) || Input::GetKey(KeyCode::Return);
    if (_press == Press::None) {
        // A press on a button of the screens is the button's alone.
        if ((Input::GetMouseButton(0) || Input::GetMouseButtonDown(0)) && !engine::EventSystem::pressedControl()) {
            _press = Press::Pointer;
            ShowCursor(false);
            BeginPress();
        } else if (keysHeld && (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return)) && _cursor) {
            _press = Press::Keys;
            BeginPress();
        }
    }
    if (_press == Press::Pointer) {
        SetClickLatticeGUI(CurTouchLatticeGUI());
        if (!Input::GetMouseButton(0))
            EndPress();
    } else if (_press == Press::Keys) {
        SetClickLatticeGUI(GetLatticeGUI(*_cursor));
        if (!keysHeld)
            EndPress();
    }
}

void GameController::BeginPress()
{
    _linesAtPress = CurrentLines();
    HideAllLatticeExclamation();
}

void GameController::EndPress()
{
    _press = Press::None;
    TestForWin();
    if (clickDownLattice && clickDownLattice->isItemPoint)
        SetPairGlow(clickDownLattice, false);
    SetClickLatticeGUI(nullptr);
    curTouchLatticeGUI = nullptr;
    clickDownLattice = nullptr;
    addLatticeCombeID = 0;
    if (CurrentLines() != _linesAtPress) {
        _undo.push_back(std::move(_linesAtPress));
        if (_undo.size() > kUndoSteps)
            _undo.erase(_undo.begin());
    }
    ShowCursor(_cursorShown);
}

void GameController::TestForWin()
{
    if (_gameStatus != GameStatus::Gaming || !IsAllCrystal(*gameLevel))
        return;
    const bool allJoined = _gamingData.isAllLineComplete();
    const bool allCollected = _gamingData.getCrystal() >= _gamingData.crystalCount();
    if (allCollected && allJoined)
        SetGameStatus(GameStatus::GameOver);
    if (allJoined && !allCollected)
        ShowLatticeExclamation();
}

GameController::Lines GameController::CurrentLines() const
{
    Lines lines;
    for (const TargetPointPtr& pair : _gamingData.targetPoints)
        lines.push_back(pair ? pair->lineLatticeCoords : std::vector<LatticeCoord>{});
    return lines;
}

void GameController::Changed()
{
    DrawTargetLine();
    _gamingData.UpdateData();
}

void GameController::Undo()
{
    if (_gameStatus != GameStatus::Gaming || gamePuased || _press != Press::None || _undo.empty())
        return;
    const Lines& before = _undo.back();
    for (size_t k = 0; k < _gamingData.targetPoints.size() && k < before.size(); ++k)
        if (const TargetPointPtr& pair = _gamingData.targetPoints[k])
            pair->lineLatticeCoords = before[k];
    _undo.pop_back();
    HideAllLatticeExclamation();
    Changed();
}

void GameController::Hint()
{
    if (_gameStatus != GameStatus::Gaming || gamePuased || _press != Press::None || !gameLevel)
        return;
    // The pair furthest from its stored line: the most of that line's cells its own line misses.
    TargetPointPtr furthest;
    const std::vector<LatticeCoord>* solution = nullptr;
    size_t missing = 0;
    for (const TargetPointPtr& stored : gameLevel->targetPoints) {
        const TargetPointPtr pair = stored ? GetTargetPointFromItem(stored->item) : nullptr;
        if (!pair || stored->lineLatticeCoords.size() < 2)
            continue;
        size_t miss = 0;
        for (const LatticeCoord& c : stored->lineLatticeCoords)
            miss += !pair->ContainsCoord(c);
        if (miss == 0 && !TargetLineIsComplete(pair))
            miss = 1; // covers the cells but runs astray beyond them
        if (miss > missing) {
            missing = miss;
            furthest = pair;
            solution = &stored->lineLatticeCoords;
        }
    }
    if (!furthest)
        return;
    const Lines before = CurrentLines();
    furthest->ClearLineCoords();
    for (const LatticeCoord& c : *solution) {
        for (const TargetPointPtr& other : _gamingData.targetPoints)
            if (other && other != furthest && other->ContainsCoord(c))
                other->RemoveCoordAtCoords(c);
        furthest->lineLatticeCoords.push_back(c);
    }
    ++_hintsUsed;
    _undo.push_back(before);
    HideAllLatticeExclamation();
    Changed();
    TestForWin();
}

void GameController::ShowCursor(bool show)
{
    _cursorShown = show;
    if (!_cursor || _press != Press::None)
        return;
    if (Game_LatticeGUI* view = GetLatticeGUI(*_cursor))
        view->IsClick(show);
}

void GameController::MoveCursor(engine::Vector2 screenDirection)
{
    if (!_cursor) {
        // The first arrow shows where the cursor starts: on the first token.
        const TargetPointPtr first = _gamingData.targetPoints.empty() ? nullptr : _gamingData.targetPoints.front();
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
        const engine::Vector3 p = camera->WorldToScreenPoint(latticeGUIRoot->transform()->TransformPoint(
            {static_cast<float>(c.x), 0, static_cast<float>(c.y)}));
        return engine::Vector2{p.x, p.y};
    };
    const engine::Vector2 here = onScreen(*_cursor);
    LatticeCoord best{0, 0};
    float bestScore = -2;
    for (const LatticeCoord step : {LatticeCoord{1, 0}, LatticeCoord{-1, 0}, LatticeCoord{0, 1}, LatticeCoord{0, -1}}) {
        const engine::Vector2 s = (onScreen({_cursor->x + step.x, _cursor->y + step.y}) - here).normalized();
        const float score = engine::Vector2::Dot(s, screenDirection) +
                            0.1f * (screenDirection.x * s.y - screenDirection.y * s.x);
        if (score > bestScore) {
            bestScore = score;
            best = step;
        }
    }
    // Holes are stepped over; the board's edge stops the cursor.
    LatticeCoord next{_cursor->x + best.x, _cursor->y + best.y};
    while (next.x >= 0 && next.y >= 0 && next.x < latticeGUIMatrix.xCount() && next.y < latticeGUIMatrix.yCount() &&
           !GetLatticeGUI(next))
        next = {next.x + best.x, next.y + best.y};
    if (!GetLatticeGUI(next))
        return;
    if (_press == Press::None)
        ShowCursor(false);
    _cursor = next;
    ShowCursor(true);
}

void GameController::SetPairGlow(const LatticePtr& token, bool glow)
{
    const TargetPointPtr pair = GetTargetPointFromItem(token->item());
    if (!pair)
        return;
    for (const std::optional<LatticeCoord>& end : {pair->lattice01Coord, pair->lattice02Coord})
        if (end)
            if (Game_LatticeGUI* view = GetLatticeGUI(*end))
                view->IsComplete(glow);
}

Game_LatticeGUI* GameController::CurTouchLatticeGUI() const { return LatticeGUIAt(engine::Input::mousePosition()); }

Game_LatticeGUI* GameController::LatticeGUIAt(engine::Vector2 screen) const
{
    engine::Camera* camera = gameCamera ? gameCamera->mainCamera() : nullptr;
    if (!camera)
        return nullptr;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(camera->ScreenPointToRay({screen.x, screen.y, 0}), hit) && hit.collider)
        if (Game_LatticeGUI* view = hit.collider->GetComponent<Game_LatticeGUI>())
            return view;
    if (!latticeGUIRoot)
        return nullptr;
    // Where the ray meets the board's plane, in cells; the nearest usable cell whose square
    // lies within half a cell of it.
    const engine::Transform* root = latticeGUIRoot->transform();
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    const engine::Vector3 origin = root->InverseTransformPoint(ray.origin);
    const engine::Vector3 direction = root->InverseTransformDirection(ray.direction);
    if (direction.y > -1e-4f)
        return nullptr;
    const float t = -origin.y / direction.y;
    const float px = origin.x + direction.x * t, py = origin.z + direction.z * t;
    Game_LatticeGUI* nearest = nullptr;
    float nearestDistance = 0.5f;
    const int cx = static_cast<int>(std::lround(px)), cy = static_cast<int>(std::lround(py));
    for (int x = cx - 1; x <= cx + 1; ++x)
        for (int y = cy - 1; y <= cy + 1; ++y) {
            Game_LatticeGUI* view = GetLatticeGUI(x, y);
            if (!view)
                continue;
            const float dx = std::max(std::fabs(px - static_cast<float>(x)) - 0.5f, 0.0f);
            const float dy = std::max(std::fabs(py - static_cast<float>(y)) - 0.5f, 0.0f);
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d <= nearestDistance) {
                nearestDistance = d;
                nearest = view;
            }
        }
    return nearest;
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
    if (!clickDownLattice && clickGUI && clickGUI->lattice()) {
        const LatticePtr& cell = clickGUI->lattice();
        clickDownLattice = cell;
        // A press on the middle of a line takes up that line from the token it was drawn from.
        if (!cell->isItemPoint)
            if (const TargetPointPtr line = LatticeInTargetLine(cell))
                if (const std::optional<LatticeCoord> first = line->FirstLatticeCoord())
                    clickDownLattice = _gamingData.latticeMatrix.GetLattice(first->x, first->y);
        if (clickDownLattice && clickDownLattice->isItemPoint)
            SetPairGlow(clickDownLattice, true);
    }
    AddLatticeToLine(clickGUI);
}

void GameController::AddLatticeToLine(Game_LatticeGUI* addLatticeGUI)
{
    if (!addLatticeGUI || !addLatticeGUI->lattice())
        return;
    // A press that began on a free cell draws nothing.
    if (!clickDownLattice || !clickDownLattice->isItemPoint)
        return;
    const LatticePtr& entered = addLatticeGUI->lattice();
    const LatticeCoord e = CoordOf(*entered);
    const TargetPointPtr pair = GetTargetPointFromItem(clickDownLattice->item());
    if (!pair)
        return;
    // A line never enters another pair's token.
    if (!pair->lineLatticeCoords.empty() && entered->isItemPoint && entered->item() != pair->item)
        return;
    // A complete line cannot grow; moving back over it is still allowed.
    if (TargetLineIsComplete(pair) && !pair->ContainsCoord(e))
        return;
    // Whatever line covers the cell is cut there, before any test of adjacency.
    const TargetPointPtr covering = LatticeInTargetLine(entered);
    if (covering)
        covering->RemoveCoordAtCoords(e);
    const std::optional<LatticeCoord> last = pair->LastLatticeCoord();
    const bool onAnchor = e.Equal(CoordOf(*clickDownLattice));
    if (last && !onAnchor) {
        const LatticePtr& lastCell = _gamingData.latticeMatrix.GetLattice(last->x, last->y);
        const LatticePtr& enteredCell = _gamingData.latticeMatrix.GetLattice(e.x, e.y);
        if (Lattice::IsSideLattice(lastCell, enteredCell))
            AddLatticeToTargetLine(pair, entered);
    } else {
        // Pressing a token, or coming back to it, restarts its pair's line from it.
        pair->ClearLineCoords();
        AddLatticeToTargetLine(pair, entered);
    }
    DrawTargetLine(pair, covering);
    _gamingData.UpdateData();
}

void GameController::AddLatticeToTargetLine(const TargetPointPtr& targetPoint, const LatticePtr& addLattice)
{
    if (!targetPoint || !addLattice)
        return;
    targetPoint->AddLineCoords(CoordOf(*addLattice));
    PlayLinkSound();
}

void GameController::PlayLinkSound()
{
    // The index walks back and forth over the clips; with fewer than two clips there is
    // nowhere to walk: one clip always plays, none plays nothing.
    const auto& clips = gameAudioSetting.linkAudio;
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
    if (!targetPoint || targetPoint->lineLatticeCoords.size() < 2)
        return false;
    const LatticeCoord& first = targetPoint->lineLatticeCoords.front();
    const LatticeCoord& last = targetPoint->lineLatticeCoords.back();
    const LatticePtr& a = _gamingData.latticeMatrix.GetLattice(first.x, first.y);
    const LatticePtr& b = _gamingData.latticeMatrix.GetLattice(last.x, last.y);
    return a && b && a != b && a->item() && a->item() == b->item();
}

TargetPointPtr GameController::LatticeInTargetLine(const LatticePtr& thisLattice) const
{
    if (!thisLattice)
        return nullptr;
    const LatticeCoord coord = CoordOf(*thisLattice);
    for (const TargetPointPtr& pair : _gamingData.targetPoints)
        if (pair && pair->ContainsCoord(coord))
            return pair;
    return nullptr;
}

TargetPointPtr GameController::GetTargetPointFromItem(const ItemPtr& thisItem) const
{
    for (const TargetPointPtr& pair : _gamingData.targetPoints)
        if (pair && pair->item == thisItem)
            return pair;
    return nullptr;
}

Game_LatticeGUI* GameController::GetLatticeGUI(int x, int y) const
{
    const int i = latticeGUIMatrix.IndexOf(x, y);
    return i < 0 ? nullptr : _latticeViews[static_cast<size_t>(i)].get();
}

template <class F>
void GameController::ForEachLatticeGUI(F&& call) const
{
    for (int x = 0; x < latticeGUIMatrix.xCount(); ++x)
        for (int y = 0; y < latticeGUIMatrix.yCount(); ++y)
            if (Game_LatticeGUI* view = GetLatticeGUI(x, y))
                call(*view, x, y);
}

void GameController::DrawTargetLine()
{
    // Every change redraws the lines; one that is as it was last drawn stays as it is.
    _linesDrawn.resize(_gamingData.targetPoints.size());
    for (size_t k = 0; k < _gamingData.targetPoints.size(); ++k)
        RedrawLine(k);
    if (!gameLevel || !IsAllCrystal(*gameLevel))
        return;
    // Each cell's marks follow the line over it: its colour on the dot, its crystal
    // collected. After the first redraw only the cells whose line changed are touched.
    const bool firstDraw = _lineOverCell.empty();
    _lineOverCellNext.assign(_latticeViews.size(), nullptr);
    for (const TargetPointPtr& pair : _gamingData.targetPoints)
        if (pair && pair->item)
            for (const LatticeCoord& c : pair->lineLatticeCoords)
                if (const int i = latticeGUIMatrix.IndexOf(c.x, c.y); i >= 0)
                    _lineOverCellNext[static_cast<size_t>(i)] = pair.get();
    for (size_t i = 0; i < _lineOverCellNext.size(); ++i)
        if (firstDraw || _lineOverCellNext[i] != _lineOverCell[i])
            ShowLineOverCell(i, _lineOverCellNext[i]);
    _lineOverCell.swap(_lineOverCellNext);
    PulseLineHeads();
}

void GameController::DrawTargetLine(const TargetPointPtr& changed, const TargetPointPtr& alsoChanged)
{
    const size_t none = _gamingData.targetPoints.size();
    const size_t k1 = changed ? IndexOfPair(changed) : none;
    const size_t k2 = alsoChanged && alsoChanged != changed ? IndexOfPair(alsoChanged) : none;
    const bool marks = gameLevel && IsAllCrystal(*gameLevel);
    // The whole redraw until every line has been drawn once and the marks are made.
    const auto drawn = [&](size_t k) { return k == none || (k < _linesDrawn.size() && _linesDrawn[k]); };
    if (!lineContorller || !drawn(k1) || !drawn(k2) || (marks && _lineOverCell.size() != _latticeViews.size())) {
        DrawTargetLine();
        return;
    }
    if (marks) {
        // The cells under the two lines as last drawn and as they are now; the others keep
        // their marks, since a cell lies under one line at most (a step cuts whatever line
        // covered the cell it enters). Those left bare get none, the rest the line now on them.
        _cellsTouched.clear();
        _lineOverCellNext.resize(_lineOverCell.size());
        for (const size_t k : {k1, k2}) {
            if (k == none)
                continue;
            const TargetPointInfo* pair = _gamingData.targetPoints[k].get();
            for (const LatticeCoord& c : *_linesDrawn[k])
                if (const int i = latticeGUIMatrix.IndexOf(c.x, c.y); i >= 0 && _lineOverCell[static_cast<size_t>(i)] == pair)
                    _cellsTouched.push_back(static_cast<size_t>(i));
            for (const LatticeCoord& c : pair->lineLatticeCoords)
                if (const int i = latticeGUIMatrix.IndexOf(c.x, c.y); i >= 0)
                    _cellsTouched.push_back(static_cast<size_t>(i));
        }
        for (const size_t i : _cellsTouched)
            _lineOverCellNext[i] = nullptr;
        // In the list's order, as the whole redraw has it.
        for (const size_t k : {std::min(k1, k2), std::max(k1, k2)})
            if (k != none)
                if (const TargetPointInfo* pair = _gamingData.targetPoints[k].get(); pair->item)
                    for (const LatticeCoord& c : pair->lineLatticeCoords)
                        if (const int i = latticeGUIMatrix.IndexOf(c.x, c.y); i >= 0)
                            _lineOverCellNext[static_cast<size_t>(i)] = pair;
        for (const size_t i : _cellsTouched)
            if (_lineOverCellNext[i] != _lineOverCell[i]) {
                _lineOverCell[i] = _lineOverCellNext[i];
                ShowLineOverCell(i, _lineOverCell[i]);
            }
    }
    for (const size_t k : {k1, k2})
        if (k != none)
            RedrawLine(k);
    if (marks)
        PulseLineHeads();
}

size_t GameController::IndexOfPair(const TargetPointPtr& pair) const
{
    const auto& pairs = _gamingData.targetPoints;
    return static_cast<size_t>(std::find(pairs.begin(), pairs.end(), pair) - pairs.begin());
}

void GameController::RedrawLine(size_t k)
{
    const TargetPointPtr& pair = _gamingData.targetPoints[k];
    std::optional<std::vector<LatticeCoord>>& drawn = _linesDrawn[k];
    if (!pair || !lineContorller || (drawn && *drawn == pair->lineLatticeCoords))
        return;
    drawn = pair->lineLatticeCoords;
    pair->GetLineVectors(_linePoints);
    lineContorller->SetLineComplete(lineContorller->DrawLine(pair->item, _linePoints));
}

void GameController::ShowLineOverCell(size_t i, const TargetPointInfo* over)
{
    Game_LatticeGUI* view = _latticeViews[i].get();
    if (!view)
        return;
    view->SetPointColor(over ? over->item->itemColor : engine::Color::white());
    // Both leave a token's cell alone.
    if (over)
        view->GetCrystal();
    else
        view->ShowCrystal();
}

void GameController::PulseLineHeads()
{
    for (const TargetPointPtr& pair : _gamingData.targetPoints) {
        if (!pair || !pair->item || pair->lineLatticeCoords.empty())
            continue;
        const LatticeCoord head = pair->lineLatticeCoords.back();
        if (Game_LatticeGUI* view = GetLatticeGUI(head); view && !_gamingData.IsTokenCell(head))
            view->ShowAddEffect(pair->item->itemColor);
    }
}

void GameController::HideAllLatticeExclamation()
{
    if (gameLevel && IsAllCrystal(*gameLevel))
        ForEachLatticeGUI([](Game_LatticeGUI& view, int, int) { view.ShowExclamation(false); });
}

void GameController::ShowLatticeExclamation()
{
    if (!gameLevel || !IsAllCrystal(*gameLevel))
        return;
    ForEachLatticeGUI([this](Game_LatticeGUI& view, int x, int y) {
        if (!LatticeInTargetLine(_gamingData.latticeMatrix.GetLattice(x, y)))
            view.ShowExclamation(true);
    });
}
