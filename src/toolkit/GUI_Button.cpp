/*
 * Passes the toolkit's click on to one replaceable game handler. Waking subscribes OnClick to the
 * toolkit's event, and each click then checks buttonEventState before raising onButtonEventClick
 * with the button's object. The gray and normal switches set that state together with the
 * material, so look and response change as one.
 */
#include "toolkit/GUI_Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

void GUI_Button::Awake()
{
    engine::Button::Awake();
    // A run-time listener: a copy of the button drops it and subscribes again when it wakes.
    onClick().AddListener([this] { OnClick(); });
}

void GUI_Button::Start()
{
    engine::Button::Start();
    // Until this has run, SetText drops its text unless a label was assigned beforehand.
    if (!buttonText)
        buttonText = gameObject()->GetComponentInChildren<engine::Text>(true);
}

void GUI_Button::SetText(const std::string& str)
{
    if (buttonText)
        buttonText->set_text(str);
}

void GUI_Button::SetTargetMaterial(const std::string& path)
{
    // Loaded on every call; a missing asset leaves the graphic without a material.
    if (engine::Graphic* graphic = targetGraphic())
        graphic->set_material(engine::Resources::Load<engine::Material>(path));
}

void GUI_Button::SetTargetSprite(std::shared_ptr<engine::Sprite> sprite)
{
    if (auto* image = dynamic_cast<engine::Image*>(targetGraphic()))
        image->set_sprite(std::move(sprite));
}

void GUI_Button::SetGrayShader()
{
    SetTargetMaterial("Materials/ImageMaterialGray");
    buttonEventState = EventCallState::Off;
}

void GUI_Button::CancelGrayShader()
{
    SetTargetMaterial("Materials/ImageMaterial");
    buttonEventState = EventCallState::RuntimeOnly;
}

void GUI_Button::SetActive(bool active)
{
    if (active) {
        CancelGrayShader();
        gameObject()->SetActive(true);
    } else {
        SetGrayShader();
        gameObject()->SetActive(false);
    }
}

void GUI_Button::SetNewListener(OnGUI_ButtonEventClick action)
{
    // A fresh event drops stored handlers as well as run-time ones, so an empty action leaves none
    // and OnClick stops at its count check.
    onButtonEventClick = engine::Event<engine::GameObject*>{};
    if (action)
        onButtonEventClick.AddListener(std::move(action));
}

void GUI_Button::OnClick()
{
    // EditorAndRuntime blocks the handler just as Off does.
    if (buttonEventState != EventCallState::RuntimeOnly)
        return;
    if (onButtonEventClick.listenerCount() + onButtonEventClick.storedListenerCount() == 0)
        return;
    onButtonEventClick.Invoke(gameObject());
}
