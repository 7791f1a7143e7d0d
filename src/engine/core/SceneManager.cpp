/*
 * Keeps the build list and swaps the world's content when a scene is due. LoadScene just records
 * an index in pending_; ApplyPendingLoad later takes it, unloads the old scene, builds and wakes
 * the new one, then tells the listener. The delay lets the code that asked finish before its own
 * objects are destroyed.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/RenderSettings.h"
#include "engine/core/World.h"

namespace engine {

void SceneManager::SetBuildList(std::vector<std::pair<std::string, Builder>> scenes)
{
    scenes_ = std::move(scenes);
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(scenes_.size()); }

void SceneManager::LoadScene(const std::string& name)
{
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].first == name) {
            pending_ = static_cast<int>(i);
            return;
        }
}

void SceneManager::LoadScene(int buildIndex)
{
    if (buildIndex >= 0 && buildIndex < sceneCountInBuildSettings())
        pending_ = buildIndex;
}

void SceneManager::set_loaded_listener(LoadedListener listener) { loaded_ = std::move(listener); }

bool SceneManager::ApplyPendingLoad()
{
    if (pending_ < 0)
        return false;
    const int index = pending_;
    // Cleared before loading, so that a request made by the builder or a waking object is kept for
    // the next call.
    pending_ = -1;
    Load(index);
    return true;
}

void SceneManager::Load(int buildIndex)
{
    World& world = World::Get();
    world.UnloadScene();
    // The fog belongs to the scene: each scene starts from the defaults and sets its own.
    RenderSettings::Reset();
    // Set before building, so that a builder or Awake asking for the active scene gets the new
    // one.
    active_ = {scenes_[static_cast<size_t>(buildIndex)].first, buildIndex};
    world.BeginBuild();
    scenes_[static_cast<size_t>(buildIndex)].second();
    world.FinishBuild();
    if (loaded_)
        loaded_(active_);
}

void SceneManager::Reset()
{
    scenes_.clear();
    active_ = {};
    pending_ = -1;
    loaded_ = {};
}

} // namespace engine
