// The base of components of which one object at a time is the registered one of its class,
// reached everywhere through the class-wide instance().
#pragma once

#include "engine/core/GameObject.h"

#include <typeinfo>

// T is the deriving class: class GameController : public Vesk_ComponentSingletonObject<GameController>.
template <class T>
class Vesk_ComponentSingletonObject : public engine::Behaviour {
public:
    // The registered component, or none; it never searches and never creates. A registered
    // component that is not a T is a programming error and throws std::bad_cast.
    static T* instance()
    {
        engine::Behaviour* registered = _instance.get();
        if (!registered)
            return nullptr;
        return &dynamic_cast<T&>(*registered);
    }

    // Replaces whatever was registered; the last to wake wins.
    static void SetInstance(engine::Behaviour* setI) { _instance = setI; }

    // Registers this object. A subclass with a waking step of its own calls SetInstance(this) there.
    void Awake() override { SetInstance(this); }

    // Switch the registered instance's object on and off (not the caller's, should they
    // differ); with none registered they do nothing.
    virtual void Show() { SetRegisteredActive(true); }
    virtual void Hide() { SetRegisteredActive(false); }

private:
    static void SetRegisteredActive(bool active)
    {
        if (engine::Behaviour* registered = _instance.get())
            registered->gameObject()->SetActive(active);
    }

    // One per closed type; reads as none once the registered object is destroyed.
    static inline engine::Ref<engine::Behaviour> _instance;
};
