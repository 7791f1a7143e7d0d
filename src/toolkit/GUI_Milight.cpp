#include "toolkit/GUI_Milight.h"

#include "engine/core/GameObject.h"

void GUI_Milight::Awake() { image = GetComponent<engine::Image>(); }

void GUI_Milight::Open()
{
    image->set_sprite(openSprite);
    image->SetNativeSize();
}

void GUI_Milight::Close()
{
    image->set_sprite(closeSprite);
    image->SetNativeSize();
}

void GUI_Milight::SetLightOff(bool off)
{
    if (off)
        Close();
    else
        Open();
}
