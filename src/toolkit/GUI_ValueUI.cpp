#include "toolkit/GUI_ValueUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void GUI_ValueUI::Awake() { SetWidth(300); }

void GUI_ValueUI::Start()
{
    if (!showIconText)
        iconText->gameObject()->SetActive(false);
    if (!showEventButton)
        eventButton->gameObject()->SetActive(false);
    if (!showSlider)
        slider->gameObject()->SetActive(false);
}

void GUI_ValueUI::SetWidth(int width)
{
    const float w = static_cast<float>(width);
    if (background)
        if (engine::RectTransform* rt = background->rectTransform())
            rt->SetSize({w + 12, 60});
    if (slider)
        if (engine::RectTransform* rt = slider->GetComponent<engine::RectTransform>())
            rt->SetSize({w - 20, 40});
}

void GUI_ValueUI::SetValue(const std::string& str)
{
    if (valueText)
        valueText->set_text(str);
}

void GUI_ValueUI::SetIconValue(const std::string& str)
{
    if (iconText)
        iconText->set_text(str);
}

void GUI_ValueUI::SetSliderValue(float value) { slider->set_value(value); }

void GUI_ValueUI::SetButtonEvent(std::function<void()> callback)
{
    if (eventButton)
        eventButton->onClick().AddListener(std::move(callback));
}
