// The level map as an editor would author it: the camera above a winding path of level
// icons, the player marker, a sea of clouds over the levels still far away, streams of light
// and spinning crystals beside the path, the settings panel and the curtain.
#include "content/LevelsScene.h"

#include "audio/SceneMusic.h"
#include "content/Art.h"
#include "content/UiParts.h"
#include "content/Curtain.h"
#include "content/MadePlayParts.h"
#include "content/NearCamera.h"
#include "content/ProgressHint.h"
#include "effects/CameraColorController.h"
#include "effects/CloseButton.h"
#include "effects/ObjectColorFlash.h"
#include "effects/ObjectMaterialOffset.h"
#include "effects/ObjectRotate.h"
#include "progress/GameCatalogue.h"
#include "screens/CameraInputMove.h"
#include "screens/LevelUI_KeyFocus.h"
#include "screens/LevelUI_LevelIcon.h"
#include "screens/LevelUI_Main.h"
#include "screens/LevelUI_SettingGUI.h"
#include "toolkit/GUI_Button.h"
#include "toolkit/GUI_ButtonPlaySound.h"
#include "toolkit/Vesk_PositionTween.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The path pattern: one lap of a gentle S along z, repeated as often as the levels need.
constexpr int kPatternPoints = 8;
constexpr float kPointSpacing = 3.0f;
constexpr float kPathSwing = 2.0f;
// The camera looks down on the path from above and behind the current level.
constexpr float kCameraHeight = 13.5f;
constexpr float kCameraPitch = 65.0f;
// Billboards (icons, marker, clouds) face the camera squarely.
constexpr Vector3 kFacing{kCameraPitch, 0, 0};

const Color kOpenDisc{0.30f, 0.78f, 1.0f, 1};
const Color kLockedDisc{0.34f, 0.30f, 0.52f, 1};

// ---------------------------------------------------------------------------------------------
// Small authoring helpers

engine::SpriteRenderer* AddSprite(GameObject* o, std::string_view sprite, Color color = Color::white(), int order = 0)
{
    auto* renderer = o->AddComponent<engine::SpriteRenderer>();
    renderer->set_sprite(Art::Get(sprite));
    renderer->set_color(color);
    renderer->set_sortingOrder(order);
    return renderer;
}

GameObject* Child(const std::string& name, GameObject* parent, Vector3 localPosition, float scale = 1)
{
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->set_localPosition(localPosition);
    o->transform()->set_localScale({scale, scale, scale});
    return o;
}

// A soft band of light motes on a transparent ground, repeating along its length.
std::shared_ptr<engine::Texture> StreamTexture()
{
    constexpr int kW = 64, kH = 32;
    auto texture = std::make_shared<engine::Texture>(kW, kH);
    texture->set_wrapMode(engine::TextureWrapMode::Repeat);
    struct Mote {
        float x, y, r, a;
    };
    const Mote motes[] = {{8, 16, 5, 0.9f}, {26, 9, 3, 0.6f}, {40, 22, 4, 0.8f}, {55, 12, 2.5f, 0.5f}};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const float fy = (static_cast<float>(y) + 0.5f) / kH;
            // The band itself: brightest along its middle, fading to the edges.
            float a = 0.22f * std::pow(std::sin(fy * 3.14159f), 2.0f);
            for (const Mote& m : motes) {
                // Distances wrap, so the pattern joins up with the next repeat.
                float dx = std::fabs(static_cast<float>(x) + 0.5f - m.x);
                dx = std::min(dx, kW - dx);
                const float dy = static_cast<float>(y) + 0.5f - m.y;
                const float d = std::sqrt(dx * dx + dy * dy);
                a += m.a * std::clamp(1 - d / m.r, 0.0f, 1.0f);
            }
            texture->SetPixel(x, y, {0.55f, 0.85f, 1.0f, std::min(a, 1.0f)});
        }
    return texture;
}

// ---------------------------------------------------------------------------------------------
// The scene's parts

engine::Camera* BuildCamera()
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->set_position({0, kCameraHeight, 0});
    cameraObject->transform()->set_localEulerAngles({kCameraPitch, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->set_fieldOfView(60);
    camera->set_nearClipPlane(0.5f);
    camera->set_farClipPlane(80);
    camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
    auto* cycle = cameraObject->AddComponent<CameraColorController>();
    cycle->color1 = {0.06f, 0.07f, 0.25f, 1};
    cycle->color2 = {0.20f, 0.07f, 0.30f, 1};
    cycle->duration = 4;
    cameraObject->AddComponent<CameraInputMove>();
    return camera;
}

// The icon template: a disc with the level number, three stars above it, the open and the
// locked looks, and a collider that takes presses.
LevelUI_LevelIcon* BuildIconTemplate()
{
    GameObject* root = GameObject::CreatePrefab("LevelIcon");
    root->transform()->set_localEulerAngles(kFacing);
    auto* icon = root->AddComponent<LevelUI_LevelIcon>();
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->set_size({1.5f, 1.5f, 0.3f});
    icon->clickAudio = engine::Resources::Load<engine::AudioClip>("Sound/Click");

    // Layers stand a little towards the camera (local −z) so they draw in order.
    GameObject* open = Child("Open", root, {0, 0, 0});
    AddSprite(Child("Glow", open, {0, 0, 0.02f}, 1.45f), "glow", {0.35f, 0.75f, 1.0f, 0.55f}, 0);
    AddSprite(Child("Disc", open, {0, 0, 0}, 1.2f), "level_disc", kOpenDisc, 1);

    GameObject* locked = Child("Lock", root, {0, 0, 0});
    AddSprite(Child("Disc", locked, {0, 0, 0}, 1.2f), "level_disc", kLockedDisc, 1);
    AddSprite(Child("Padlock", locked, {0.38f, -0.36f, -0.03f}, 0.55f), "level_lock", {0.95f, 0.9f, 1.0f, 1}, 3);

    GameObject* number = Child("Number", root, {0, 0.02f, -0.02f});
    auto* text = number->AddComponent<engine::TextMesh>();
    text->set_font(engine::Font::Default());
    text->set_fontStyle(engine::FontStyle::Bold);
    text->set_fontSize(64);
    text->set_characterSize(0.62f);
    text->set_anchor(engine::TextAnchor::MiddleCenter);
    text->set_color({1, 1, 1, 1});
    text->set_sortingOrder(2);
    text->set_text("1");

    // Entry 0 in the middle, raised; 1 and 2 at its left and right.
    const Vector3 starAt[3] = {{0, 0.98f, -0.04f}, {-0.62f, 0.78f, -0.03f}, {0.62f, 0.78f, -0.03f}};
    const float starScale[3] = {1.15f, 0.95f, 0.95f};
    for (int i = 0; i < 3; ++i) {
        GameObject* star = Child("Star" + std::to_string(i), root, starAt[i], starScale[i]);
        icon->stars[static_cast<size_t>(i)] = AddSprite(star, "star_on", Color::white(), 4);
    }
    icon->textMesh = text;
    icon->openUI = open;
    icon->lockUI = locked;
    return icon;
}

// The marker of the current level: a pin that bobs above its icon, clear of the icon's stars.
GameObject* BuildPlayerIcon()
{
    GameObject* player = GameObject::Create("PlayerIcon");
    player->transform()->set_localEulerAngles(kFacing);
    GameObject* halo = Child("Halo", player, {0, 0, 0.01f}, 2.0f);
    AddSprite(halo, "pulse", {1.0f, 0.85f, 0.4f, 0.6f}, 0);
    GameObject* pin = Child("Marker", player, {0, 1.75f, -0.3f}, 0.75f);
    AddSprite(pin, "marker", Color::white(), 6);
    auto* bob = pin->AddComponent<Vesk_PositionTween>();
    bob->fromVector = {0, 1.75f, -0.3f};
    bob->toVector = {0, 1.95f, -0.3f};
    bob->animationTime = 0.6f;
    bob->playType = Vesk_TweenBase::PlayType::PingPong;
    return player;
}

// The keyboard's focus on an open level: a glowing ring around its disc, in front of it.
GameObject* BuildFocusRing()
{
    GameObject* ring = GameObject::Create("FocusRing");
    ring->transform()->set_localEulerAngles(kFacing);
    AddSprite(Child("Ring", ring, {0, 0, -0.05f}, 1.75f), "pulse", kFocusRing, 7);
    ring->SetActive(false);
    return ring;
}

// A sea of clouds that covers the levels past the reference icon, its front edge at the origin.
constexpr int kCloudColumns = 16;
GameObject* BuildCloudMask()
{
    GameObject* mask = GameObject::Create("CloudMask");
    struct Puff {
        float x, y, z, scale, shade;
    };
    std::vector<Puff> puffs;
    // Staggered rows of puffs, overlapping so nothing behind shows through, rising a little
    // further in.
    for (int row = 0; row < 12; ++row) {
        const float z = static_cast<float>(row) * 1.9f;
        const float stagger = row % 2 == 0 ? 0.0f : 1.0f;
        // The outer columns lie beyond a portrait screen's view and reach a landscape one's edges.
        for (int column = -kCloudColumns; column <= kCloudColumns; ++column) {
            const float x = static_cast<float>(column) * 2.0f + stagger - 0.5f;
            const float wobble = std::sin(static_cast<float>(row * 7 + column * 3)) * 0.45f;
            puffs.push_back({x, wobble - 0.5f + static_cast<float>(row) * 0.12f, z + wobble,
                             2.1f + 0.25f * static_cast<float>((row + column + 8) % 3),
                             0.84f + 0.012f * static_cast<float>(row)});
        }
    }
    for (const Puff& p : puffs) {
        GameObject* puff = Child("Cloud", mask, {p.x, p.y, p.z}, p.scale);
        puff->transform()->set_localEulerAngles(kFacing);
        AddSprite(puff, "cloud", {p.shade, p.shade * 0.95f, 1.0f, 1}, 8);
    }
    return mask;
}

// Two streams of light flowing along the path's sides, in segments the renderer can clip.
void BuildStreams(float length)
{
    GameObject* root = GameObject::Create("Streams");
    root->AddComponent<NearCamera>();
    auto texture = StreamTexture();
    auto material = std::make_shared<engine::Material>("Additive");
    material->set_mainTexture(texture);
    material->set_color({0.6f, 0.8f, 1.0f, 0.8f});
    constexpr float kSegment = 8.0f, kWidth = 1.1f;
    for (float side : {-4.2f, 4.2f})
        for (float z = -8; z < length; z += kSegment) {
            GameObject* segment = Child("Stream", root, {side, -0.4f, z + kSegment * 0.5f});
            // Flat on the ground, its texture's length running along z.
            segment->transform()->set_localEulerAngles({90, 90, 0});
            segment->transform()->set_localScale({kSegment, kWidth, 1});
            segment->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::Quad());
            auto* renderer = segment->AddComponent<engine::MeshRenderer>();
            renderer->set_twoSided(true);
            auto own = std::make_shared<engine::Material>(*material);
            own->set_mainTextureScale({kSegment / 2.5f, 1});
            renderer->set_material(own);
            segment->AddComponent<ObjectMaterialOffset>();
        }
}

// Crystals hovering beside the path, each turning slowly in its glow.
void BuildCrystals(float length)
{
    GameObject* root = GameObject::Create("Crystals");
    root->AddComponent<NearCamera>();
    const Color tints[] = {{0.70f, 0.90f, 1.0f, 0.95f}, {0.95f, 0.75f, 1.0f, 0.95f}, {0.75f, 1.0f, 0.90f, 0.95f}};
    int i = 0;
    for (float z = 1.5f; z < length; z += 5.5f, ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float x = side * (3.2f + 0.4f * static_cast<float>(i % 3));
        GameObject* crystal = Child("Crystal", root, {x, 0.8f + 0.3f * static_cast<float>(i % 2), z});
        crystal->transform()->set_localEulerAngles(kFacing);
        const Color tint = tints[i % 3];
        AddSprite(Child("Glow", crystal, {0, 0, 0.02f}, 1.6f), "glow", {tint.r, tint.g, tint.b, 0.35f}, 0);
        GameObject* gem = Child("Gem", crystal, {0, 0, 0}, 1.5f);
        AddSprite(gem, "crystal", tint, 1);
        auto* rotate = gem->AddComponent<ObjectRotate>();
        rotate->dir = {0, 0, 1};
        rotate->speed = 30.0f + 10.0f * static_cast<float>(i % 3);
    }
}

// One band of the backdrop: nebulae and twinkling stars along the path, `across` units to its
// side, `spread` times as wide as the band under the path.
void BuildBackdropBand(float length, float across, float spread)
{
    GameObject* root = GameObject::Create("Backdrop");
    root->AddComponent<NearCamera>();
    const Color hues[] = {{0.35f, 0.45f, 1.0f, 0.22f}, {0.75f, 0.35f, 0.95f, 0.20f}, {0.30f, 0.80f, 0.95f, 0.16f}};
    int i = 0;
    for (float z = -6; z < length + 20; z += 9.0f, ++i) {
        const float x = across + std::sin(static_cast<float>(i) * 2.3f) * 5.0f * spread;
        GameObject* nebula = Child("Nebula", root, {x, -7, z}, 9.0f + 3.0f * static_cast<float>(i % 3));
        nebula->transform()->set_localEulerAngles(kFacing);
        AddSprite(nebula, "glow", hues[i % 3], -10);
    }
    i = 0;
    for (float z = -4; z < length + 20; z += 2.2f, ++i) {
        const float x = across + std::sin(static_cast<float>(i) * 4.1f) * 6.5f * spread;
        const float scale = 0.35f + 0.25f * static_cast<float>(i % 3);
        GameObject* star = Child("Twinkle", root, {x, -2.5f - static_cast<float>(i % 4), z}, scale);
        star->transform()->set_localEulerAngles(kFacing);
        AddSprite(star, "sparkle", {0.85f, 0.90f, 1.0f, 1}, -5);
        auto* flash = star->AddComponent<ObjectColorFlash>();
        flash->minValue = 0.05f;
        flash->maxValue = 0.9f;
        flash->flashSpeed = 0.7f;
    }
}

// Soft nebulae far below the path and stars twinkling between them.
void BuildBackdrop(float length)
{
    BuildBackdropBand(length, 0, 1);
    // Past the sides of a portrait screen's view, for the width of a landscape one.
    for (const float side : {-1.0f, 1.0f})
        BuildBackdropBand(length, side * 30, 3);
}

GUI_Button* RoundButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, float size,
                        std::string_view icon, Color color, const std::shared_ptr<engine::AudioClip>& click)
{
    GameObject* o = UiObject(name, parent, anchor, anchor, position, {size, size});
    AddImage(o, "button_round", color);
    GameObject* glyph = UiObject("Icon", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size * 0.6f, size * 0.6f});
    auto* glyphImage = AddImage(glyph, icon);
    glyphImage->set_preserveAspect(true);
    auto* button = o->AddComponent<GUI_Button>();
    button->set_targetGraphic(glyphImage);
    o->AddComponent<GUI_ButtonPlaySound>()->audioClip = click;
    return button;
}

// The settings button, the panel it opens with the two switches, and their wiring.
LevelUI_SettingGUI* BuildSettings(GameObject* canvas)
{
    const auto click = engine::Resources::Load<engine::AudioClip>("Sound/Click");
    GameObject* holder = UiWhole("LevelUI_SettingGUI", canvas);
    auto* settings = holder->AddComponent<LevelUI_SettingGUI>();

    settings->settingButton = RoundButton("SettingButton", holder, {1, 1}, {-120, -130}, 170, "icon_settings",
                                          {0.36f, 0.30f, 0.75f, 1}, click);

    GameObject* panelRoot = UiWhole("SettingUI", holder);
    FillScreen(panelRoot);
    // The dimmed map behind the panel also stops presses from reaching the icons.
    AddImage(panelRoot, "white", {0.02f, 0.01f, 0.08f, 0.6f});
    GameObject* panel = UiObject("Panel", panelRoot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1000});
    // The panel's picture, the largest of the map's, waits for the first opening.
    AddImageDrawnWhenShown(panel, "panel", {0.22f, 0.18f, 0.48f, 1});
    PlaceInLandscape(panel, {0.5f, 0.5f}, {0, 0}, {}, 0.92f);
    AddText(UiObject("Title", panel, {0.5f, 1}, {0.5f, 1}, {0, -120}, {560, 120}), "Settings", 84,
            {1, 0.9f, 0.55f, 1}, engine::FontStyle::Bold);

    const Color switchColor{0.30f, 0.62f, 0.95f, 1};
    settings->musicButton = RoundButton("MusicButton", panel, {0.5f, 0.5f}, {-190, 40}, 230, "icon_music",
                                        switchColor, click);
    settings->soundButton = RoundButton("SoundButton", panel, {0.5f, 0.5f}, {190, 40}, 230, "icon_sound",
                                        switchColor, click);
    AddText(UiObject("MusicLabel", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {-190, -140}, {320, 80}), "Music", 56,
            {0.9f, 0.92f, 1, 1});
    AddText(UiObject("SoundLabel", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {190, -140}, {320, 80}), "Sound", 56,
            {0.9f, 0.92f, 1, 1});
    auto* hint = panel->AddComponent<ProgressHint>();
    const auto [saving, where] = ProgressHint::Lines();
    // Both lines as large and as clear as the panel's other texts; a long one shrinks to its box.
    const Color hintColor{0.9f, 0.92f, 1, 1};
    hint->saving = AddText(UiObject("Hint", panel, {0.5f, 0}, {0.5f, 0}, {0, 165}, {840, 56}), saving, 36, hintColor);
    hint->where = AddText(UiObject("HintWhere", panel, {0.5f, 0}, {0.5f, 0}, {0, 100}, {840, 56}), where, 36, hintColor);
    for (engine::Text* line : {hint->saving, hint->where})
        line->set_shrinkToFit(true);
    settings->closeButton = RoundButton("CloseSettingButton", panel, {1, 1}, {-70, -70}, 150, "icon_close",
                                        {0.85f, 0.30f, 0.45f, 1}, click);

    settings->settingUI = panelRoot;
    // Shut from the start (as the settings' own start leaves it), so that it is drawn only
    // when opened.
    panelRoot->SetActive(false);
    KeyFocus(panel, {settings->musicButton.get(), settings->soundButton.get(), settings->closeButton.get()});
    settings->musicOnIcon = Art::Get("icon_music");
    settings->musicOffIcon = Art::Get("icon_music_off");
    settings->soundOnIcon = Art::Get("icon_sound");
    settings->soundOffIcon = Art::Get("icon_sound_off");
    return settings;
}

void BuildHeader(GameObject* canvas)
{
    // The far end of the path passes under the header and the made-level bar below it: a
    // night-blue scrim hides it behind the title, from the screen's top edge (above the
    // layout area on tall screens), and fades out under the bar.
    // It runs past the layout area's sides too, to the window's edges when the window is wider.
    const Color night{0.03f, 0.02f, 0.13f, 0.94f};
    constexpr float pastSides = 6000;
    GameObject* scrim = UiObject("HeaderScrim", canvas, {0, 1}, {1, 1}, {0.5f, 0}, {0, -300}, {pastSides, 2000});
    AddImage(scrim, "white", night, false)->set_preserveAspect(false);
    GameObject* scrimEdge = UiObject("HeaderScrimEdge", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, -300}, {pastSides, 180});
    AddImage(scrimEdge, "fade", night, false)->set_preserveAspect(false);
    GameObject* bar = UiObject("Header", canvas, {0, 1}, {1, 1}, {0, -130}, {0, 260});
    // Presses on the header go no further: the levels under it are hidden.
    AddImage(bar, "white", engine::Color::clear(), true);
    AddText(UiObject("TitleShadow", bar, {0, 0.5f}, {0, 0.5f}, {336, -6}, {560, 120}), "Crystal Link", 76,
            {0.10f, 0.04f, 0.25f, 0.8f}, engine::FontStyle::Bold);
    AddText(UiObject("Title", bar, {0, 0.5f}, {0, 0.5f}, {330, 0}, {560, 120}), "Crystal Link", 76,
            {0.88f, 0.95f, 1, 1}, engine::FontStyle::Bold);
}

// One line of the map's keys, along the foot of the screen.
GameObject* BuildKeyGuide(GameObject* canvas)
{
    GameObject* guide = UiObject("KeyGuide", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 36}, {-60, 72});
    AddImage(guide, "white", {0.03f, 0.02f, 0.13f, 0.78f}, false)->set_preserveAspect(false);
    AddText(UiObject("KeyGuideText", guide, {0, 0}, {1, 1}, {0, 0}, {-24, 0}),
            "Tab, arrows: move   Enter: open   D, E, C, S: panels", 36, {0.92f, 0.96f, 1, 1});
    guide->SetActive(false);
    return guide;
}

} // namespace

void BuildLevelsScene()
{
    engine::Camera* camera = BuildCamera();

    GameObject* map = GameObject::Create("LevelMap");
    auto* main = map->AddComponent<LevelUI_Main>();
    main->mainCamera = camera;
    main->levelManger = GameCatalogue::levels();
    main->levelIconAsset = BuildIconTemplate();
    main->playerIcon = BuildPlayerIcon()->transform();
    main->cloudMask = BuildCloudMask()->transform();
    auto* keys = map->AddComponent<LevelUI_KeyFocus>();
    keys->map = main;
    keys->ring = BuildFocusRing();

    GameObject* path = GameObject::Create("Path", map);
    auto* line = path->AddComponent<engine::LineRenderer>();
    std::vector<Vector3> pattern;
    for (int k = 1; k <= kPatternPoints; ++k) {
        const float angle = 2 * 3.14159265f * static_cast<float>(k) / kPatternPoints;
        pattern.push_back({kPathSwing * std::sin(angle), 0, kPointSpacing * static_cast<float>(k)});
    }
    line->SetPositions(pattern);
    line->set_startWidth(0.26f);
    line->set_endWidth(0.26f);
    line->set_startColor({0.75f, 0.65f, 1.0f, 0.75f});
    line->set_endColor({0.75f, 0.65f, 1.0f, 0.75f});
    main->lineRender = line;

    // Decorations reach as far as the path can: every level placed.
    const int levels = main->levelManger ? main->levelManger->levelCount() : 0;
    const float pathLength = kPointSpacing * static_cast<float>(std::max(levels, 20)) + 30;
    BuildBackdrop(pathLength);
    BuildStreams(pathLength);
    BuildCrystals(pathLength);

    GameObject* music = GameObject::Create("Music");
    music->AddComponent<SceneMusic>()->theme = "Musice/Theme";
    GameObject::Create("QuitOnEscape")->AddComponent<CloseButton>();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->set_matchShorterSide(true);
    BuildHeader(canvas);
    const LevelUI_SettingGUI* settings = BuildSettings(canvas);
    const MadePlayEntries made = BuildMadePlayEntries(canvas);
    keys->panels = {
        {engine::KeyCode::S, settings->settingUI, settings->settingButton, settings->closeButton},
        {engine::KeyCode::D, made.daily->dailyUI, made.daily->openButton, made.daily->closeButton},
        {engine::KeyCode::E, made.endless->chooserUI, made.endless->openButton, made.endless->closeButton},
        {engine::KeyCode::C, made.code->codeUI, made.code->openButton, made.code->closeButton, true},
    };
    // The panels are modal: each one and its dimming lie over every control of the map, the
    // header's and the bar's buttons included, and take the presses meant for them.
    for (GameObject* panel : {settings->settingUI.get(), made.daily->dailyUI.get(), made.endless->chooserUI.get()})
        panel->SetParent(canvas);
    keys->spinner = BuildMakingSpinner(canvas)->spinnerUI;
    // The ring's round after the levels; further map buttons join it here.
    keys->buttons = {made.daily->openButton, made.endless->openButton, made.code->openButton, settings->settingButton};
    GameObject* buttonRing = UiObject("ButtonFocusRing", canvas, {0.5f, 0.5f}, {0, 0}, {100, 100});
    keys->buttonRing = AddImage(buttonRing, "pulse", kFocusRing, false);
    keys->roundRing = Art::Get("pulse");
    keys->wideRing = Art::Get("highlight");
    buttonRing->SetActive(false);
    keys->keyGuide = BuildKeyGuide(canvas);

    GameObject* curtainCanvas = GameObject::Create("CurtainCanvas");
    curtainCanvas->AddComponent<engine::RectTransform>();
    auto* curtainLayer = curtainCanvas->AddComponent<engine::Canvas>();
    curtainLayer->set_sortingOrder(100);
    curtainLayer->set_matchShorterSide(true);
    BuildCurtain(curtainCanvas);
}

bool LevelIconScreenPoint(int levelID, engine::Vector2& point)
{
    GameObject* map = nullptr;
    for (const auto& root : engine::World::Get().roots())
        if (root->name() == "LevelMap" && !root->destroyed())
            map = root.get();
    LevelUI_Main* main = map ? map->GetComponent<LevelUI_Main>() : nullptr;
    if (!main || !main->mainCamera)
        return false;
    for (const auto& icon : main->levelIcons) {
        if (!icon || !icon->gameLevel() || icon->gameLevel()->levelID() != levelID)
            continue;
        if (!icon->gameObject()->activeInHierarchy())
            return false;
        const Vector3 screen = main->mainCamera->WorldToScreenPoint(icon->transform()->position());
        if (screen.z <= 0)
            return false;
        point = {screen.x, screen.y};
        return true;
    }
    return false;
}
