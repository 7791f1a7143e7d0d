// The window mode where no display can be opened: one line saying so, no backend.
#include "engine/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Window, WithoutADisplayOpeningSaysSoInOneLine)
{
    // A video driver that does not exist stands for a machine without a display.
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    engine::SdlBackend::Options options;
    options.headless = false;
    std::string error;
    auto backend = engine::SdlBackend::Open(options, &error);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}
