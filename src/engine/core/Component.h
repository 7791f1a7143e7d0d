// Components: the pieces of behaviour and data that live on scene objects.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class RenderTexture;

class Component : public Object {
public:
    Component() = default;
    // A copy belongs to no object until it is added to one, and has not woken yet.
    Component(const Component& other) : Object(other) {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;

    // Lifecycle events; the engine calls them at fixed moments of the frame.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The page was hidden (or the window minimised), true, or shown again, false.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Immediate-mode drawing after the scene and the UI.
    virtual void OnGUI() {}
    // A press that began on this object's collider was released over it.
    virtual void OnMouseUpAsButton() {}

    // Whether the engine calls the per-frame events; plain components are always on.
    virtual bool isActiveAndEnabled() const;

    // The per-frame events a kind of component has of its own: the frame's walks visit only
    // the components that have theirs.
    enum Hook : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kGUI = 8, kEveryHook = 15 };
    template <class T>
    static constexpr std::uint8_t HooksOf()
    {
        using Plain = void (Component::*)();
        return (std::is_same_v<decltype(&T::Update), Plain> ? 0 : kUpdate) |
               (std::is_same_v<decltype(&T::LateUpdate), Plain> ? 0 : kLateUpdate) |
               (std::is_same_v<decltype(&T::FixedUpdate), Plain> ? 0 : kFixedUpdate) |
               (std::is_same_v<decltype(&T::OnGUI), Plain> ? 0 : kGUI);
    }
    bool has(Hook hook) const { return (hooks_ & hook) != 0; }

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    friend GameObject* Instantiate(const GameObject* original, GameObject* parent);
    using Cloner = std::shared_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    std::uint8_t hooks_ = kEveryHook;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false; // OnEnable delivered and OnDisable still owed
};

// A component that can be switched on and off and can run timed sequences.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool isActiveAndEnabled() const override;

    // Runs `sequence` at once up to its first wait; it then resumes from the frame loop
    // and ends when it returns, when it is stopped, or when this object is deactivated
    // or destroyed.
    CoroutineHandle StartCoroutine(Coroutine sequence);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

private:
    bool enabled_ = true;
};

} // namespace engine
