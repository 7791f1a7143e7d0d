// The spinner over a scene while a level is being made: a ring of dots that chase each other,
// what is being made, and a cancel button. It also drives the making every frame.
#pragma once

#include "toolkit/GUI_Button.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <vector>

class GUI_MakingSpinner : public engine::Behaviour {
public:
    // Shown exactly while a level is being made.
    engine::Ref<engine::GameObject> spinnerUI;
    // In ring order; the bright one goes round once a second.
    std::vector<engine::Ref<engine::Image>> dots;
    engine::Ref<engine::Text> label;
    engine::Ref<GUI_Button> cancelButton;

    void Start() override;
    void Update() override;

    void cancelButton_OnClick(engine::GameObject* go);
};
