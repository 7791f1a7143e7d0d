/*
 * Casts the registered component across to its gate side, so scene changes go through whichever
 * gate is registered.
 */
#include "play/SceneGate.h"

SceneGate* SceneGate::current() { return registered_ ? dynamic_cast<SceneGate*>(registered_.get()) : nullptr; }

void SceneGate::Load(const std::string& scene)
{
    if (SceneGate* gate = current())
        gate->LoadThrough(scene);
}

void SceneGate::Register(engine::Behaviour* owner) { registered_ = owner; }
