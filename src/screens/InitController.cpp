#include "screens/InitController.h"

#include "play/KeptPlay.h"

#include "engine/core/Display.h"
#include "engine/core/SceneManager.h"

namespace {

// How long the boot shows before the level map (or the play left unfinished).
constexpr double kBootSeconds = 3.0;

} // namespace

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
    // A platform that showed its own boot screen while the game came (a page) has shown part of
    // the three seconds already.
    const double left = kBootSeconds - engine::Application::bootScreenSeconds();
    if (left > 0)
        co_await engine::WaitForSeconds{static_cast<float>(left)};
    // A play left unfinished is taken up again where it was.
    engine::SceneManager::LoadScene(KeptPlay::PrepareLevel() ? "Game" : "Levels");
}
