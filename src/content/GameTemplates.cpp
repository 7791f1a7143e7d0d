/*
 * Builds the three objects the play scene copies: a board cell, a token and a line. Each builder
 * makes a root object, hangs its parts below it at small heights and gives them a sorting order
 * from BoardLayer. The cell and token builders also store those parts in the fields of the root's
 * view component, so the view reaches them without searching by name. Pictures come from Art by
 * name, and the glows share one additive material. The cell and the token are prefabs, while the
 * line is an ordinary child of the root passed in.
 */
#include "content/GameTemplates.h"

#include "content/Art.h"
#include "play/FacingPlayCamera.h"
#include "play/Game_ItemGUI.h"
#include "play/Game_LatticeGUI.h"
#include "play/GameLineController.h"
#include "toolkit/Vesk_AlphaTween.h"
#include "toolkit/Vesk_ScaleTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector3;

// Lying flat on the board, facing up.
constexpr Vector3 kFlat{90, 0, 0};

std::shared_ptr<engine::Material> AdditiveMaterial()
{
    // Made on the first call and then shared, so a change to this material shows on every glow
    // that uses it.
    static const auto material = std::make_shared<engine::Material>("Additive");
    return material;
}

// `height` is the local y above the parent and `scale` is uniform. The renderer keeps its default
// material, so callers that want a glow set another one on the result.
SpriteRenderer* FlatSprite(const std::string& name, GameObject* parent, std::string_view sprite, Color color,
                           int layer, float height, float scale = 1)
{
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->set_localPosition({0, height, 0});
    o->transform()->set_localEulerAngles(kFlat);
    o->transform()->set_localScale({scale, scale, scale});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->set_sprite(Art::Get(sprite));
    r->set_color(color);
    r->set_sortingOrder(layer);
    return r;
}

// The cell picture darkened into the board's deep blue: tinted white it is the plain tile,
// tinted with a line's colour it glows in that colour's shade.
std::shared_ptr<engine::Texture> GroundTexture()
{
    // The lambda runs on the first call only; later calls return the same texture, so the pixel
    // loop is paid for once.
    static const std::shared_ptr<engine::Texture> texture = [] {
        const std::shared_ptr<engine::Sprite> cell = Art::Get("cell");
        const engine::Texture& source = *cell->texture();
        auto dark = std::make_shared<engine::Texture>(source.width(), source.height());
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const Color c = source.GetPixel(x, y);
                // The factors multiply, so a white opaque pixel becomes (0.30, 0.34, 0.62, 0.92),
                // and transparent pixels stay transparent.
                dark->SetPixel(x, y, {c.r * 0.30f, c.g * 0.34f, c.b * 0.62f, c.a * 0.92f});
            }
        dark->set_name("ground");
        return dark;
    }();
    return texture;
}

engine::MeshRenderer* GroundTile(GameObject* parent)
{
    GameObject* o = GameObject::Create("Ground", parent);
    o->transform()->set_localPosition({0, -0.02f, 0});
    o->transform()->set_localEulerAngles(kFlat);
    // The quad spans its own x and y, so those two are scaled; kFlat then lays them along the
    // cell's x and z. The tile fills 0.96 of a unit, leaving a narrow gap to the next cell.
    o->transform()->set_localScale({0.96f, 0.96f, 1});
    o->AddComponent<engine::MeshFilter>()->set_sharedMesh(engine::Mesh::Quad());
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->set_twoSided(true);
    // The material is new for each call, but the texture on it is the shared one.
    auto material = std::make_shared<engine::Material>("Sprite");
    material->set_mainTexture(GroundTexture());
    r->set_sharedMaterial(material);
    r->set_sortingOrder(BoardLayer::Ground);
    return r;
}

} // namespace

Game_LatticeGUI* BuildLatticeTemplate()
{
    GameObject* cell = GameObject::CreatePrefab("LatticeGUI");
    auto* view = cell->AddComponent<Game_LatticeGUI>();
    // The whole cell takes the pointer's ray; nothing above it has a collider.
    auto* collider = cell->AddComponent<engine::BoxCollider>();
    // Given in the root's unturned frame, so y is the thickness. The footprint is a full unit
    // against the tile's 0.96, so a press in the gap between tiles still lands on a cell.
    collider->set_size({1, 0.1f, 1});

    view->groundRender = GroundTile(cell);

    // Connectors run from the cell's centre to its upper (+z) and right (+x) neighbours.
    const Color connector{0.45f, 0.55f, 1.0f, 0.45f};
    view->rightLine = FlatSprite("RightLine", cell, "connector", connector, BoardLayer::Connector, 0);
    view->upLine = FlatSprite("UpLine", cell, "connector", connector, BoardLayer::Connector, 0);
    // Replaces the angles FlatSprite set: the same picture, still flat, is turned a quarter about
    // the vertical so that it runs along +z instead of +x.
    view->upLine->transform()->set_localEulerAngles({90, -90, 0});

    view->pointSprite = FlatSprite("Dot", cell, "dot", Color::white(), BoardLayer::Dot, 0.01f, 0.3f);

    // An empty parent for glow and gem, so that the view handles both through one object. Heights
    // add up: the gem lies at 0.02 + 0.01 = 0.03 above the cell.
    GameObject* crystal = GameObject::Create("Crystal", cell);
    crystal->transform()->set_localPosition({0, 0.02f, 0});
    SpriteRenderer* glow =
        FlatSprite("CrystalGlow", crystal, "glow", {0.45f, 0.8f, 1.0f, 0.45f}, BoardLayer::CrystalGlow, 0, 0.55f);
    glow->set_sharedMaterial(AdditiveMaterial());
    FlatSprite("Gem", crystal, "crystal", Color::white(), BoardLayer::Crystal, 0.01f, 0.95f);
    view->crystal = crystal;

    view->clickBackground =
        FlatSprite("Highlight", cell, "highlight", {1, 1, 1, 0.85f}, BoardLayer::Highlight, 0.04f, 0.96f)->gameObject();

    // The pulse at a line's head: a ring that grows and fades, idle until played.
    SpriteRenderer* pulse = FlatSprite("Pulse", cell, "pulse", {1, 1, 1, 0}, BoardLayer::Pulse, 0.05f, 0.4f);
    // Both tweens last 0.45, so the ring reaches full size just as it vanishes; change the two
    // times together. The start scale of 0.4 equals the sprite's resting scale.
    auto* grow = pulse->gameObject()->AddComponent<Vesk_ScaleTween>();
    grow->awakePlay = false;
    grow->animationTime = 0.45f;
    grow->fromVector = {0.4f, 0.4f, 0.4f};
    grow->toVector = {1.25f, 1.25f, 1.25f};
    grow->set_enabled(false);
    auto* fade = pulse->gameObject()->AddComponent<Vesk_AlphaTween>();
    fade->awakePlay = false;
    fade->animationTime = 0.45f;
    fade->fromAlpha = 0.95f;
    fade->toAlpha = 0;
    // A straight curve makes the alpha fall evenly: halfway through it is midway between 0.95 and
    // 0, about 0.475.
    fade->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    fade->set_enabled(false);
    view->addEffectSprite = pulse;

    SpriteRenderer* tokenGlow =
        FlatSprite("TokenGlow", cell, "glow", Color::white(), BoardLayer::TokenGlow, 0.06f, 1.1f);
    tokenGlow->set_sharedMaterial(AdditiveMaterial());
    view->completeEffect = tokenGlow;

    // A hint's step: a soft glow in the line's colour under the decided cells' line, a golden
    // outline round its reasons.
    SpriteRenderer* stepMark = FlatSprite("StepMark", cell, "glow", Color::white(), BoardLayer::Highlight, 0.035f, 1.05f);
    // The step mark, the click highlight and the reason mark share BoardLayer::Highlight, so the
    // layer does not order them; only their heights of 0.035, 0.04 and 0.045 differ.
    stepMark->set_sharedMaterial(AdditiveMaterial());
    view->stepMark = stepMark;
    SpriteRenderer* reasonMark =
        FlatSprite("ReasonMark", cell, "highlight", {1.0f, 0.82f, 0.25f, 1}, BoardLayer::Highlight, 0.045f, 0.9f);
    view->reasonMark = reasonMark;

    // The hint stands up towards the viewer, above the cell, a little more upright than
    // facing the view squarely.
    GameObject* hint = GameObject::Create("Exclamation", cell);
    hint->transform()->set_localPosition({0, 0.45f, 0});
    hint->transform()->set_localEulerAngles({45, 45, 0});
    hint->AddComponent<FacingPlayCamera>()->tiltBelowCamera = 15;
    auto* hintSprite = hint->AddComponent<SpriteRenderer>();
    hintSprite->set_sprite(Art::Get("exclamation"));
    hintSprite->set_sortingOrder(BoardLayer::Hint);
    // Unlike the pulse's tweens, this one stays enabled and keeps the default awakePlay.
    auto* bounce = hint->AddComponent<Vesk_ScaleTween>();
    bounce->playType = Vesk_TweenBase::PlayType::PingPong;
    bounce->animationTime = 0.5f;
    bounce->fromVector = {1.3f, 1.3f, 1.3f};
    bounce->toVector = {1.6f, 1.6f, 1.6f};
    view->exclamationIcon = hint;
    return view;
}

// The token's parts lie at heights 0.07 to 0.09 and on layers 9 to 11, which puts them over
// everything in the cell except the hint mark.
Game_ItemGUI* BuildItemTemplate()
{
    GameObject* token = GameObject::CreatePrefab("ItemGUI");
    auto* view = token->AddComponent<Game_ItemGUI>();
    SpriteRenderer* flash =
        FlatSprite("Flash", token, "token_flash", Color::white(), BoardLayer::TokenFlash, 0.07f, 1.0f);
    flash->set_sharedMaterial(AdditiveMaterial());
    view->itemFlashImage = flash;
    view->itemBaseImage =
        FlatSprite("Base", token, "token", {0.10f, 0.09f, 0.26f, 1}, BoardLayer::TokenBase, 0.08f, 0.95f);
    view->itemIconImage = FlatSprite("Icon", token, "unknown", Color::white(), BoardLayer::TokenIcon, 0.09f, 0.95f);
    // Lets the view turn an icon's name into a picture without knowing about Art.
    view->iconPicture = [](const std::string& icon) { return Art::Get(icon); };
    return view;
}

// `lineRoot` must not be null, and its GameLineController must be added before this call, or the
// emblem is left unconnected.
engine::LineRenderer* BuildLineTemplate(GameObject* lineRoot)
{
    GameObject* o = GameObject::Create("Line", lineRoot);
    o->transform()->set_localPosition({0, 0.03f, 0});
    auto* line = o->AddComponent<engine::LineRenderer>();
    // Points are read in the line object's own frame, so the 0.03 lift above applies to them; in
    // world space it would have no effect.
    line->set_useWorldSpace(false);
    line->set_startWidth(0.3f);
    line->set_endWidth(0.3f);
    line->set_sortingOrder(BoardLayer::Line);
    std::shared_ptr<engine::Material> material = engine::Resources::Load<engine::Material>("Materials/LineMaterial");
    // If the material resource cannot be loaded, a plain "Line" material stands in.
    line->set_sharedMaterial(material ? material : std::make_shared<engine::Material>("Line"));

    // The emblem the line carries at its bends: the item's icon, small and dark on the line.
    // Beside the template line, not in it: copies of the line do not carry it.
    SpriteRenderer* emblem = FlatSprite("Emblem", lineRoot, "unknown", {0.06f, 0.05f, 0.16f, 0.92f}, BoardLayer::Highlight, 0.01f, 0.5f);
    // Starts hidden. It lies lower than the line, 0.01 against 0.03, yet is drawn over it because
    // layer Highlight (6) comes after Line (5).
    emblem->gameObject()->SetActive(false);
    if (auto* lines = lineRoot->GetComponent<GameLineController>()) {
        lines->emblem = emblem;
        lines->iconPicture = [](const std::string& icon) { return Art::Get(icon); };
    }
    return line;
}
