// Named on-screen buttons ("RotateLeft"), held while pressed; scripts may hold them too.
#pragma once

#include <string>

namespace engine {

class VirtualInput {
public:
    static bool GetButton(const std::string& name);
    static void SetButtonDown(const std::string& name);
    static void SetButtonUp(const std::string& name);
    static void Reset();
};

} // namespace engine
