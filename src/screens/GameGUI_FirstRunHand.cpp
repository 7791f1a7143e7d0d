/*
 * Shows a new player the first pair's line by moving a hand along it until the first press during
 * play. Start decides whether the hand appears at all; Update then turns a running clock into a
 * point on the path, and that point into board, screen and canvas positions. The stored kDoneKey
 * keeps the hand from returning in later runs.
 */
#include "screens/GameGUI_FirstRunHand.h"

#include "play/GameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Counts only what goes down in this very frame; a key held from earlier is not a press.
bool AnyPress()
{
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetMouseButtonDown(0))
        return true;
    for (KeyCode key : {KeyCode::Space, KeyCode::Return, KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down})
        if (Input::GetKeyDown(key))
            return true;
    return false;
}

} // namespace

void GameGUI_FirstRunHand::Start()
{
    const GameController* controller = GameController::instance();
    // Requiring a pair here is what lets Update take the front of targetPoints without a check.
    const bool firstRun = controller && controller->gameLevel && controller->gameLevel->levelID() == 0 &&
                          !controller->gameLevel->targetPoints.empty() &&
                          !engine::PlayerPrefs::HasKey(kDoneKey);
    if (!firstRun)
        Hide();
}

void GameGUI_FirstRunHand::Hide()
{
    gameObject()->SetActive(false);
    if (trail)
        trail->gameObject()->SetActive(false);
}

void GameGUI_FirstRunHand::Update()
{
    GameController* controller = GameController::instance();
    if (!controller || controller->gameStatus() != GameController::GameStatus::Gaming || AnyPress()) {
        // Relies on the order of GameStatus: before Gaming the hand just waits and presses are
        // ignored, while a press in play, or any later status, ends it for good.
        if (controller && controller->gameStatus() >= GameController::GameStatus::Gaming) {
            engine::PlayerPrefs::SetString(kDoneKey, "True");
            Hide();
        }
        return;
    }
    // The first pair's stored line, or straight from token to token.
    const TargetPointPtr& pair = controller->gameLevel->targetPoints.front();
    // A copy, so that the straight substitute below never changes the level's own pair.
    std::vector<LatticeCoord> path = pair->lineLatticeCoords;
    if (path.size() < 2 && pair->lattice01Coord && pair->lattice02Coord)
        path = {*pair->lattice01Coord, *pair->lattice02Coord};
    engine::Camera* camera = controller->gameCamera ? controller->gameCamera->mainCamera() : nullptr;
    // From here on the path has at least two cells, so size() - 2 cannot wrap below zero.
    if (path.size() < 2 || !camera || !controller->latticeGUIRoot)
        return;

    clock_ += engine::Time::unscaledDeltaTime();
    const float cycle = 2 * kRestSeconds + kDragSeconds;
    // Stays 0 for the first kRestSeconds, climbs to 1 over kDragSeconds, then stays 1 for the
    // closing rest.
    const float along = std::clamp((std::fmod(clock_, cycle) - kRestSeconds) / kDragSeconds, 0.0f, 1.0f);
    const float at = along * static_cast<float>(path.size() - 1);
    // With four cells and `along` 0.5, `at` is 1.5: halfway from cell 1 to cell 2. At the end `at`
    // is 3, and the cap gives i = 2 with f = 1, the last cell, without reading past the path.
    const size_t i = std::min(static_cast<size_t>(at), path.size() - 2);
    const float f = at - static_cast<float>(i);
    // The lattice's y runs along the board's local z.
    const engine::Vector3 local{static_cast<float>(path[i].x) * (1 - f) + static_cast<float>(path[i + 1].x) * f, 0,
                                static_cast<float>(path[i].y) * (1 - f) + static_cast<float>(path[i + 1].y) * f};
    const engine::Transform* board = controller->latticeGUIRoot->transform();
    const engine::Vector3 screen = camera->WorldToScreenPoint(board->TransformPoint(local));
    fingertip_ = {screen.x, screen.y};

    // Pressed from the drag's start until the cycle begins again; the finger a little smaller
    // on the glass, and the line drawn as far as it has come.
    pressing_ = std::fmod(clock_, cycle) >= kRestSeconds;
    transform()->set_localScale(pressing_ ? engine::Vector3{0.85f, 0.85f, 1} : engine::Vector3{1, 1, 1});
    if (trail) {
        std::vector<engine::Vector3> drawn;
        constexpr float kAboveBoard = 0.2f;
        if (pressing_) {
            // Cells already passed come first, then the fingertip's own point, so the line ends
            // under the finger between cells too.
            for (size_t k = 0; k <= i; ++k)
                drawn.push_back(board->TransformPoint(
                    {static_cast<float>(path[k].x), kAboveBoard, static_cast<float>(path[k].y)}));
            drawn.push_back(board->TransformPoint({local.x, kAboveBoard, local.z}));
        }
        // During the opening rest the list is empty, which clears the line of the previous cycle.
        trail->SetPositions(drawn);
    }

    // The hand's rectangle hangs from its fingertip, in the canvas's units.
    engine::GameObject* top = gameObject();
    // The canvas is looked for on the topmost object only. With a scale factor of 2, a fingertip
    // at 300 pixels is placed at 150 units.
    while (top->parent())
        top = top->parent();
    const engine::Canvas* canvas = top->GetComponent<engine::Canvas>();
    if (auto* rect = GetComponent<engine::RectTransform>(); rect && canvas)
        rect->set_anchoredPosition(fingertip_ * (1 / canvas->scaleFactor()));
}
