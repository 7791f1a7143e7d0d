// Scenes by name and build index; a load takes effect at the end of the frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct Scene {
    std::string name;
    int buildIndex = -1;
};

class SceneManager {
public:
    // Builds a scene's objects; called with the world in building mode, so that nothing
    // wakes before the whole scene is wired.
    using Builder = std::function<void()>;

    // The build list, in index order.
    static void SetBuildList(std::vector<std::pair<std::string, Builder>> scenes);
    static int sceneCountInBuildSettings();

    // Asks for a scene; the last request in a frame wins. Unknown names and indexes are ignored.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static Scene GetActiveScene() { return active_; }

    // Told after every load, when the new scene has woken.
    using LoadedListener = std::function<void(const Scene&)>;
    static void set_loaded_listener(LoadedListener listener);

    // The frame loop's side: replaces the scene if one was asked for; true if it did.
    static bool ApplyPendingLoad();
    static bool hasPendingLoad() { return pending_ >= 0; }
    static void Reset();

private:
    static void Load(int buildIndex);

    static inline std::vector<std::pair<std::string, Builder>> scenes_;
    static inline Scene active_;
    static inline int pending_ = -1;
    static inline LoadedListener loaded_;
};

} // namespace engine
