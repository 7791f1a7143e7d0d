/*
 * Polls Escape once per frame and asks the application to quit.
 */
#include "effects/CloseButton.h"

#include "engine/core/Display.h"
#include "engine/input/Input.h"

void CloseButton::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        engine::Application::Quit();
}
