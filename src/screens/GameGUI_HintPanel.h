// The sentence of the hint shown, on a backing: at the top of the board or at its foot,
// wherever none of the cells the hint marks lies under it, and never over the heads-up display.
// It shows only while the heads-up display does.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <array>

class GameGUI_HintPanel : public engine::Behaviour {
public:
    struct Place {
        // Laid out always, so that the cells under it can be told; the panel is its child.
        engine::Ref<engine::GameObject> holder;
        engine::Ref<engine::GameObject> panel;
        engine::Ref<engine::Text> sentence;
        // What a second press does.
        engine::Ref<engine::Text> offer;
    };
    // The first is taken when both are clear.
    std::array<Place, 2> places;

    void Update() override;
    // The place showing the hint, or none.
    const Place* showing() const;

private:
    // How many of the marked cells lie under the place's holder on screen.
    int CellsUnder(const Place& place) const;
};
