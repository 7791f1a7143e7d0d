// The level map: lays one icon per level along a repeating path, puts the player marker and
// the camera on the last unlocked level, hides icons far from the camera and opens a level
// when its icon is pressed.
#pragma once

#include "screens/CameraInputMove.h"
#include "screens/LevelUI_LevelIcon.h"
#include "screens/NearWindow.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

#include <memory>
#include <vector>

class GameLevelManger;

class LevelUI_Main : public engine::Behaviour {
public:
    // The walk stops before the slot after this many locked icons.
    static constexpr int kMaxLockedIcons = 16;
    // Icons this far from the camera along z, or farther, are switched off.
    static constexpr float kShowDistance = 17;
    // The far scroll limit stands this far before the reference icon, so that at the limit
    // the reference icon and the next ones still show below the clouds.
    static constexpr float kFarLimitBeforeReference = 2;

    // The map's camera; it carries the CameraInputMove.
    engine::Ref<engine::Camera> mainCamera;
    std::shared_ptr<GameLevelManger> levelManger;
    // The icon template; each icon is a copy of its object.
    engine::Ref<LevelUI_LevelIcon> levelIconAsset;
    // On entry the path pattern; the layout replaces its points by the icon positions.
    engine::Ref<engine::LineRenderer> lineRender;
    engine::Ref<engine::Transform> playerIcon;
    // Placed a fixed distance past the reference icon.
    engine::Ref<engine::Transform> cloudMask;
    // The path pattern, copied from lineRender.
    std::vector<engine::Vector3> settingPosition;
    // The placed icons in walk order.
    std::vector<engine::Ref<LevelUI_LevelIcon>> levelIcons;
    engine::Ref<CameraInputMove> mainCameraMove;

    void Start() override;
    void Update() override;

    void HideOrShowIcon();
    // Opens the icon's level when it is unlocked; otherwise nothing.
    void OnIconClick(LevelUI_LevelIcon* clickIcon);

private:
    void Layout();
    // The camera's z when the icons were last shown or hidden.
    float shownZ_ = 0;
    NearWindow shown_;
};
