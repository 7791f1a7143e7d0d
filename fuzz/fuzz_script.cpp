// The input script parser on arbitrary bytes: refuse with a message or accept, never crash.
#include "app/InputScript.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = InputScript::Parse(text, "fuzz.txt", error);
    if (!script && error.empty())
        std::abort();
    if (script)
        for (size_t i = 1; i < script->events().size(); ++i)
            if (script->events()[i - 1].frame > script->events()[i].frame)
                std::abort();
    return 0;
}
