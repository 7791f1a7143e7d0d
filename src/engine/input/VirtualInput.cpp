#include "engine/input/VirtualInput.h"

#include <map>

namespace engine {

namespace {
// How many presses hold each name (two controls may share one).
std::map<std::string, int>& Held()
{
    static std::map<std::string, int> held;
    return held;
}
} // namespace

bool VirtualInput::GetButton(const std::string& name)
{
    auto it = Held().find(name);
    return it != Held().end() && it->second > 0;
}

void VirtualInput::SetButtonDown(const std::string& name) { ++Held()[name]; }

void VirtualInput::SetButtonUp(const std::string& name)
{
    auto it = Held().find(name);
    if (it != Held().end() && --it->second <= 0)
        Held().erase(it);
}

void VirtualInput::Reset() { Held().clear(); }

} // namespace engine
