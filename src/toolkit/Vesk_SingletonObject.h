// A lighter single-instance base: a class-wide instance of T that only SetInstance fills.
#pragma once

#include "engine/core/Component.h"

template <class T>
class Vesk_SingletonObject : public engine::Behaviour {
public:
    // The stored T, or none.
    static T* instance() { return _instance.get(); }
    // Replaces any earlier one; nothing calls it for you.
    static void SetInstance(T* setI) { _instance = setI; }

private:
    static inline engine::Ref<T> _instance;
};
