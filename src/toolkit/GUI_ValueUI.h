// A value row placed by the designer: a background, an icon, a value text, and an optional
// icon text, button and slider that stay only when their show flag is set.
#pragma once

#include "toolkit/GUI_Button.h"

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

class GUI_ValueUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> background;
    // Held for the designer; the code does not use it.
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> iconText;
    engine::Ref<GUI_Button> eventButton;
    engine::Ref<engine::Slider> slider;
    bool showIconText = false;
    bool showEventButton = false;
    bool showSlider = false;

    void Awake() override;
    void Start() override;

    // Background width + 12 by 60, slider width − 20 by 40 (canvas units), as computed.
    void SetWidth(int width);
    void SetValue(const std::string& str);
    void SetIconValue(const std::string& str);
    // The slider must be set.
    void SetSliderValue(float value);
    // Added to the button's toolkit click, so it fires also while the button is gray.
    void SetButtonEvent(std::function<void()> callback);
};
