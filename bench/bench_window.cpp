// Frames of the game's level map and of a 9 × 9 play with lines drawn, in a window drawn on
// the GPU, in a window drawn by the engine's rasterizer (as before the GPU), and offscreen,
// at 540 × 960 and 1080 × 1920. Counters: cpu_ms, the main thread's CPU time per frame from
// its start up to the present call (median); fps, frames a second of wall time; cores, the
// whole process's CPU time over wall time (Mesa's own threads draw the GPU's pixels here).
// Needs a display: `make bench` gives it a virtual X server with Mesa's OpenGL when there is none.
#include "content/Scenes.h"
#include "play/GameController.h"
#include "progress/GameCatalogue.h"
#include "progress/GameLevelManger.h"

#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/store/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

namespace {

enum Path { Gpu, WindowCpu, Offscreen };
enum Scene { Map, Play };
// The shipped catalogue's first 9 × 9 level.
int NineByNine()
{
    for (int id = 0; id < GameCatalogue::levels()->levelCount(); ++id)
        if (const auto level = GameCatalogue::levels()->GetLevelByID(id); level->xCount() == 9 && level->yCount() == 9)
            return id;
    return 0;
}

// One backend of each kind for the whole run, resized as each benchmark asks; they close
// before the engine's own statics go.
std::map<Path, std::unique_ptr<engine::SdlBackend>> backends;

engine::SdlBackend* BackendFor(Path path)
{
    auto& b = backends[path];
    if (!b) {
        engine::SdlBackend::Options options;
        options.headless = path == Offscreen;
        options.gpu = path == Gpu;
        options.vsync = false;
        b = engine::SdlBackend::Open(options);
        engine::Platform::Install(engine::OpenSdlPlatform(false));
    }
    return b.get();
}

void Frames(engine::SdlBackend& backend, int count)
{
    for (int i = 0; i < count; ++i) {
        engine::Engine::Frame(backend, 1.0 / 60.0);
        engine::SceneManager::ApplyPendingLoad();
    }
}

// Loads the scene, once for every benchmark of it in a row.
void Enter(Scene scene, engine::SdlBackend& backend)
{
    static int current = -1;
    if (current == scene)
        return;
    current = scene;
    engine::Engine::Reset();
    engine::Debug::set_quiet(true);
    engine::Resources::set_root(std::string(CRYSTAL_ASSET_DIR) + "/Resources");
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenInMemory();
    if (!GameCatalogue::levels())
        GameCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json",
                            std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json");
    RegisterScenes();
    if (scene == Map) {
        engine::SceneManager::LoadScene("Levels");
        engine::SceneManager::ApplyPendingLoad();
        Frames(backend, 240);
        return;
    }
    const auto level = GameCatalogue::levels()->GetLevelByID(NineByNine());
    GameController::set_assetGameLevel(level);
    engine::SceneManager::LoadScene("Game");
    engine::SceneManager::ApplyPendingLoad();
    GameController* play = nullptr;
    for (int f = 0; f < 600; ++f) {
        play = GameController::instance();
        if (play && play->gameStatus() == GameController::GameStatus::Gaming)
            break;
        Frames(backend, 1);
    }
    // Every line of its solution drawn but the last, as a player would have left them.
    for (int p = 0; p + 1 < level->targetPointCount(); ++p) {
        for (const LatticeCoord& c : level->targetPoints[static_cast<size_t>(p)]->lineLatticeCoords)
            play->SetClickLatticeGUI(play->GetLatticeGUI(c));
        play->SetClickLatticeGUI(nullptr);
        play->clickDownLattice = nullptr;
    }
    Frames(backend, 120);
}

void BM_Frame(benchmark::State& state)
{
    const auto scene = static_cast<Scene>(state.range(0));
    const auto path = static_cast<Path>(state.range(1));
    const int width = static_cast<int>(state.range(2)), height = static_cast<int>(state.range(3));
    engine::SdlBackend* backend = BackendFor(path);
    if (!backend) {
        state.SkipWithError("no display: run under a (virtual) X server");
        return;
    }
    if (path == Gpu && !backend->drawsOnGpu()) {
        state.SkipWithError("SDL has no accelerated renderer here");
        return;
    }
    backend->Resize(width, height);
    Enter(scene, *backend);
    Frames(*backend, 30); // the new size settles
    if (engine::Screen::width() != width || engine::Screen::height() != height) {
        state.SkipWithError("the window did not get its size (is the screen large enough?)");
        return;
    }
    std::vector<double> cpu;
    const std::clock_t processStart = std::clock();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::Engine::Frame(*backend, 1.0 / 60.0);
        cpu.push_back(backend->lastFrameCpuSeconds());
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double process = static_cast<double>(std::clock() - processStart) / CLOCKS_PER_SEC;
    std::nth_element(cpu.begin(), cpu.begin() + static_cast<long>(cpu.size() / 2), cpu.end());
    state.counters["cpu_ms"] = cpu[cpu.size() / 2] * 1000;
    state.counters["fps"] = static_cast<double>(cpu.size()) / wall;
    state.counters["cores"] = process / wall;
    state.SetLabel(path == Gpu ? backend->rendererName() : path == WindowCpu ? "rasterizer in a window" : "offscreen");
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"scene", "path", "w", "h"});
    for (const int scene : {Map, Play})
        for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
            for (const int path : {Gpu, WindowCpu, Offscreen})
                b->Args({scene, path, w, h});
}

} // namespace

BENCHMARK(BM_Frame)->Apply(Sizes)->Iterations(240)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Engine::Reset();
    engine::Platform::Install({});
    backends.clear();
    engine::PlayerPrefs::Close();
    return 0;
}
