// The level map's frame offscreen at 540 × 960 while the camera glides along the path: the
// shipped catalogue against one at the accepted size limit (14,084 levels), every level
// unlocked, so that every icon and decoration of the path is laid out.
#include "content/Scenes.h"
#include "progress/GameCatalogue.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/sdl/SdlBackend.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr int kBigCatalogue = 14084;
constexpr int kGroupSize = 100;

// The shipped catalogue, or one of `levels` copies of its first level in groups of a hundred.
std::string CatalogueFile(int levels)
{
    const std::string shipped = std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json";
    if (levels == 0)
        return shipped;
    nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(shipped));
    const nlohmann::json level = catalogue["groups"][0]["levels"][0];
    nlohmann::json groups = nlohmann::json::array();
    for (int made = 0; made < levels; made += kGroupSize) {
        nlohmann::json group{{"name", "Group " + std::to_string(groups.size() + 1)}, {"levels", nlohmann::json::array()}};
        for (int j = 0; j < kGroupSize && made + j < levels; ++j)
            group["levels"].push_back(level);
        groups.push_back(group);
    }
    catalogue["groups"] = groups;
    const std::string file = (std::filesystem::temp_directory_path() / "crystal-bench-map.json").string();
    std::ofstream(file) << catalogue.dump();
    return file;
}

void BM_MapFrame(benchmark::State& state)
{
    engine::Debug::set_quiet(true);
    engine::Engine::Reset();
    engine::Resources::set_root(std::string(CRYSTAL_ASSET_DIR) + "/Resources");
    GameCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json", CatalogueFile(static_cast<int>(state.range(0))));
    engine::PlayerPrefs::OpenInMemory();
    const auto levels = GameCatalogue::levels();
    for (int g = 0; g < levels->groupCount(); ++g)
        for (int j = 0; j < levels->GetGroup(g)->levelCount(); ++j)
            engine::PlayerPrefs::SetString("LevelUnlock:GroupID" + std::to_string(g) + "LevelID" + std::to_string(j),
                                           "True");

    engine::SdlBackend::Options options;
    options.headless = true;
    static std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::Open(options);
    RegisterScenes();
    engine::SceneManager::LoadScene("Levels");
    engine::SceneManager::ApplyPendingLoad();
    for (int f = 0; f < 240; ++f)
        engine::Engine::Frame(*backend, 1.0 / 60.0);

    float step = -0.25f;
    for (auto _ : state) {
        // The camera glides back along the path, as a player's drag moves it.
        engine::Transform* camera = engine::Camera::main()->transform();
        engine::Vector3 at = camera->position();
        at.z += step;
        camera->set_position(at);
        const auto start = std::chrono::steady_clock::now();
        engine::Engine::Frame(*backend, 1.0 / 60.0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["levels"] = static_cast<double>(levels->levelCount());
    engine::Engine::Reset();
    engine::PlayerPrefs::Close();
}

} // namespace

BENCHMARK(BM_MapFrame)->ArgName("big")->Arg(0)->Arg(kBigCatalogue)->Iterations(240)->Repetitions(3)
    ->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
