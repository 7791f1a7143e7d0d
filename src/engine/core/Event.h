// Events with listeners called in order: listeners stored with the scene (copied with their
// object, pointing into the copy) and listeners added at run time (never copied).
#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    Event() = default;
    // A copy keeps the stored listeners (their targets remapped by the copy) and drops the
    // run-time ones, as a copied scene object would.
    Event(const Event& other) : stored_(other.stored_) {}
    Event& operator=(const Event& other)
    {
        stored_ = other.stored_;
        runtime_.clear();
        return *this;
    }

    // A listener stored with the scene: a method of a component, called while that
    // component exists.
    template <class T>
    void AddStoredListener(T* target, void (T::*method)(Args...))
    {
        stored_.push_back({Ref<Object>(target), [method](Object* o, Args... args) {
                               (static_cast<T*>(o)->*method)(args...);
                           }});
    }

    ListenerId AddListener(Listener listener)
    {
        runtime_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(ListenerId id)
    {
        std::erase_if(runtime_, [id](const auto& l) { return l.first == id; });
    }
    // Removes the run-time listeners; stored ones stay.
    void RemoveAllListeners() { runtime_.clear(); }

    size_t storedListenerCount() const { return stored_.size(); }
    size_t listenerCount() const { return runtime_.size(); }

    // Stored listeners first, then run-time ones, each in the order added. A listener may
    // add or remove listeners; the call list is taken when the event is raised.
    void Invoke(Args... args) const
    {
        const auto stored = stored_;
        for (const auto& s : stored)
            if (Object* target = s.target.get_object())
                s.call(target, args...);
        const auto runtime = runtime_;
        for (const auto& r : runtime)
            r.second(args...);
    }

private:
    struct Stored {
        Ref<Object> target;
        std::function<void(Object*, Args...)> call;
    };
    std::vector<Stored> stored_;
    std::vector<std::pair<ListenerId, Listener>> runtime_;
    ListenerId nextId_ = 1;
};

} // namespace engine
