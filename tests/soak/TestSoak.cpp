// A long run of the real game on a random but seeded stream of presses, drags, releases and
// button clicks; after every frame the line rules' invariants hold and memory stays flat. The
// run starts on a board, and goes to another whenever the presses have kept it off the
// boards for ten seconds (the map wants taps, which random presses seldom are).
#include "app/PlayDriver.h"
#include "content/Scenes.h"
#include "play/GameController.h"
#include "progress/GameCatalogue.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <set>

namespace {

using engine::Input;

// Resident memory in KiB.
long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// What must hold of the lines after every step of a press; empty when it does.
std::string BrokenInvariant(const GamingData& data)
{
    std::set<std::pair<int, int>> onSomeLine;
    int covered = 0;
    for (const auto& pair : data.targetPoints) {
        const auto& line = pair->lineLatticeCoords;
        if (line.empty())
            continue;
        const auto isToken = [&](const LatticeCoord& c) {
            return (pair->lattice01Coord && pair->lattice01Coord->Equal(c)) ||
                   (pair->lattice02Coord && pair->lattice02Coord->Equal(c));
        };
        if (!isToken(line.front()))
            return "a line of " + pair->item->itemName + " does not begin at its own token";
        for (size_t i = 0; i < line.size(); ++i) {
            const LatticeCoord& c = line[i];
            LatticePtr cell = data.latticeMatrix.GetLattice(c.x, c.y);
            if (!cell || cell->isNull)
                return "a line runs off the board or through a hole";
            if (i > 0 && std::abs(c.x - line[i - 1].x) + std::abs(c.y - line[i - 1].y) != 1)
                return "a line of " + pair->item->itemName + " jumps";
            if (!onSomeLine.insert({c.x, c.y}).second)
                return "a cell lies on two lines, or twice on one";
            if (cell->isItemPoint && cell->item() != pair->item)
                return "a line of " + pair->item->itemName + " holds another pair's token";
            if (!cell->isItemPoint)
                ++covered;
        }
    }
    if (covered != data.getCrystal())
        return "getCrystal is " + std::to_string(data.getCrystal()) + " but the lines cover " +
               std::to_string(covered) + " crystals";
    return {};
}

// Every interactable button on screen now, by object name.
std::vector<std::string> ButtonsOnScreen()
{
    std::vector<std::string> names;
    std::vector<engine::Canvas::Node> nodes;
    for (engine::Canvas* canvas : engine::Canvas::ordered()) {
        canvas->Layout(nodes);
        for (const auto& n : nodes)
            if (auto* b = n.object->GetComponent<engine::Button>(); b && b->IsInteractable())
                names.push_back(n.object->name());
    }
    return names;
}

long SoakFrames()
{
    if (const char* env = std::getenv("CRYSTAL_SOAK_FRAMES"))
        return std::atol(env);
    return 6000;
}

} // namespace

TEST(Soak, RandomPlayKeepsTheLineRulesAndMemoryFlat)
{
    engine::Engine::Reset();
    engine::Debug::set_quiet(true);
    engine::Resources::set_root(std::string(CRYSTAL_ASSET_DIR) + "/Resources");
    GameCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json",
                        std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json");
    engine::PlayerPrefs::OpenInMemory();
    engine::SdlBackend::Options options;
    options.headless = true;
    auto backend = engine::SdlBackend::Open(options);
    ASSERT_TRUE(backend);
    engine::Platform::Install(engine::OpenSdlPlatform(false));
    RegisterScenes();
    std::mt19937 random(7);
    auto playSomeLevel = [&] {
        const int count = GameCatalogue::levels()->levelCount();
        GameController::set_assetGameLevel(
            GameCatalogue::levels()->GetLevelByID(std::uniform_int_distribution<int>(0, count - 1)(random)));
        engine::SceneManager::LoadScene("Game");
    };
    playSomeLevel();
    engine::SceneManager::ApplyPendingLoad();
    engine::Random::InitState(7);
    const long frames = SoakFrames();
    long baseline = 0;
    long worst = 0;
    int gesture = 0;      // frames left in the current drag
    int cellX = 0, cellY = 0;
    long offBoard = 0, framesOnBoard = 0, framesWithLines = 0;
    for (long frame = 0; frame < frames; ++frame) {
        GameController* play = GameController::instance();
        const bool onBoard = play && play->gameLevel && play->gameStatus() == GameController::GameStatus::Gaming;
        offBoard = onBoard ? 0 : offBoard + 1;
        if (offBoard > 600 && gesture == 0) {
            playSomeLevel();
            offBoard = 0;
        }
        if (gesture > 0) {
            // Drag on: mostly to a neighbour, sometimes a jump or a diagonal.
            if (onBoard) {
                const int step = std::uniform_int_distribution<int>(0, 9)(random);
                const int dx[] = {1, -1, 0, 0, 1, -1, 2, 0, 0, 0};
                const int dy[] = {0, 0, 1, -1, 1, 1, 0, -2, 0, 0};
                cellX += dx[step];
                cellY += dy[step];
                if (auto at = PlayDriver::CellOnScreen(cellX, cellY))
                    Input::QueuePointer(--gesture == 0 ? Input::PointerAction::Up : Input::PointerAction::Move, *at);
            } else {
                Input::QueuePointer(Input::PointerAction::Up, {270, 480});
                gesture = 0;
            }
        } else if (std::uniform_int_distribution<int>(0, 5)(random) == 0) {
            const auto buttons = ButtonsOnScreen();
            const int pick = std::uniform_int_distribution<int>(0, 3)(random);
            if (onBoard && pick > 0) {
                const GameLevel& level = *play->gameLevel;
                cellX = std::uniform_int_distribution<int>(-1, level.xCount())(random);
                cellY = std::uniform_int_distribution<int>(-1, level.yCount())(random);
                if (auto at = PlayDriver::CellOnScreen(cellX, cellY)) {
                    Input::QueuePointer(Input::PointerAction::Down, *at);
                    gesture = std::uniform_int_distribution<int>(1, 20)(random);
                }
            } else if (!buttons.empty()) {
                const std::string& name =
                    buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random)];
                if (auto at = PlayDriver::ButtonOnScreen(name)) {
                    Input::QueuePointer(Input::PointerAction::Down, *at);
                    gesture = 1;
                    cellX = cellY = -100; // the release lands where the press was
                    Input::QueuePointer(Input::PointerAction::Up, *at);
                    gesture = 0;
                }
            } else {
                // A press anywhere on the screen: the map's icons, its scrolling, empty space.
                const float x = std::uniform_real_distribution<float>(0, 540)(random);
                const float y = std::uniform_real_distribution<float>(0, 960)(random);
                Input::QueuePointer(Input::PointerAction::Down, {x, y});
                Input::QueuePointer(Input::PointerAction::Up, {x + 5, y - 30});
            }
        }
        engine::Engine::Frame(*backend, frame == 0 ? 0.0 : 1.0 / 60.0);

        if (GameController* after = GameController::instance(); after && after->gameLevel) {
            const std::string broken = BrokenInvariant(after->gamingData());
            ASSERT_TRUE(broken.empty()) << "frame " << frame << ": " << broken;
            framesOnBoard += onBoard;
            for (const auto& pair : after->gamingData().targetPoints)
                if (pair && pair->lineLatticeCoords.size() > 1) {
                    ++framesWithLines;
                    break;
                }
        }
        if (frame == frames / 4)
            baseline = ResidentKiB();
        if (frame > frames / 4)
            worst = std::max(worst, ResidentKiB());
    }
    // The rules were put to the test: much of the run is on a board, with lines drawn.
    EXPECT_GT(framesOnBoard, frames / 4);
    EXPECT_GT(framesWithLines, frames / 8);
    // Memory stays flat once every scene has been seen: caches filled, pools grown. Under
    // AddressSanitizer freed memory is held in quarantine, so there its leak check speaks instead.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(worst - baseline, 16 * 1024) << "resident memory grew from " << baseline << " KiB to " << worst;
#else
    (void)worst, (void)baseline;
#endif
    engine::Engine::Reset();
    engine::Platform::Install({});
    engine::PlayerPrefs::Close();
}
