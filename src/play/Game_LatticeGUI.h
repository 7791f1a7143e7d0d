// The view of one usable cell: its crystal, the touch highlight, the dot tinted by the line
// over it, the pulse at a line's head, the connectors to its upper and right neighbours, the
// hint mark, the marks of a hint's step (a glow in the line's colour on the cells it decides, an
// outline on the cells that are its reason), the glow of a token being joined and the ground
// tile of the 3D view.
#pragma once

#include "model/Item.h"
#include "model/Lattice.h"
#include "play/Game_ItemGUI.h"
#include "toolkit/Vesk_AlphaTween.h"
#include "toolkit/Vesk_ScaleTween.h"

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <optional>

class Game_LatticeGUI final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> crystal;
    // Optional.
    engine::Ref<engine::GameObject> clickBackground;
    engine::Ref<engine::SpriteRenderer> pointSprite;
    // Optional; carries a scale tween and an alpha tween.
    engine::Ref<engine::SpriteRenderer> addEffectSprite;
    engine::Ref<engine::SpriteRenderer> upLine;
    engine::Ref<engine::SpriteRenderer> rightLine;
    engine::Ref<engine::GameObject> exclamationIcon;
    engine::Ref<engine::SpriteRenderer> completeEffect;
    // Optional: a hint's step marks.
    engine::Ref<engine::SpriteRenderer> stepMark;
    engine::Ref<engine::SpriteRenderer> reasonMark;
    // Optional; shown only with the 3D camera.
    engine::Ref<engine::MeshRenderer> groundRender;

    // The view's own copy of the level's cell.
    const LatticePtr& lattice() const { return _lattice; }
    Game_ItemGUI* itemGUI() const { return _itemGUI.get(); }
    void set_itemGUI(Game_ItemGUI* value) { _itemGUI = value; }
    ItemPtr item() const { return _lattice ? _lattice->item() : nullptr; }
    bool isItemPoint() const { return _lattice && _lattice->isItemPoint; }

    // Ignores none and holes.
    void SetLattice(LatticePtr setLattice);
    // Only up and right are drawn: each connector belongs to the lower or the left cell.
    void SetLine(bool up, bool down, bool left, bool right);
    void IsClick(bool isClick);
    // The glow of a token whose pair is being drawn.
    void IsComplete(bool complete);
    void ShowExclamation(bool isShow);
    // A hint's marks: the glow in a line's colour (none puts it out) and the outline.
    void ShowStepMark(std::optional<engine::Color> color);
    void ShowReasonMark(bool isShow);
    void SetPointColor(engine::Color color);
    // A pulse that is still running is not restarted.
    void ShowAddEffect(engine::Color color);
    void ShowCrystal();
    // The crystal is collected.
    void GetCrystal();

    void Start() override;

private:
    LatticePtr _lattice;
    engine::Ref<Game_ItemGUI> _itemGUI;
    // The pulse's tweens, looked up on its first showing: every step of a drag pulses every
    // line's head, and a search of the sprite's components each time costs more than the pulse.
    bool _pulseFound = false;
    engine::Ref<Vesk_ScaleTween> _pulseScale;
    engine::Ref<Vesk_AlphaTween> _pulseAlpha;
};
