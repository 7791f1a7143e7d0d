/*
 * Hands each installed platform piece to the part of the engine that uses it, keeping just the
 * data-folder function here for UserDataFolder to call, and gives backends their default clock,
 * frame loop and rendering.
 */
#include "engine/runtime/Platform.h"

#include "engine/core/Display.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/UserData.h"

#include <chrono>

namespace engine {

namespace {

// The installed platform's folder for a player's files.
std::function<std::string(const std::string&, const std::string&)> g_dataFolder;

} // namespace

// GUI handlers still run here although nothing is drawn, so code in them is exercised without a
// window.
void Backend::Render() { World::Get().RunGUI(); }

double Backend::Now()
{
    using clock = std::chrono::steady_clock;
    // The steady clock never steps back when the system time is set; its epoch is arbitrary, so
    // only differences between two calls mean something.
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

void Backend::RunFrames(const std::function<bool()>& frame)
{
    while (frame()) {
    }
}

void Platform::Install(Platform pieces)
{
    AudioDevice::Install(std::move(pieces.audio));
    TextRasterizer::Install(std::move(pieces.text));
    PlayerPrefs::set_mediumMaker(std::move(pieces.storeMedium));
    g_dataFolder = std::move(pieces.dataFolder);
    Application::set_bootScreenClock(std::move(pieces.bootScreenSeconds));
    Resources::set_arrivingQuery(std::move(pieces.resourcesArriving));
}

std::string UserDataFolder(const std::string& organisation, const std::string& application)
{
    // Calling an empty std::function throws, hence the test first.
    return g_dataFolder ? g_dataFolder(organisation, application) : std::string();
}

} // namespace engine
