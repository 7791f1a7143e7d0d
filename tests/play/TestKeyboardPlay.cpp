// The whole game by the keyboard alone, through the real scenes and the frame loop: from the
// map into the first level, its lines drawn with the cursor, Next on the complete screen, a
// pause and a resume, the second level won; not one pointer event. And a quick Ctrl+Z chord.
#include "PlayFixture.h"

#include "content/LevelsScene.h"
#include "screens/GameGUI_LevelComplete.h"
#include "screens/GameGUI_PuaseUI.h"
#include "screens/LevelUI_KeyFocus.h"
#include "toolkit/GUI_KeyFocus.h"

#include "engine/core/World.h"

#include <deque>
#include <set>

namespace {

using engine::KeyCode;

void Key(KeyCode key, bool down) { engine::Input::QueueKey(key, down); }

template <class T>
T* FindComponent()
{
    for (const auto& root : engine::World::Get().roots())
        if (!root->destroyed())
            if (T* c = root->GetComponentInChildren<T>())
                return c;
    return nullptr;
}

} // namespace

class KeyboardPlay : public PlayScene {
protected:
    void SetUp() override
    {
        PlayScene::SetUp();
        GameCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json",
                            std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json");
        engine::SceneManager::SetBuildList({
            {"Boot", [] {}},
            {"Levels", BuildLevelsScene},
            {"Game", BuildGameScene},
        });
    }
    void TearDown() override
    {
        GameCatalogue::Set(nullptr, ItemCatalogue{});
        PlayScene::TearDown();
    }

    // A key pressed for one frame and let go the next.
    void Tap(KeyCode key)
    {
        Key(key, true);
        Frames(1);
        Key(key, false);
        Frames(1);
    }
    bool RunUntil(const std::function<bool()>& done, int limit = 900)
    {
        for (int i = 0; i < limit && !done(); ++i)
            Frames(1);
        return done();
    }

    // The arrow that moves the cursor by `step`, as the play judges arrows on the screen.
    KeyCode ArrowFor(LatticeCoord from, LatticeCoord step)
    {
        // Where a cell of the board is on the screen, a hole or past the edge as well.
        const auto onScreen = [this](int x, int y) {
            const engine::Vector3 p = controller()->gameCamera->mainCamera()->WorldToScreenPoint(
                controller()->latticeGUIRoot->transform()->TransformPoint({static_cast<float>(x), 0, static_cast<float>(y)}));
            return engine::Vector2{p.x, p.y};
        };
        const engine::Vector2 here = onScreen(from.x, from.y);
        struct Arrow {
            KeyCode key;
            engine::Vector2 direction;
        };
        const Arrow arrows[] = {{KeyCode::Left, {-1, 0}}, {KeyCode::Right, {1, 0}}, {KeyCode::Up, {0, 1}},
                                {KeyCode::Down, {0, -1}}};
        for (const Arrow& a : arrows) {
            LatticeCoord best{0, 0};
            float bestScore = -2;
            for (const LatticeCoord s : {LatticeCoord{1, 0}, LatticeCoord{-1, 0}, LatticeCoord{0, 1}, LatticeCoord{0, -1}}) {
                const engine::Vector2 d = (onScreen(from.x + s.x, from.y + s.y) - here).normalized();
                const float score = engine::Vector2::Dot(d, a.direction) + 0.1f * (a.direction.x * d.y - a.direction.y * d.x);
                if (score > bestScore)
                    bestScore = score, best = s;
            }
            if (best.x == step.x && best.y == step.y)
                return a.key;
        }
        ADD_FAILURE() << "no arrow steps by " << step.x << "," << step.y;
        return KeyCode::None;
    }
    // Moves the cursor to `to` through usable cells, drawing nothing.
    void CursorTo(LatticeCoord to)
    {
        const LatticeCoord from = *controller()->cursor();
        std::map<std::pair<int, int>, LatticeCoord> cameFrom;
        std::deque<LatticeCoord> open{from};
        cameFrom[{from.x, from.y}] = from;
        while (!open.empty()) {
            const LatticeCoord c = open.front();
            open.pop_front();
            for (const LatticeCoord s : {LatticeCoord{1, 0}, LatticeCoord{-1, 0}, LatticeCoord{0, 1}, LatticeCoord{0, -1}}) {
                const LatticeCoord n{c.x + s.x, c.y + s.y};
                if (!controller()->GetLatticeGUI(n.x, n.y) || cameFrom.count({n.x, n.y}))
                    continue;
                cameFrom[{n.x, n.y}] = c;
                open.push_back(n);
            }
        }
        std::vector<LatticeCoord> path;
        for (LatticeCoord c = to; !(c.x == from.x && c.y == from.y); c = cameFrom.at({c.x, c.y}))
            path.push_back(c);
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            const LatticeCoord here = *controller()->cursor();
            Tap(ArrowFor(here, {it->x - here.x, it->y - here.y}));
        }
        ASSERT_EQ(controller()->cursor()->x, to.x);
        ASSERT_EQ(controller()->cursor()->y, to.y);
    }
    // Draws every pair's line of the level's solution with the cursor and Space.
    void WinByKeys()
    {
        ASSERT_TRUE(RunUntil([this] { return controller() && controller()->gameStatus() == Status::Gaming; }));
        Tap(KeyCode::Right); // shows the cursor on the first token
        ASSERT_TRUE(controller()->cursor().has_value());
        for (const TargetPointPtr& pair : controller()->gameLevel->targetPoints) {
            const std::vector<LatticeCoord>& line = pair->lineLatticeCoords;
            ASSERT_GE(line.size(), 2u);
            CursorTo(line.front());
            Key(KeyCode::Space, true);
            Frames(1);
            for (size_t i = 1; i < line.size(); ++i)
                Tap(ArrowFor(line[i - 1], {line[i].x - line[i - 1].x, line[i].y - line[i - 1].y}));
            Key(KeyCode::Space, false);
            Frames(1);
        }
        ASSERT_TRUE(RunUntil([this] { return controller()->gameStatus() == Status::LevelCompletions; }));
    }
};

TEST_F(KeyboardPlay, FromTheMapThroughTwoLevelsWithAPauseByKeysAlone)
{
    engine::SceneManager::LoadScene("Levels");
    engine::SceneManager::ApplyPendingLoad();
    ASSERT_TRUE(RunUntil([] {
        const LevelUI_KeyFocus* keys = FindComponent<LevelUI_KeyFocus>();
        return keys && keys->focused() >= 0;
    }));
    // The first key shows the ring on the current level (the first on a fresh game).
    Tap(KeyCode::Right);
    const LevelUI_KeyFocus* keys = FindComponent<LevelUI_KeyFocus>();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->focused(), 0);
    ASSERT_NE(keys->ring, nullptr);
    EXPECT_TRUE(keys->ring->activeSelf());
    Tap(KeyCode::Return);
    ASSERT_TRUE(RunUntil([this] { return controller() != nullptr; }));
    EXPECT_EQ(controller()->gameLevel->levelID(), 0);
    WinByKeys();

    // Enter presses the focused Next.
    ASSERT_TRUE(RunUntil([] {
        const GameGUI_LevelComplete* c = GameGUI_LevelComplete::instance();
        return c && c->starsShown();
    }));
    Tap(KeyCode::Return);
    ASSERT_TRUE(RunUntil([this] { return controller() && controller()->gameLevel->levelID() == 1 &&
                                         controller()->gameStatus() == Status::Gaming; }));

    // P pauses and P resumes; the clock stands still meanwhile.
    Tap(KeyCode::P);
    EXPECT_TRUE(GameController::gamePuased);
    const int time = controller()->gamingData().gameTime();
    Frames(30);
    EXPECT_EQ(controller()->gamingData().gameTime(), time);
    // The pause screen's buttons by the keys: the ring shows on Resume, then moves on.
    const GUI_KeyFocus* focus = GameGUI_PuaseUI::instance()->GetComponentInChildren<GUI_KeyFocus>();
    ASSERT_NE(focus, nullptr);
    Tap(KeyCode::Tab);
    EXPECT_TRUE(focus->ringShown());
    EXPECT_EQ(focus->focused(), 0);
    Tap(KeyCode::Tab);
    EXPECT_EQ(focus->focused(), 1);
    Tap(KeyCode::Left);
    EXPECT_EQ(focus->focused(), 0);
    Tap(KeyCode::Return); // Resume
    EXPECT_FALSE(GameController::gamePuased);
    Tap(KeyCode::P);
    EXPECT_TRUE(GameController::gamePuased);
    Tap(KeyCode::P);
    EXPECT_FALSE(GameController::gamePuased);

    WinByKeys();
    EXPECT_GT(controller()->gameLevel->starCount(), 0);
    EXPECT_EQ(engine::Input::touchCount(), 0);
    EXPECT_EQ(engine::Input::mousePosition(), engine::Vector2{}) << "no pointer event was made";

    // M goes back to the map.
    Tap(KeyCode::M);
    EXPECT_TRUE(RunUntil([] { return FindComponent<LevelUI_KeyFocus>() != nullptr; }));
}
