// The play on a 9 × 9 board with eight pairs: one step of a drag into a new cell, and a
// whole play frame offscreen at 540 × 960.
#include "content/GameScene.h"
#include "generator/PairPlacement.h"
#include "play/GameController.h"
#include "progress/GameCatalogue.h"
#include "progress/ItemCatalogue.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/store/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

// A running play of a generated 9 × 9 level with every stored line drawn but the last.
class Play {
public:
    Play()
    {
        engine::Debug::set_quiet(true);
        engine::Resources::set_root(std::string(CRYSTAL_ASSET_DIR) + "/Resources");
        engine::PlayerPrefs::OpenInMemory();
        items_ = ItemCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json");
        auto catalogue = std::make_shared<GameLevelManger>();
        catalogue->AddGroup();
        auto level = std::make_shared<GameLevel>();
        level->SetXYCount(9, 9);
        engine::RandomSequence random(9);
        const std::vector<ItemPtr> eight(items_.items().begin(), items_.items().begin() + 8);
        if (!AutoSetTargetPoint(*level, eight, 1000, random).covered || level->targetPointCount() != 8)
            std::abort();
        level->m_isUnlock = true;
        catalogue->groups[0]->levels.push_back(level);
        catalogue->LinkLevels();
        GameCatalogue::Set(catalogue, items_);
        level_ = level;

        engine::SdlBackend::Options options;
        options.headless = true;
        backend_ = engine::SdlBackend::Open(options);
        engine::Platform::Install(engine::OpenSdlPlatform(false));
        engine::SceneManager::SetBuildList({{"Boot", [] {}}, {"Levels", [] {}}, {"Game", BuildGameScene}});
        GameController::set_assetGameLevel(level);
        engine::SceneManager::LoadScene("Game");
        engine::SceneManager::ApplyPendingLoad();
        for (int f = 0; f < 600 && controller()->gameStatus() != GameController::GameStatus::Gaming; ++f)
            Frame();
        // Seven lines drawn as a player would have left them.
        for (int p = 0; p + 1 < level->targetPointCount(); ++p) {
            for (const LatticeCoord& c : level->targetPoints[static_cast<size_t>(p)]->lineLatticeCoords)
                controller()->SetClickLatticeGUI(controller()->GetLatticeGUI(c));
            Release();
        }
    }
    ~Play()
    {
        engine::Engine::Reset();
        engine::Platform::Install({});
        engine::PlayerPrefs::Close();
    }

    GameController* controller() const { return GameController::instance(); }
    const GameLevel& level() const { return *level_; }
    void Frame() { engine::Engine::Frame(*backend_, 1.0 / 60.0); }
    void Release()
    {
        controller()->SetClickLatticeGUI(nullptr);
        controller()->clickDownLattice = nullptr;
    }

private:
    ItemCatalogue items_;
    std::shared_ptr<GameLevel> level_;
    std::unique_ptr<engine::SdlBackend> backend_;
};

Play& ThePlay()
{
    static Play play;
    return play;
}

} // namespace

// A new cell entered during a drag: the highlight, the cut and append, the redraw of every
// line and cell mark, and the recount. The drag walks the last pair's line out and back,
// so every step enters a cell the previous one did not. As in the game frames pass between
// two steps (so link sounds end and their players are reused): one (a drag of 60 cells a
// second), or three (20 a second, a fast player's drag, with colder caches at each step).
// Only the step is timed.
static void BM_LineStep(benchmark::State& state)
{
    Play& play = ThePlay();
    const auto& line = play.level().targetPoints.back()->lineLatticeCoords;
    std::vector<Game_LatticeGUI*> walk;
    for (const LatticeCoord& c : line)
        walk.push_back(play.controller()->GetLatticeGUI(c));
    for (size_t i = walk.size() - 1; i-- > 1;)
        walk.push_back(walk[i]);
    play.controller()->SetClickLatticeGUI(walk.front()); // the press on the token
    size_t at = 1;
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        play.controller()->SetClickLatticeGUI(walk[at]);
        const auto stop = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        at = at + 1 < walk.size() ? at + 1 : 0;
        for (int f = 0; f < state.range(0); ++f)
            play.Frame();
    }
    play.Release();
    state.counters["lineCells"] = static_cast<double>(line.size());
    // The time is the steps' mean, which one step interrupted by the system can move by a
    // microsecond; the median step is what a player feels.
    std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2), micros.end());
    state.counters["step_median_us"] = micros[micros.size() / 2];
}
// A fixed count: each timed step costs whole untimed frames, so a count grown from the
// step's own time would make the run last minutes.
BENCHMARK(BM_LineStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1000)->Arg(1)->Arg(3);

// A whole frame of the play: per-frame steps, tweens, effects and the drawing at 540 × 960.
static void BM_PlayFrame(benchmark::State& state)
{
    Play& play = ThePlay();
    for (auto _ : state)
        play.Frame();
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
