// The game: runs the scenes in a window, or offscreen on a fixed clock.
#include "engine/Engine.h"

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv)
{
    CLI::App app{"Crystal Link: join each pair of tokens with a line and cover every crystal."};
    app.set_version_flag("--version", std::string("crystal-link ") + CRYSTAL_VERSION);
    bool headless = false;
    long frames = -1;
    app.add_flag("--headless", headless, "Run offscreen on a fixed 1/60 s clock");
    app.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    if (!headless) {
        std::fprintf(stderr, "crystal-link: the window comes with the platform layer; use --headless\n");
        return 1;
    }
    engine::Backend backend;
    engine::LoopOptions options;
    options.maxFrames = frames < 0 ? 600 : frames;
    const long ran = engine::Engine::Run(backend, options);
    std::printf("crystal-link: ran %ld frames offscreen (%.2f s of game time)\n", ran, ran / 60.0);
    return 0;
}
