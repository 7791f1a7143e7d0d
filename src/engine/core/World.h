// The running scene's objects and the engine's side of their lifecycle: waking, enabling,
// the per-frame walks, timed sequences and deferred destruction.
#pragma once

#include "engine/core/Coroutine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;

class World {
public:
    static World& Get();

    // Top-level objects of the running scene, in order.
    std::vector<std::shared_ptr<GameObject>>& roots() { return roots_; }

    // While a scene is built, new objects wait; FinishBuild wakes and enables them.
    void BeginBuild() { building_ = true; }
    void FinishBuild();
    bool building() const { return building_; }

    // The frame's phases, in frame order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void ResumeTimedSequences();
    void RunLateUpdate();
    void RunGUI();
    void ResumeEndOfFrameSequences();
    void FlushDestroyed();
    void RunApplicationQuit();
    void RunApplicationPause(bool paused);

    // Every object that is not marked to survive goes, at once (a scene load).
    void UnloadScene();
    // Everything goes, survivors too (shutdown, tests).
    void Clear();

    // Used by GameObject and Behaviour.
    // The object tree, an object's active flag or a component list changed: the next walk
    // collects its components again, and what objects worked out from the tree is stale.
    void TreeChanged()
    {
        snapshot_.reset();
        ++treeVersion_;
    }
    static std::uint64_t treeVersion() { return treeVersion_; }
    void AddRoot(std::shared_ptr<GameObject> object);
    GameObject* AddPrefab(std::shared_ptr<GameObject> object);
    void OnBecameActive(GameObject* object);
    void OnBecameInactive(GameObject* object);
    void WakeAndEnable(Component* component);
    void QueueDestroy(Object* object);
    CoroutineHandle StartCoroutine(Behaviour* owner, Coroutine sequence);
    void StopCoroutine(CoroutineHandle handle);
    void StopCoroutinesOf(const Behaviour* owner);
    size_t runningCoroutines() const;

private:
    struct Running {
        CoroutineHandle id;
        Coroutine::Handle frame;
        const Behaviour* owner;
        bool active = true;  // false once stopped; the frame is destroyed when not running
        bool running = false;
    };

    // The components of the tree as it stands, depth first in sibling order (the order of
    // every walk), and the parts of that list each walk visits.
    struct Walk {
        std::vector<Component*> all, update, lateUpdate, fixedUpdate, gui;
        std::vector<Component*> waiting; // not started when the walk was made
    };
    template <class F>
    void ForEachLive(const std::vector<Component*> Walk::*list, F&& call);
    std::shared_ptr<Walk> Snapshot() const;
    void Resume(CoroutineWait::Kind kind);
    void Finish(Running& r);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void MarkDestroyed(GameObject* object);

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::shared_ptr<GameObject>> prefabs_;
    std::vector<std::weak_ptr<Object>> destroyQueue_;
    // The components every walk visits, kept while the tree stays as it is; a walk holds its
    // own reference, so a change during the walk leaves that walk's list alone.
    mutable std::shared_ptr<Walk> snapshot_;
    std::vector<Running> coroutines_;
    CoroutineHandle nextCoroutine_ = 1;
    bool building_ = false;
    static inline std::uint64_t treeVersion_ = 1;
};

} // namespace engine
