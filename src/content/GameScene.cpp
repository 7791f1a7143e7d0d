// The play scene as an editor would author it: the play camera with its colour cycle,
// vignette and view rotation, the play controller with its board containers, templates and
// star effect, the line controller, the theme, and the canvas with the play screens and
// the curtain.
#include "content/GameScene.h"

#include "audio/SceneMusic.h"
#include "content/Art.h"
#include "content/Curtain.h"
#include "content/GameScreens.h"
#include "content/GameTemplates.h"
#include "content/MadePlayParts.h"
#include "effects/CameraColorController.h"
#include "effects/CameraController.h"
#include "effects/CloseButton.h"
#include "effects/ObjectColorFlash.h"
#include "effects/ObjectRotate.h"
#include "effects/Scene_Anchors.h"
#include "effects/VignettePostProcess.h"
#include "play/FacingPlayCamera.h"
#include "play/GameController.h"
#include "play/GameLineController.h"
#include "play/KeptPlay.h"
#include "play/Game_Camera.h"
#include "toolkit/Vesk_AlphaTween.h"
#include "toolkit/Vesk_PositionTween.h"
#include "toolkit/Vesk_RotateTween.h"
#include "toolkit/Vesk_ScaleTween.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The deep blue and purple the background swings between; the fog takes the blue.
constexpr Color kBackgroundBlue{0.04f, 0.06f, 0.22f, 1};
constexpr Color kBackgroundPurple{0.17f, 0.06f, 0.30f, 1};
// The number of link sounds, "Sound/Link_01" upwards.
constexpr int kLinkSounds = 6;

void BuildPlayCamera()
{
    GameObject* o = GameObject::Create("PlayCamera");
    auto* camera = o->AddComponent<engine::Camera>();
    camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
    camera->set_backgroundColor(kBackgroundBlue);
    // Wide enough that the largest boards of the pack fit the portrait screen.
    camera->set_fieldOfView(72);
    auto* view = o->AddComponent<Game_Camera>();
    view->is3D = true;
    // Portrait: between the undo and hint buttons below and the counters (and a hint's
    // notice) above. Landscape: the full height, between the screens' two columns.
    view->portraitMargins = {43.2f, 43.2f, 268.8f, 480};
    view->landscapeMargins = {470, 300, 30, 30};
    auto* cycle = o->AddComponent<CameraColorController>();
    cycle->color1 = kBackgroundBlue;
    cycle->color2 = kBackgroundPurple;
    cycle->duration = 6;
    o->AddComponent<VignettePostProcess>()->material = engine::Resources::Load<engine::Material>("Materials/Vignette");
    o->AddComponent<CameraController>();
    // No fog until the play camera frames the board; then it fades into the background.
    engine::RenderSettings::set_fogColor(kBackgroundBlue);
}

// The star that spins in over the board when the level is won, with its sparkles.
void BuildOverStar(GameObject* controller)
{
    GameObject* star = GameObject::Create("OverStar", controller);
    auto* sprite = star->AddComponent<engine::SpriteRenderer>();
    sprite->set_sprite(Art::Get("star_big"));
    sprite->set_color({1, 1, 1, 0});
    sprite->set_sortingOrder(BoardLayer::Effect);
    auto* sparkles = star->AddComponent<engine::ParticleSystem>();
    sparkles->set_sprite(Art::Get("sparkle"));
    sparkles->set_startColor({1.0f, 0.9f, 0.45f, 0});
    sparkles->set_startSize(0.5f);
    sparkles->set_startSpeed(2.5f);
    sparkles->set_startLifetime(1.2f);
    sparkles->set_rateOverTime(30);
    sparkles->set_coneAngle(70);
    sparkles->set_gravityModifier(0.3f);
    sparkles->set_sortingOrder(BoardLayer::Effect + 1);

    // Facing the camera, the star turns once in its own plane as it grows in.
    auto* spin = star->AddComponent<Vesk_RotateTween>();
    spin->awakePlay = false;
    spin->animationTime = 0.8f;
    spin->fromVector = {60, 45, -360};
    spin->toVector = {60, 45, 0};
    star->transform()->set_localEulerAngles({60, 45, 0});
    star->AddComponent<FacingPlayCamera>();
    auto* fade = star->AddComponent<Vesk_AlphaTween>();
    fade->awakePlay = false;
    fade->animationTime = 0.5f;
    fade->fromAlpha = 0;
    fade->toAlpha = 1;
    auto* grow = star->AddComponent<Vesk_ScaleTween>();
    grow->awakePlay = false;
    grow->animationTime = 0.8f;
    grow->fromVector = {0.2f, 0.2f, 0.2f};
    grow->toVector = {1.8f, 1.8f, 1.8f};
    star->transform()->set_localScale({0.2f, 0.2f, 0.2f});
}

void BuildController()
{
    GameObject* o = GameObject::Create("GameController");
    auto* controller = o->AddComponent<GameController>();
    o->AddComponent<PlayKeeper>();
    controller->latticeGUI = BuildLatticeTemplate();
    controller->gameItemGUI = BuildItemTemplate();
    for (int i = 1; i <= kLinkSounds; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "Sound/Link_%02d", i);
        // A clip that is not there is left out: the walk plays only the clips it has.
        if (auto clip = engine::Resources::Load<engine::AudioClip>(path))
            controller->gameAudioSetting.linkAudio.push_back(std::move(clip));
    }

    GameObject* itemUI = GameObject::Create("ItemUI", o);
    // At settlement the board sinks away under the star.
    auto* sink = itemUI->AddComponent<Vesk_PositionTween>();
    sink->awakePlay = false;
    sink->animationTime = 1.0f;
    sink->fromVector = {0, 0, 0};
    sink->toVector = {0, -2.5f, 0};
    GameObject::Create("LatticeGUIRoot", itemUI);
    GameObject::Create("ItemGUIRoot", itemUI);
    GameObject* lineRoot = GameObject::Create("LineRoot", itemUI);
    auto* lines = lineRoot->AddComponent<GameLineController>();
    BuildLineTemplate(lineRoot);
    lines->defulMaterial = engine::Resources::Load<engine::Material>("Materials/LineMaterial");
    lines->comMaterial = lines->defulMaterial;

    BuildOverStar(o);
}

// Holds a decoration at one place beside the board whatever the board's size. Its anchor
// stands as if the board's corner cell were at the world's origin, while the board is
// centred below the origin; this takes the centring back out.
class BesideBoard : public engine::Behaviour {
public:
    // From the anchor, in board cells, and along the board in fractions of its size.
    Vector3 offset, alongBoard;

    void Start() override
    {
        const GameController* controller = GameController::instance();
        if (!controller || !controller->gameLevel)
            return;
        const GameLevel& level = *controller->gameLevel;
        const Vector3 along{alongBoard.x * static_cast<float>(level.xCount() - 1), 0,
                            alongBoard.z * static_cast<float>(level.yCount() - 1)};
        transform()->set_localPosition(offset + along - GameController::BoardOffset(level.xCount(), level.yCount()));
    }
};

// Shows its children while the board is seen from its corner. Along the columns the board's
// far edges run along the screens' counters and the screen's side, with no room beside them.
class ShownFromTheCorner : public engine::Behaviour {
public:
    void LateUpdate() override
    {
        const Game_Camera* view = Game_Camera::instance();
        const bool shown = !view || !view->alongColumns();
        for (int i = 0; i < gameObject()->childCount(); ++i)
            if (GameObject* child = gameObject()->GetChild(i); child->activeSelf() != shown)
                child->SetActive(shown);
    }
};

// Crystals floating beside the board's two far edges, turning slowly in their glow: off the
// middle of each edge, a cell out and a little above the board's plane, where the screens'
// buttons and counters never stand in the view from the corner.
void BuildDecorations()
{
    for (const auto& [name, corner, tint, out, along] :
         {std::tuple{"LeftUpDecoration", Scene_Anchors::Anchors::LeftUp, Color{0.75f, 0.85f, 1.0f, 1},
                     Vector3{0, 0.3f, 1.2f}, Vector3{0.5f, 0, 0}},
          std::tuple{"RightUpDecoration", Scene_Anchors::Anchors::RightUp, Color{0.95f, 0.8f, 1.0f, 1},
                     Vector3{1.2f, 0.3f, 0}, Vector3{0, 0, -0.5f}}}) {
        GameObject* anchor = GameObject::Create(name);
        anchor->AddComponent<Scene_Anchors>()->anchors = corner;
        anchor->AddComponent<ShownFromTheCorner>();
        GameObject* face = GameObject::Create("Face", anchor);
        auto* beside = face->AddComponent<BesideBoard>();
        beside->offset = out;
        beside->alongBoard = along;
        face->transform()->set_localEulerAngles({60, 45, 0});
        face->AddComponent<FacingPlayCamera>();
        auto* glow = face->AddComponent<engine::SpriteRenderer>();
        glow->set_sprite(Art::Get("glow"));
        glow->set_color({tint.r * 0.6f, tint.g * 0.7f, tint.b, 0.5f});
        glow->set_sharedMaterial(std::make_shared<engine::Material>("Additive"));
        glow->set_sortingOrder(BoardLayer::Effect - 2);
        auto* flash = face->AddComponent<ObjectColorFlash>();
        flash->minValue = 0.25f;
        flash->maxValue = 0.6f;
        flash->flashSpeed = 0.3f;
        GameObject* gem = GameObject::Create("Gem", face);
        gem->transform()->set_localScale({1.4f, 1.4f, 1.4f});
        auto* sprite = gem->AddComponent<engine::SpriteRenderer>();
        sprite->set_sprite(Art::Get("crystal"));
        sprite->set_color(tint);
        sprite->set_sortingOrder(BoardLayer::Effect - 1);
        auto* spin = gem->AddComponent<ObjectRotate>();
        spin->dir = {0, 0, 1};
        spin->speed = 12;
    }
}

void BuildMusicAndKeys()
{
    GameObject::Create("Music")->AddComponent<SceneMusic>()->theme = "Musice/Theme";
    // Escape quits.
    GameObject::Create("CloseButton")->AddComponent<CloseButton>();
}

void BuildCanvas()
{
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>()->set_matchShorterSide(true);
    BuildGameScreens(canvas);
    BuildMakingSpinner(canvas);
    // Last, so that it covers everything.
    BuildCurtain(canvas);
}

} // namespace

void BuildGameScene()
{
    BuildPlayCamera();
    BuildController();
    BuildDecorations();
    BuildMusicAndKeys();
    BuildCanvas();
}
