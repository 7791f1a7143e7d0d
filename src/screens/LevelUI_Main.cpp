#include "screens/LevelUI_Main.h"

#include "play/GameController.h"
#include "play/SceneGate.h"
#include "progress/GameLevelManger.h"

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

void LevelUI_Main::Start()
{
    // Back on the map leaves the page, as a page's Back does.
    engine::Application::SetInLevel(false);
    Layout();
}

void LevelUI_Main::Update()
{
    // Also when the camera moved without a glide: the first frame's snap into the limits.
    if ((mainCameraMove && mainCameraMove->isMove()) || (mainCamera && mainCamera->transform()->position().z != shownZ_))
        HideOrShowIcon();
}

void LevelUI_Main::Layout()
{
    mainCameraMove = mainCamera ? mainCamera->GetComponent<CameraInputMove>() : nullptr;
    settingPosition = lineRender->positions();
    const auto& pattern = settingPosition;
    const size_t n = pattern.size();
    if (n == 0)
        return; // the scene gives the pattern at least one point
    const float lapLength = pattern[n - 1].z;

    std::vector<engine::Vector3> pathPoints;
    int lap = 0;
    size_t point = 0;
    int lockedCount = 0;
    // The icon of the last unlocked level met: the far limit and the cloud mask follow it.
    size_t reference = 0;
    const int groupCount = levelManger ? levelManger->groupCount() : 0;
    for (int g = 0; g < groupCount && lockedCount < kMaxLockedIcons; ++g) {
        const std::shared_ptr<GameLevelGroup> group = levelManger->GetGroup(g);
        const int slots = group ? group->levelCount() : 0;
        for (int j = 0; j < slots && lockedCount < kMaxLockedIcons; ++j) {
            if (const std::shared_ptr<GameLevel> level = group->GetLevel(j)) {
                auto* icon = engine::Instantiate(levelIconAsset.get(), gameObject());
                icon->SetLevel(level);
                const engine::Vector3 p{pattern[point].x, pattern[point].y,
                                        pattern[point].z + static_cast<float>(lap) * lapLength};
                icon->transform()->set_position(p);
                pathPoints.push_back(p);
                if (level->isUnlock()) {
                    if (playerIcon)
                        playerIcon->set_position(p);
                    if (mainCameraMove)
                        mainCameraMove->CenterOn(icon->gameObject());
                    reference = levelIcons.size();
                } else {
                    ++lockedCount;
                }
                icon->onClick.AddListener([self = engine::Ref<LevelUI_Main>(this)](LevelUI_LevelIcon* clicked) {
                    if (self)
                        self->OnIconClick(clicked);
                });
                levelIcons.emplace_back(icon);
            }
            // An empty slot leaves its pattern point without an icon.
            if (point + 1 < n) {
                ++point;
            } else {
                point = 0;
                ++lap;
            }
        }
    }

    lineRender->SetPositions(pathPoints);
    std::vector<std::pair<float, engine::GameObject*>> placed;
    for (const auto& icon : levelIcons)
        placed.emplace_back(icon->transform()->position().z, icon->gameObject());
    shown_.Set(std::move(placed));
    HideOrShowIcon();
    if (levelIcons.empty())
        return;
    // At least entry 10, so the far limit leaves room ahead of the first levels; the last
    // icon when fewer than eleven were placed.
    const size_t k = std::min(std::max<size_t>(reference, 10), levelIcons.size() - 1);
    const float referenceZ = levelIcons[k]->transform()->position().z;
    const float nearZ = levelIcons[0]->transform()->position().z;
    if (mainCameraMove)
        mainCameraMove->SetMaxMinZ(std::max(referenceZ - kFarLimitBeforeReference, nearZ), nearZ);
    if (cloudMask)
        cloudMask->set_position({0, 4, referenceZ + 6});
}

void LevelUI_Main::HideOrShowIcon()
{
    if (!mainCamera)
        return;
    const float cameraZ = mainCamera->transform()->position().z;
    shownZ_ = cameraZ;
    // Icons stay where the layout put them; only those crossing the distance are visited.
    shown_.ShowAround(cameraZ, kShowDistance);
}

void LevelUI_Main::OnIconClick(LevelUI_LevelIcon* clickIcon)
{
    if (!clickIcon || !clickIcon->gameLevel())
        return;
    if (!clickIcon->gameLevel()->isUnlock()) {
        clickIcon->Shake();
        return;
    }
    GameController::set_assetGameLevel(clickIcon->gameLevel());
    SceneGate::Load("Game");
}
