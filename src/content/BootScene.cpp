// The boot scene as an editor would author it: a camera whose background cycles between deep
// blue and purple, slowly spinning crystals, the pulsing title and the boot controller.
#include "content/BootScene.h"

#include "content/Art.h"
#include "content/UiParts.h"
#include "effects/CameraColorController.h"
#include "effects/CloseButton.h"
#include "effects/ObjectColorFlash.h"
#include "effects/ObjectRotate.h"
#include "screens/InitController.h"
#include "toolkit/Vesk_AlphaTween.h"
#include "toolkit/Vesk_ScaleTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

void BuildCamera()
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->set_position({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(5);
    // The background colour shows where nothing is drawn only if the camera clears to it, so the
    // colour cycle below depends on this.
    camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
    auto* cycle = cameraObject->AddComponent<CameraColorController>();
    cycle->color1 = {0.05f, 0.07f, 0.24f, 1};
    cycle->color2 = {0.22f, 0.07f, 0.32f, 1};
    cycle->duration = 3;
}

// Crystals drifting round behind the title, each in its soft glow.
void BuildCrystals()
{
    // The sign of the spin sets the direction of turning, and neighbours in the list alternate.
    // The smallest crystals sit at z 3, farther from the camera at z -10 than the larger ones at z
    // 2, which adds depth.
    struct Placement {
        Vector3 position;
        float scale;
        float spin;
        Color tint;
    };
    const Placement placements[] = {
        {{-1.9f, 3.3f, 2}, 1.6f, 25, {0.70f, 0.85f, 1.0f, 0.9f}},
        {{2.0f, 2.4f, 2}, 1.1f, -35, {0.95f, 0.75f, 1.0f, 0.8f}},
        {{-1.5f, -2.6f, 2}, 1.2f, 30, {0.75f, 1.0f, 0.95f, 0.8f}},
        {{1.7f, -3.6f, 2}, 1.7f, -20, {0.80f, 0.80f, 1.0f, 0.9f}},
        {{0.2f, -1.4f, 3}, 0.7f, 45, {1.0f, 0.90f, 0.95f, 0.7f}},
        {{-0.4f, 4.3f, 3}, 0.6f, -50, {0.85f, 0.95f, 1.0f, 0.7f}},
    };
    GameObject* root = GameObject::Create("Crystals");
    for (const Placement& p : placements) {
        // The parent holds place and scale while glow and gem are separate children, so the spin
        // turns the gem alone and the glow stays still.
        GameObject* crystal = GameObject::Create("Crystal", root);
        crystal->transform()->set_position(p.position);
        crystal->transform()->set_localScale({p.scale, p.scale, 1});
        GameObject* glow = GameObject::Create("Glow", crystal);
        auto* glowRenderer = glow->AddComponent<engine::SpriteRenderer>();
        glowRenderer->set_sprite(Art::Get("glow"));
        // Takes only the red, green and blue of the tint; the alpha is fixed at 0.35, so a tint
        // alpha of 0.9 or 0.7 makes no difference to the glow.
        glowRenderer->set_color({p.tint.r, p.tint.g, p.tint.b, 0.35f});
        GameObject* gem = GameObject::Create("Gem", crystal);
        // Moves the gem slightly nearer the camera than its glow, for example to z 1.99 against 2,
        // so that it is not level with the glow. The parent's z scale of 1 keeps this offset the
        // same for large and small crystals.
        gem->transform()->set_localPosition({0, 0, -0.01f});
        auto* gemRenderer = gem->AddComponent<engine::SpriteRenderer>();
        gemRenderer->set_sprite(Art::Get("crystal"));
        gemRenderer->set_color(p.tint);
        auto* rotate = gem->AddComponent<ObjectRotate>();
        rotate->dir = {0, 0, 1};
        rotate->speed = p.spin;
    }
    // At z 1 the sparkles lie in front of the crystals, which sit at 2 and 3.
    const Vector3 sparkles[] = {{-1.0f, 1.6f, 1}, {1.3f, 0.9f, 1}, {-2.1f, -0.8f, 1}, {2.2f, -1.6f, 1},
                                {0.6f, 3.0f, 1},  {-0.9f, -3.9f, 1}};
    for (const Vector3& at : sparkles) {
        GameObject* sparkle = GameObject::Create("Sparkle", root);
        sparkle->transform()->set_position(at);
        sparkle->transform()->set_localScale({0.5f, 0.5f, 1});
        sparkle->AddComponent<engine::SpriteRenderer>()->set_sprite(Art::Get("sparkle"));
        auto* flash = sparkle->AddComponent<ObjectColorFlash>();
        flash->minValue = 0.1f;
        flash->maxValue = 1.0f;
        flash->flashSpeed = 0.8f;
    }
}

void BuildTitle()
{
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>()->set_matchShorterSide(true);

    GameObject* halo = UiObject("TitleGlow", canvasObject, {0.5f, 0.5f}, {0, 140}, {1100, 520});
    auto* haloImage = halo->AddComponent<engine::Image>();
    haloImage->set_sprite(Art::Get("glow"));
    haloImage->set_color({0.45f, 0.55f, 1.0f, 0.45f});
    // The halo is larger than the title and purely decorative, so it must not catch pointer input
    // meant for something else.
    haloImage->set_raycastTarget(false);
    auto* haloFlash = halo->AddComponent<ObjectColorFlash>();
    haloFlash->minValue = 0.25f;
    haloFlash->maxValue = 0.6f;
    haloFlash->flashSpeed = 0.4f;
    haloFlash->startRandom = false;

    // Carries no picture or text of its own: it groups the shadow and both lines so that one tween
    // scales them together and their spacing keeps its proportions. At 1.07 the second line's
    // offset of -150 becomes -160.5.
    GameObject* title = UiObject("Title", canvasObject, {0.5f, 0.5f}, {0, 140}, {1040, 360});
    // Same word, size and style as the line after it, moved 6 right and 8 down. It is created
    // first so that the bright letters, added later to the same parent, are drawn over it.
    GameObject* shadow = UiObject("Shadow", title, {0.5f, 0.5f}, {6, -8}, {1040, 180});
    AddText(shadow, "CRYSTAL", 170, {0.05f, 0.02f, 0.15f, 0.6f}, engine::FontStyle::Bold);
    GameObject* line1 = UiObject("Crystal", title, {0.5f, 0.5f}, {0, 0}, {1040, 180});
    AddText(line1, "CRYSTAL", 170, {0.85f, 0.95f, 1.0f, 1}, engine::FontStyle::Bold);
    GameObject* line2 = UiObject("Link", title, {0.5f, 0.5f}, {0, -150}, {1040, 140});
    AddText(line2, "L I N K", 110, {1.0f, 0.82f, 0.35f, 1}, engine::FontStyle::Bold);
    // The title breathes: a slow swell and back, for as long as the boot lasts.
    auto* pulse = title->AddComponent<Vesk_ScaleTween>();
    pulse->fromVector = {1, 1, 1};
    pulse->toVector = {1.07f, 1.07f, 1};
    pulse->animationTime = 0.75f;
    pulse->playType = Vesk_TweenBase::PlayType::PingPong;

    GameObject* tagline = UiObject("Tagline", canvasObject, {0.5f, 0.5f}, {0, -200}, {1000, 80});
    AddText(tagline, "Join every pair. Cover every crystal.", 46, {0.75f, 0.80f, 1.0f, 0.9f});

    // Unlike the title, this hangs on the bottom centre (0.5, 0), so its 170 is measured up from
    // the bottom edge whatever the screen's height.
    GameObject* loading = UiObject("Loading", canvasObject, {0.5f, 0}, {0, 170}, {600, 70});
    AddText(loading, "Loading...", 44, {1, 1, 1, 0.8f});
    auto* loadingFade = loading->AddComponent<Vesk_AlphaTween>();
    loadingFade->fromAlpha = 0.25f;
    loadingFade->toAlpha = 0.9f;
    loadingFade->animationTime = 0.6f;
    loadingFade->playType = Vesk_TweenBase::PlayType::PingPong;
}

} // namespace

// The builders pass nothing to one another; they meet only through the objects they create in the
// scene. The controller comes last, so camera, crystals and title exist before the code that runs
// the boot is added.
void BuildBootScene()
{
    BuildCamera();
    BuildCrystals();
    BuildTitle();
    GameObject* controller = GameObject::Create("InitController");
    controller->AddComponent<InitController>();
    controller->AddComponent<CloseButton>();
}
