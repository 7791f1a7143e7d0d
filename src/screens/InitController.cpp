#include "screens/InitController.h"

#include "engine/Display.h"
#include "engine/SceneManager.h"

namespace {

// The rendering resolution for a screen of w × h pixels: the width is capped at 1920 in
// landscape and at 1080 otherwise, keeping the shape; false when the screen is within the cap.
bool CappedResolution(int w, int h, int& width, int& height)
{
    const int cap = w > h ? 1920 : 1080;
    if (w <= cap)
        return false;
    // Single precision throughout, truncated toward zero, as the display set-up has always done.
    const float shape = static_cast<float>(h) / static_cast<float>(w);
    const float capped = static_cast<float>(cap) * shape;
    width = cap;
    height = static_cast<int>(capped);
    return true;
}

} // namespace

void InitController::Start()
{
    engine::Screen::set_sleepTimeout(engine::Screen::NeverSleep);
    engine::Application::set_targetFrameRate(60);
    int width = 0, height = 0;
    if (CappedResolution(engine::Screen::width(), engine::Screen::height(), width, height))
        engine::Screen::SetResolution(width, height, true);
    StartCoroutine(LoadLevels());
}

engine::Coroutine InitController::LoadLevels()
{
    co_await engine::WaitForSeconds{3.0f};
    engine::SceneManager::LoadScene("Levels");
}
