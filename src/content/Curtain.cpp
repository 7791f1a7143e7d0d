#include "content/Curtain.h"

#include "content/Art.h"
#include "content/UiParts.h"
#include "screens/GUI_LoadingUI.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kCloseSeconds = 0.5f;
// How far each panel stands off the screen when the curtain is open (canvas units): past
// the half screen of the tallest shape laid out (9 : 32, 1920 units), with room for the
// seam's glow and the badge.
constexpr float kOpenOffset = 2100.0f;
constexpr int kTileColumns = 4, kTileRows = 2;

// One half of the curtain: the pattern tiled over it, and a glowing rim along its inner edge.
GameObject* Panel(const std::string& name, GameObject* curtain, bool top)
{
    GameObject* panel = UiObject(name, curtain, {0, top ? 0.5f : 0.0f}, {1, top ? 1.0f : 0.5f},
                                 {0.5f, top ? 0.0f : 1.0f}, {0, 0}, {0, 0});
    // Catches presses while the curtain covers the screen.
    AddImage(panel, "white", {0.06f, 0.05f, 0.20f, 1});
    for (int row = 0; row < kTileRows; ++row)
        for (int column = 0; column < kTileColumns; ++column) {
            const Vector2 lo{static_cast<float>(column) / kTileColumns, static_cast<float>(row) / kTileRows};
            const Vector2 hi{static_cast<float>(column + 1) / kTileColumns, static_cast<float>(row + 1) / kTileRows};
            // One unit of overlap hides the seams between tiles.
            GameObject* tile = UiObject("Tile", panel, lo, hi, {0.5f, 0.5f}, {0, 0}, {1, 1});
            AddImage(tile, "curtain")->set_raycastTarget(false);
        }
    GameObject* rim = UiObject("Rim", panel, {0, top ? 0.0f : 1.0f}, {1, top ? 0.0f : 1.0f}, {0.5f, 0.5f},
                               {0, 0}, {0, 14});
    AddImage(rim, "white", {0.55f, 0.85f, 1.0f, 0.9f})->set_raycastTarget(false);
    GameObject* glow = UiObject("RimGlow", panel, {0, top ? 0.0f : 1.0f}, {1, top ? 0.0f : 1.0f}, {0.5f, 0.5f},
                                {0, 0}, {0, 60});
    AddImage(glow, "white", {0.45f, 0.65f, 1.0f, 0.25f})->set_raycastTarget(false);
    return panel;
}

std::shared_ptr<engine::AnimationClip> CurtainClip()
{
    auto clip = std::make_shared<engine::AnimationClip>(GUI_LoadingUI::animationName);
    clip->set_wrapMode(engine::WrapMode::Once);
    // Eased both ways: the panels meet softly and leave softly.
    clip->SetCurve("Top", "anchoredPosition.y",
                   engine::AnimationCurve({{0, kOpenOffset, 0, 0}, {kCloseSeconds, 0, 0, 0}}));
    clip->SetCurve("Bottom", "anchoredPosition.y",
                   engine::AnimationCurve({{0, -kOpenOffset, 0, 0}, {kCloseSeconds, 0, 0, 0}}));
    clip->SetCurve("Top/Badge", "localScale.x",
                   engine::AnimationCurve({{0, 0.4f, 0, 0}, {kCloseSeconds, 1, 0, 0}}));
    clip->SetCurve("Top/Badge", "localScale.y",
                   engine::AnimationCurve({{0, 0.4f, 0, 0}, {kCloseSeconds, 1, 0, 0}}));
    clip->set_length(kCloseSeconds);
    return clip;
}

} // namespace

GameObject* BuildCurtain(GameObject* canvas)
{
    GameObject* curtain = UiWhole("LoadingUI", canvas);
    FillScreen(curtain);
    // The curtain's own step runs before the animation's, so the load comes on the frame
    // after the clip has reached its end.
    curtain->AddComponent<GUI_LoadingUI>();

    Panel("Bottom", curtain, false);
    GameObject* top = Panel("Top", curtain, true);
    // A gem badge on the seam, carried by the top panel.
    GameObject* badge = UiObject("Badge", top, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {190, 190});
    AddImage(badge, "button_round", {0.20f, 0.12f, 0.45f, 1})->set_raycastTarget(false);
    GameObject* rim = UiObject("BadgeRim", badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {170, 170});
    AddImage(rim, "button_round", {0.35f, 0.60f, 1.0f, 0.55f})->set_raycastTarget(false);
    GameObject* gem = UiObject("Gem", badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    AddImage(gem, "crystal")->set_raycastTarget(false);

    auto* animation = curtain->AddComponent<engine::Animation>();
    auto clip = CurtainClip();
    animation->AddClip(clip, GUI_LoadingUI::animationName);
    animation->set_clip(clip);
    animation->set_playAutomatically(false);
    return curtain;
}
