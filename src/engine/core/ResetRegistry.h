// The class-wide state that the rooms above the engine keep, each registered with the way back
// to its start: Engine::Reset runs them all, so a test starts from a fresh game whatever an
// earlier one left.
#pragma once

#include <functional>

namespace engine {

class ResetRegistry {
public:
    // Registers `reset` at static initialization: `const engine::ResetRegistry::Entry kReset{[] { … }};`
    struct Entry {
        explicit Entry(std::function<void()> reset);
    };
    // Every registered reset, in no promised order: each puts back only its own state.
    static void ResetAll();
};

} // namespace engine
