// Start-up of the game: `crystal-link --headless --frames 1` from launch to exit, on a
// fresh data folder each time.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Forks and runs the real program once per iteration and waits for it to exit, so each timing also
// covers the fork, the exec and the removal of the previous run's data folder.
static void BM_StartUpOneFrame(benchmark::State& state)
{
    const std::string folder = (std::filesystem::temp_directory_path() / "crystal-bench-startup").string();
    for (auto _ : state) {
        std::filesystem::remove_all(folder);
        const pid_t child = fork();
        if (child == 0) {
            if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
                _exit(127);
            execl(CRYSTAL_LINK, CRYSTAL_LINK, "--headless", "--frames", "1", "--data-dir", folder.c_str(), nullptr);
            // Reached only when execl fails; _exit leaves without running the exit handlers or
            // flushing the stdio buffers copied from the benchmark process.
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("crystal-link failed");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUpOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

BENCHMARK_MAIN();
