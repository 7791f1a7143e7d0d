#include "engine/core/ResetRegistry.h"

#include <vector>

namespace engine {

namespace {

// Built on first use: entries register during static initialization, in any order.
std::vector<std::function<void()>>& Resets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}

} // namespace

ResetRegistry::Entry::Entry(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetRegistry::ResetAll()
{
    for (const std::function<void()>& reset : Resets())
        reset();
}

} // namespace engine
