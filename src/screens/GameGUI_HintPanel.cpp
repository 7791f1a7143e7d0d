/*
 * Places the current hint's sentence where it covers the fewest of the cells the hint speaks of.
 * Each frame Update asks the controller for the shown hint, has CellsUnder score both places, and
 * switches on the panel of the better one and off the other. Nothing is remembered between frames,
 * so the sentence can change places when the camera or the hint does.
 */
#include "screens/GameGUI_HintPanel.h"

#include "play/GameController.h"
#include "screens/GameGUI_GamingUI.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <string>

namespace {

// Texts break only where they say so: a long sentence goes on two lines, broken at the space
// nearest its middle.
std::string TwoLines(std::string sentence)
{
    constexpr size_t kOneLine = 40;
    if (sentence.size() <= kOneLine)
        return sentence;
    // With 50 characters the middle is 25: of spaces at 22 and 27 the second wins, being 2 away
    // against 3. On a tie the earlier space stays, and a sentence without spaces comes back whole.
    const size_t middle = sentence.size() / 2;
    size_t best = std::string::npos;
    for (size_t i = sentence.find(' '); i != std::string::npos; i = sentence.find(' ', i + 1))
        if (best == std::string::npos || (i > middle ? i - middle : middle - i) < (best > middle ? best - middle : middle - best))
            best = i;
    if (best != std::string::npos)
        sentence[best] = '\n';
    return sentence;
}

} // namespace

void GameGUI_HintPanel::Update()
{
    GameController* controller = GameController::instance();
    const GameGUI_GamingUI* hud = GameGUI_GamingUI::instance();
    const bool playing = hud && hud->gameObject()->activeSelf();
    const HintCoach::Advice* advice = playing && controller ? controller->shownHint() : nullptr;
    // An index past the end stands for no place, so without advice the loop below switches both
    // panels off and never reaches the advice pointer.
    size_t chosen = places.size();
    if (advice) {
        int fewest = -1;
        for (size_t i = 0; i < places.size(); ++i) {
            const int under = CellsUnder(places[i]);
            // The strict comparison leaves a tie to the first place; counts of 2 and 0 choose the
            // second.
            if (fewest < 0 || under < fewest) {
                fewest = under;
                chosen = i;
            }
        }
    }
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& place = places[i];
        if (place.panel)
            place.panel->SetActive(i == chosen);
        if (i != chosen)
            continue;
        if (place.sentence)
            place.sentence->set_text(TwoLines(advice->sentence));
        if (place.offer)
            place.offer->set_text(advice->offer);
    }
}

const GameGUI_HintPanel::Place* GameGUI_HintPanel::showing() const
{
    for (const Place& place : places)
        if (place.panel && place.panel->activeInHierarchy())
            return &place;
    return nullptr;
}

int GameGUI_HintPanel::CellsUnder(const Place& place) const
{
    GameController* controller = GameController::instance();
    engine::Camera* camera = controller && controller->gameCamera ? controller->gameCamera->mainCamera() : nullptr;
    // With nothing to measure each place scores 0, and the first is taken.
    if (!camera || !place.holder || !controller->shownHint())
        return 0;
    const HintCoach::Advice& advice = *controller->shownHint();
    int under = 0;
    // A cell is tested by its view's position alone, not its whole area, and one in both lists
    // counts twice.
    for (const std::vector<LatticeCoord>* cells : {&advice.decided, &advice.reasons})
        for (const LatticeCoord& cell : *cells) {
            const Game_LatticeGUI* view = controller->GetLatticeGUI(cell);
            if (!view)
                continue;
            const engine::Vector3 p = camera->WorldToScreenPoint(view->transform()->position());
            engine::Rect rect;
            engine::Vector2 local;
            if (engine::Canvas::ScreenToLocal(place.holder.get(), {p.x, p.y}, rect, local) && rect.Contains(local))
                ++under;
        }
    return under;
}
