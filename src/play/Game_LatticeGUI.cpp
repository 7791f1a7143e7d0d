/*
 * Switches the parts of one cell's view on, off or to a colour as it is told, skipping parts that
 * are not set. SetLattice stores the cell that isItemPoint and item answer from, so it comes
 * before the calls that depend on them, such as IsComplete and the crystal ones. Start puts out
 * the highlight, the glow and the marks, so any of these shown earlier are lost.
 */
#include "play/Game_LatticeGUI.h"

#include "play/GameController.h"
#include "play/Game_Camera.h"
#include "toolkit/Vesk_AlphaTween.h"
#include "toolkit/Vesk_ScaleTween.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace {

void Show(engine::GameObject* part, bool show)
{
    if (part)
        part->SetActive(show);
}

void Show(engine::Component* part, bool show)
{
    // The whole object is switched, so whatever else sits on it or below it goes with it.
    if (part)
        part->gameObject()->SetActive(show);
}

bool PlayingAllCrystalLevel()
{
    GameController* controller = GameController::instance();
    return controller && controller->gameLevel &&
           controller->gameLevel->levelType == GameLevel::LevelType::GetAllCrystal;
}

} // namespace

void Game_LatticeGUI::SetLattice(LatticePtr setLattice)
{
    // A refused cell leaves the earlier one and its look in place.
    if (Lattice::IsNull(setLattice))
        return;
    _lattice = std::move(setLattice);
    Show(crystal.get(), PlayingAllCrystalLevel() && !_lattice->isItemPoint);
    if (_lattice->isItemPoint)
        Show(pointSprite.get(), false);
    else if (pointSprite)
        pointSprite->transform()->set_localScale({0.1f, 0.1f, 0.1f});
}

void Game_LatticeGUI::SetLine(bool up, bool /*down*/, bool /*left*/, bool right)
{
    Show(upLine.get(), up);
    Show(rightLine.get(), right);
}

void Game_LatticeGUI::IsClick(bool isClick) { Show(clickBackground.get(), isClick); }

void Game_LatticeGUI::IsComplete(bool complete)
{
    Show(completeEffect.get(), complete);
    // Without a token and its item the glow keeps the colour it had.
    if (completeEffect && isItemPoint() && item())
        completeEffect->set_color(item()->itemColor);
}

void Game_LatticeGUI::ShowExclamation(bool isShow) { Show(exclamationIcon.get(), isShow); }

void Game_LatticeGUI::ShowStepMark(std::optional<engine::Color> color)
{
    Show(stepMark.get(), color.has_value());
    if (stepMark && color)
        stepMark->set_color(*color);
}

void Game_LatticeGUI::ShowReasonMark(bool isShow) { Show(reasonMark.get(), isShow); }

void Game_LatticeGUI::SetPointColor(engine::Color color)
{
    if (pointSprite)
        pointSprite->set_color(color);
    if (groundRender)
        if (engine::Material* material = groundRender->material())
            material->set_color(color);
}

void Game_LatticeGUI::ShowAddEffect(engine::Color color)
{
    if (!addEffectSprite)
        return;
    addEffectSprite->set_color(color);
    if (!_pulseFound) {
        // Set even if a tween is not found, so that a sprite without them is not searched again.
        _pulseFound = true;
        _pulseScale = addEffectSprite->GetComponent<Vesk_ScaleTween>();
        _pulseAlpha = addEffectSprite->GetComponent<Vesk_AlphaTween>();
    }
    // An enabled tween counts as still running. The new colour above applies at once even then.
    if (Vesk_ScaleTween* scale = _pulseScale.get(); scale && !scale->enabled())
        scale->Play();
    if (Vesk_AlphaTween* alpha = _pulseAlpha.get(); alpha && !alpha->enabled())
        alpha->Play();
}

void Game_LatticeGUI::ShowCrystal()
{
    // Unlike SetLattice, this does not ask what kind of level is played.
    if (!isItemPoint())
        Show(crystal.get(), true);
}

void Game_LatticeGUI::GetCrystal()
{
    if (!isItemPoint())
        Show(crystal.get(), false);
}

void Game_LatticeGUI::Start()
{
    IsClick(false);
    Show(completeEffect.get(), false);
    ShowExclamation(false);
    ShowStepMark(std::nullopt);
    ShowReasonMark(false);
    if (groundRender) {
        Game_Camera* camera = Game_Camera::instance();
        // With no camera instance the ground stays hidden, as in 2D.
        Show(groundRender.get(), camera && camera->is3D);
    }
}
