#include "screens/InitController.h"

#include "engine/core/Display.h"
#include "engine/core/SceneManager.h"

void InitController::Start()
{
    engine::Screen::set_sleepTimeout(engine::Screen::NeverSleep);
    engine::Application::set_targetFrameRate(60);
    int width = 0, height = 0;
    if (engine::Screen::CappedResolution(engine::Screen::width(), engine::Screen::height(), width, height))
        engine::Screen::SetResolution(width, height, true);
    StartCoroutine(LoadLevels());
}

engine::Coroutine InitController::LoadLevels()
{
    co_await engine::WaitForSeconds{3.0f};
    engine::SceneManager::LoadScene("Levels");
}
