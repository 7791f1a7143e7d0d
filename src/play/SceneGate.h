// The curtain that covers a change of scene, as the play sees it: the play waits for it to
// open and leaves through it, without knowing the screen that draws it.
#pragma once

#include "engine/core/Component.h"

#include <string>

class SceneGate {
public:
    virtual ~SceneGate() = default;

    // Fully open: the play may start.
    virtual bool isOpen() const = 0;
    // Covers the scene, then loads `scene`.
    virtual void LoadThrough(const std::string& scene) = 0;

    // The scene's gate, or none once its object is gone.
    static SceneGate* current();
    // LoadThrough on the scene's gate; nothing when the scene has none.
    static void Load(const std::string& scene);

protected:
    // Makes `owner`, the component that is this gate, the scene's gate; the last to wake wins.
    static void Register(engine::Behaviour* owner);

private:
    static inline engine::Ref<engine::Behaviour> registered_;
};
