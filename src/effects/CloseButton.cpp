#include "effects/CloseButton.h"

#include "engine/Display.h"
#include "engine/Input.h"

void CloseButton::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        engine::Application::Quit();
}
