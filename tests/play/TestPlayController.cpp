// The play controller in the real scene: loading the board view by view, placing it and the
// camera, the star times, the win test on release with its hint marks, the settlement, and
// the link sounds.
#include "PlayFixture.h"

#include "screens/GUI_LoadingUI.h"

#include "engine/core/RenderSettings.h"
#include "engine/core/World.h"

#include <optional>
#include <utility>

namespace {

// A root that doesn't exist counts as -1, apart from 0 for one that stands empty. A frame without
// either root then sums to -2, and the loading test drops it like an empty board.
int ChildCount(const engine::Ref<engine::GameObject>& root) { return root ? root->childCount() : -1; }

// Compares each component on its own with an absolute tolerance. A failure is reported at a line
// in this helper, so callers that loop over cases rely on SCOPED_TRACE to tell which case it was.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

TEST_F(PlayScene, LoadsOneCellViewPerFrameThenOneTokenViewPerFrame)
{
    // Rows are written top first, so the last string is y=0. This 3x3 board has its hole at (1,1),
    // which leaves 8 cells, 4 of them with tokens.
    auto manager = Catalogue({{
        "A.B",
        ".#.",
        "A.B",
    }});
    // Opened without running to Gaming, so that the status listener and the render hook below are
    // in place before the loading states pass.
    Open(manager->groups[0]->levels[0]);
    std::vector<Status> statuses;
    controller()->onGameStatusChange.AddListener([&](Status s) { statuses.push_back(s); });
    // What each drawn frame shows: (cell views, token views).
    std::vector<std::pair<int, int>> shown;
    // Samples both child counts on each rendered frame. The controller is looked up anew in each
    // call, while the pairs gather in the local `shown`.
    static_cast<ShowingBackend&>(*backend).onRender = [&] {
        shown.emplace_back(ChildCount(controller()->latticeGUIRoot), ChildCount(controller()->itemGUIRoot));
    };
    ASSERT_TRUE(RunUntil(Status::WaitStart));

    // Drop the frames before the first view and after the last: in between, one view a frame.
    std::vector<std::pair<int, int>> growing;
    // Equal neighbours are folded into one, so this list proves the order of growth but not its
    // pace; the frame count further down proves that.
    for (const auto& s : shown)
        if (s.first + s.second > 0 && (growing.empty() || s != growing.back()))
            growing.push_back(s);
    std::vector<std::pair<int, int>> expected;
    // Gives (1,0) to (8,0), then (8,1) to (8,4): 12 pairs, with no token before the last cell
    // stands.
    for (int cells = 1; cells <= 8; ++cells)
        expected.emplace_back(cells, 0);
    for (int tokens = 1; tokens <= 4; ++tokens)
        expected.emplace_back(8, tokens);
    EXPECT_EQ(growing, expected);
    size_t firstView = 0;
    while (shown[firstView].first == 0)
        ++firstView;
    // From the first frame with a cell on, exactly 12 frames may have been drawn. A frame that
    // repeated a pair was folded away above, but it raises this count and fails here.
    EXPECT_EQ(shown.size() - firstView, expected.size()) << "a frame without a new view while loading";

    // Column by column, bottom to top; the hole has no view.
    std::vector<std::string> names;
    // The order of the children is the order in which the views were added, so the names show x as
    // the outer loop and y as the inner one.
    for (int i = 0; i < controller()->latticeGUIRoot->childCount(); ++i)
        names.push_back(controller()->latticeGUIRoot->GetChild(i)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"LatticeGUI(0_0)", "LatticeGUI(0_1)", "LatticeGUI(0_2)",
                                               "LatticeGUI(1_0)", "LatticeGUI(1_2)", "LatticeGUI(2_0)",
                                               "LatticeGUI(2_1)", "LatticeGUI(2_2)"}));
    // A hole and a coordinate past the edge give the same answer, null, so callers test the
    // pointer and need no bounds check of their own.
    EXPECT_EQ(controller()->GetLatticeGUI(1, 1), nullptr);
    EXPECT_EQ(controller()->GetLatticeGUI(3, 0), nullptr);
    ASSERT_NE(controller()->GetLatticeGUI(2, 1), nullptr);
    EXPECT_EQ(controller()->GetLatticeGUI(2, 1)->gameObject()->name(), "LatticeGUI(2_1)");
    // Each token stands on its cell and the cell knows it; the cell views hold their own cells.
    ASSERT_EQ(controller()->itemGUIs.size(), 4u);
    // Column 0 has A at its bottom and top, the first item of the catalogue. The view's cell must
    // be neither the level's nor the tally's, which keeps three separate states per cell.
    for (int y : {0, 2}) {
        Game_LatticeGUI* cell = controller()->GetLatticeGUI(0, y);
        ASSERT_NE(cell->itemGUI(), nullptr);
        EXPECT_EQ(cell->itemGUI()->item(), items.items()[0]);
        EXPECT_EQ(cell->itemGUI()->transform()->position(), cell->transform()->position());
        EXPECT_NE(cell->lattice(), manager->groups[0]->levels[0]->GetLattice(0, y));
        EXPECT_NE(cell->lattice(), controller()->gamingData().latticeMatrix.GetLattice(0, y));
    }
    EXPECT_EQ(controller()->GetLatticeGUI(1, 0)->itemGUI(), nullptr);

    // Play waits for the curtain.
    EXPECT_FALSE(GUI_LoadingUI::instance()->isHide());
    ASSERT_TRUE(RunUntil(Status::Gaming));
    EXPECT_TRUE(GUI_LoadingUI::instance()->isHide());
    // The listener was added after the scene opened, so the list holds each change from LoadGround
    // on, once and in this order.
    EXPECT_EQ(statuses,
              (std::vector<Status>{Status::LoadGround, Status::LoadItem, Status::WaitStart, Status::Gaming}));
}

TEST_F(PlayScene, PlacesTheBoardAndSetsTheStarTimesFromTheLevel)
{
    // The roots sit at minus half the span between the first and last cell, which centres the
    // board: 5x6 gives x = -(5-1)/2 = -2 and z = -(6-1)/2 = -2.5. The level numbers stand on both
    // sides of each step in the star times: 29 and 30, 99 and 100, 499 and 500.
    struct Case {
        int width, height, levelID;
        engine::Vector3 roots;
        int star3Time, star2Time;
    } cases[] = {
        {5, 6, 0, {-2, -4, -2.5f}, 3000, 6000},   {1, 1, 29, {0, -4, 0}, 3000, 6000},
        {2, 3, 30, {-0.5f, -4, -1}, 2000, 4500},  {2, 2, 99, {-0.5f, -4, -0.5f}, 2000, 4500},
        {2, 2, 100, {-0.5f, -4, -0.5f}, 1200, 4000}, {2, 2, 499, {-0.5f, -4, -0.5f}, 1200, 4000},
        {2, 2, 500, {-0.5f, -4, -0.5f}, 1000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " level " + std::to_string(c.levelID));
        auto level = MakeLevel(Board(static_cast<size_t>(c.height), std::string(static_cast<size_t>(c.width), '.')));
        // Set before the scene opens, because the star times checked below are chosen from this
        // number.
        level->set_levelID(c.levelID);
        Open(level);
        Frames(1);
        // Cells, tokens and lines hang under three roots but use the same board coordinates. If
        // one root were placed differently, its views would be shifted against the others.
        for (const auto* root : {&controller()->latticeGUIRoot, &controller()->itemGUIRoot, &controller()->lineRoot})
            ExpectNear((*root)->transform()->position(), c.roots);
        EXPECT_EQ(GameController::star3Time, c.star3Time);
        EXPECT_EQ(GameController::star2Time, c.star2Time);
    }
}

TEST_F(PlayScene, TheDecorationsFloatAtOnePlaceBesideTheBoardsFarEdgesOnEveryBoardSize)
{
    // From each decoration crystal to the middle of the board's far edge beside it (the top
    // row, the last column), as the first board shows it.
    std::optional<engine::Vector3> leftFromCorner, rightFromCorner;
    for (const auto& [width, height] : {std::pair{5, 5}, {2, 3}, {9, 10}, {12, 4}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Open(MakeLevel(Board(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'))));
        Frames(1);
        // Looks for the decoration among the world's root objects and takes its "Face" child. A
        // missing one is recorded as a failure, and the zero vector merely lets the loop go on.
        const auto face = [](const char* decoration) {
            for (const auto& root : engine::World::Get().roots())
                if (root->name() == decoration)
                    if (const engine::GameObject* f = root->Find("Face"))
                        return f->transform()->position();
            ADD_FAILURE() << "no " << decoration;
            return engine::Vector3{};
        };
        // Takes fractions, since the middle of an edge can lie between two cells. On the 2x3 board
        // the last indices are 1 and 2, so the far edges are measured from (0.5, 2) and (1, 1).
        const auto cell = [&](float x, float y) { return controller()->latticeGUIRoot->transform()->TransformPoint({x, 0, y}); };
        const float lastX = static_cast<float>(width - 1), lastY = static_cast<float>(height - 1);
        const engine::Vector3 left = face("LeftUpDecoration") - cell(lastX / 2, lastY);
        const engine::Vector3 right = face("RightUpDecoration") - cell(lastX, lastY / 2);
        // The 5x5 board sets the reference and so matches itself; the comparison tells something
        // from the second size on.
        if (!leftFromCorner) {
            leftFromCorner = left;
            rightFromCorner = right;
        }
        ExpectNear(left, *leftFromCorner);
        ExpectNear(right, *rightFromCorner);
    }
}

TEST_F(PlayScene, TheCameraFramesTheBoardInTheFreeBandFromAboveOrFromACorner)
{
    // `size` is read for the 2D cases alone; the 3D rows fill it with 0. The 3D boards are wide,
    // square and deep, so that either the width or the height of the band can be the limit.
    struct Case {
        int width, depth;
        bool is3D;
        float size; // of the 2D view, by the width alone
    } cases[] = {
        {6, 3, true, 0}, {9, 9, true, 0}, {5, 11, true, 0}, {5, 3, false, 3}, {8, 3, false, 5.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.depth) + (c.is3D ? " 3D" : " 2D"));
        Open(MakeLevel(Board(static_cast<size_t>(c.depth), std::string(static_cast<size_t>(c.width), '.'))));
        Game_Camera* view = Game_Camera::instance();
        // Switched between opening the scene and running its first frame, so that this frame
        // already places the camera for the chosen view.
        view->is3D = c.is3D;
        Frames(1);
        engine::Camera* camera = controller()->gameCamera->mainCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->orthographic(), !c.is3D);
        EXPECT_EQ(engine::RenderSettings::fog(), c.is3D);
        if (!c.is3D) {
            EXPECT_NEAR(camera->orthographicSize(), c.size, 1e-4f);
            ExpectNear(camera->transform()->position(), {0, 5, 0});
            ExpectNear(camera->transform()->localEulerAngles(), {90, 0, 0});
            continue;
        }
        // From the corner, as near as the free band allows: the whole board inside it, and
        // filling its width or its height.
        ExpectNear(camera->transform()->localEulerAngles(), {60, 45, 0});
        // The viewport runs from 0 to 1, so starting the minima at 2 and the maxima at -2 lets the
        // first corner on the screen replace all four.
        float minX = 2, maxX = -2, minY = 2, maxY = -2;
        // Half the full board, edges of the outer cells included: for 6x3 the corners lie at 3 and
        // 1.5, while the outer cell centres lie at 2.5 and 1. With the camera turned 45 degrees,
        // the extremes come from different corners, so all four are projected.
        const float hx = static_cast<float>(c.width) * 0.5f, hz = static_cast<float>(c.depth) * 0.5f;
        for (const engine::Vector3 corner : {engine::Vector3{-hx, -4, -hz}, engine::Vector3{hx, -4, -hz},
                                             engine::Vector3{-hx, -4, hz}, engine::Vector3{hx, -4, hz}}) {
            const engine::Vector3 v = camera->WorldToViewportPoint(corner);
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x), minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        }
        const engine::Rect band = view->FreeBand();
        EXPECT_GE(minX, band.xMin() - 1e-3f);
        EXPECT_LE(maxX, band.xMax() + 1e-3f);
        EXPECT_GE(minY, band.yMin() - 1e-3f);
        EXPECT_LE(maxY, band.yMax() + 1e-3f);
        // Fitting inside the band alone would also hold for a camera much too far away. Filling 99
        // percent of one direction rules that out; the other may stay loose, as the board's shape
        // differs from the band's.
        EXPECT_TRUE(maxX - minX > band.width * 0.99f || maxY - minY > band.height * 0.99f);
        // The fog fades the world from 7 to 11 units below the camera.
        const float height = camera->transform()->position().y;
        EXPECT_EQ(engine::RenderSettings::fogMode(), engine::FogMode::Linear);
        // Both distances move with the camera's height, which depends on the board: a camera at
        // height 10 gives 17 and 21.
        EXPECT_NEAR(engine::RenderSettings::fogStartDistance(), height + 7, 1e-3f);
        EXPECT_NEAR(engine::RenderSettings::fogEndDistance(), height + 11, 1e-3f);
        // Ground tiles only in 3D.
        Frames(3);
        // Views are built one per frame, starting with (0,0), so a few frames are enough for this
        // cell without waiting for the whole board.
        Game_LatticeGUI* cell = controller()->GetLatticeGUI(0, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->groundRender->gameObject()->activeSelf());
    }
}

TEST_F(PlayScene, AReleaseWinsOnlyWithEveryPairJoinedAndEveryCrystalCollected)
{
    // A win needs two things, and the first two rows each leave out one. In the first, the line
    // along y=1 joins A but leaves the three crystals of y=0, which get the marks. In the second,
    // each cell holds a token, so no crystal is left, yet B is open. The last row meets both
    // conditions but has no U, so play goes on.
    struct Case {
        const char* what;
        Board board;
        const char* script;
        bool won;
        std::vector<LatticeCoord> hints;
    } cases[] = {
        {"all joined, crystals left: hint marks on the uncovered cells",
         {"A.A", "..."}, "P0,1 M1,1 M2,1 U", false, {{0, 0}, {1, 0}, {2, 0}}},
        {"all crystals, a pair open: no win, no hints", {"AB", "AB"}, "P0,0 M0,1 U", false, {}},
        {"everything joined and collected", {"A.A", "B.B"}, "P0,1 M1,1 M2,1 U P0,0 M1,0 M2,0 U", true, {}},
        {"a win is only judged on the release", {"A.A"}, "P0,0 M1,0 M2,0", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartPlay(MakeLevel(c.board));
        Script(c.script);
        // Read straight after the script: GameOver lasts until the next frame, which moves on to
        // the settlement.
        EXPECT_EQ(controller()->gameStatus(), c.won ? Status::GameOver : Status::Gaming);
        std::vector<LatticeCoord> hints;
        // Covers the largest board of the table; on smaller ones the null views are skipped.
        // Walking x before y sets the order in which a case must list its hints.
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y)
                if (Game_LatticeGUI* cell = controller()->GetLatticeGUI(x, y))
                    if (cell->exclamationIcon->activeSelf())
                        hints.emplace_back(x, y);
        EXPECT_EQ(hints, c.hints);
        if (!c.hints.empty()) {
            // The next press hides them.
            Script("P1,0");
            EXPECT_FALSE(controller()->GetLatticeGUI(0, 0)->exclamationIcon->activeSelf());
        }
    }
}

TEST_F(PlayScene, APressHighlightsItsCellAndLightsThePairUntilTheRelease)
{
    // With y=0 in the last string, A stands at (0,1) and (0,3), B at (2,0) and (2,1).
    StartPlay(MakeLevel({
        "A..",
        "...",
        "A.B",
        "..B",
    }));
    Game_LatticeGUI* a0 = controller()->GetLatticeGUI(0, 1);
    Game_LatticeGUI* a1 = controller()->GetLatticeGUI(0, 3);
    Game_LatticeGUI* b0 = controller()->GetLatticeGUI(2, 0);
    const auto glows = [](Game_LatticeGUI* cell) { return cell->completeEffect->gameObject()->activeSelf(); };
    const auto lit = [](Game_LatticeGUI* cell) { return cell->clickBackground->activeSelf(); };

    Script("P1,1");
    // Mid-line press on a cell no line covers: nothing lights but the highlight.
    EXPECT_TRUE(lit(controller()->GetLatticeGUI(1, 1)));
    EXPECT_FALSE(glows(a0) || glows(a1) || glows(b0));
    // The U ends the press on the empty cell before A's line begins. The highlight follows the
    // pointer, so (1,2) is lit at the end and (1,1) no longer is.
    Script("U P0,1 M1,1 M1,2");
    EXPECT_TRUE(glows(a0) && glows(a1));
    EXPECT_FALSE(glows(b0));
    EXPECT_EQ(a0->completeEffect->color(), items.items()[0]->itemColor);
    EXPECT_TRUE(lit(controller()->GetLatticeGUI(1, 2)));
    EXPECT_FALSE(lit(controller()->GetLatticeGUI(1, 1)));
    // The cells of the line take its colour and give up their crystals.
    Game_LatticeGUI* m = controller()->GetLatticeGUI(1, 1);
    EXPECT_FALSE(m->crystal->activeSelf());
    EXPECT_EQ(m->pointSprite->color(), items.items()[0]->itemColor);

    Script("U");
    EXPECT_FALSE(glows(a0) || glows(a1));
    EXPECT_EQ(a0->completeEffect->color(), items.items()[0]->itemColor) << "the glow keeps its tint";
    EXPECT_FALSE(lit(controller()->GetLatticeGUI(1, 2)));
    // The release has to clear both the pressed cell and the touched one, so that no state of the
    // finished press is left for the next.
    EXPECT_EQ(controller()->clickDownLattice, nullptr);
    EXPECT_EQ(controller()->curTouchLatticeGUI, nullptr);

    // Drawing B over the line gives the cut cells their crystals and white dots back.
    Script("P2,0 M1,0 M1,1 U");
    // B's line enters (1,1) and cuts A's there. (1,2) lay beyond the cut, so it is uncovered
    // again, while (1,1) passes straight from A's colour to B's.
    EXPECT_TRUE(controller()->GetLatticeGUI(1, 2)->crystal->activeSelf());
    EXPECT_EQ(controller()->GetLatticeGUI(1, 2)->pointSprite->color(), engine::Color::white());
    EXPECT_EQ(m->pointSprite->color(), items.items()[1]->itemColor);
    // Counts the two crystals under B's line, (1,0) and (1,1); the one A had collected at (1,2) is
    // no longer in the tally.
    EXPECT_EQ(controller()->gamingData().getCrystal(), 2);
}

TEST_F(PlayScene, AfterEveryStepAndUndoEachCellShowsTheLineOverIt)
{
    // The dot takes the colour of the line over the cell (white under none), the crystal
    // shows until a line covers it; a step touches only the cells its lines cover.
    const auto brokenMark = [this]() -> std::string {
        // Works the expected look out afresh from the tally's lines for the whole board, so a cell
        // that a step forgot to redraw shows up wherever it is. Returns the first mismatch as
        // text, or an empty string when all agree.
        const GamingData& data = controller()->gamingData();
        for (int x = 0; x < data.latticeMatrix.xCount(); ++x)
            for (int y = 0; y < data.latticeMatrix.yCount(); ++y) {
                Game_LatticeGUI* view = controller()->GetLatticeGUI(x, y);
                if (!view)
                    continue;
                const TargetPointInfo* over = nullptr;
                for (const TargetPointPtr& pair : data.targetPoints)
                    if (pair->ContainsCoord({x, y}))
                        over = pair.get();
                const std::string at = " at " + std::to_string(x) + "," + std::to_string(y);
                if (view->pointSprite->color() != (over ? over->item->itemColor : engine::Color::white()))
                    return "the dot's colour" + at;
                // Equality is the fault here: a covered cell still showing its crystal, or an
                // uncovered one without it. Token cells are left out of this check.
                if (!view->isItemPoint() && view->crystal->activeSelf() == (over != nullptr))
                    return "the crystal" + at;
            }
        return {};
    };
    const Board board = {
        "A..B",
        "....",
        "...#",
        "A..B",
    };
    // In the second case, A's line runs (0,0), (0,1), (1,1), (2,1), (2,2). B then comes through
    // (2,1) and leaves A with its first three cells. The press on (1,1), now A's end, carries the
    // line on to (0,3).
    const struct Case {
        const char* what;
        const char* script;
    } cases[] = {
        {"out and back to the token", "P0,0 M1,0 M2,0 M2,1 M1,1 M2,1 M2,0 M1,0 M0,0 U"},
        {"a line cut by another and its pair taken up again mid-line",
         "P0,0 M0,1 M1,1 M2,1 M2,2 U P3,0 M2,0 M2,1 M2,2 M3,2 U P1,1 M1,2 M1,3 M0,3 U"},
        {"a complete line walked back over", "P0,0 M0,1 M0,2 M0,3 M1,3 M0,3 M0,2 U"},
        {"a press on a token restarts its line", "P3,3 M3,2 M2,2 U P3,3 M2,3 U"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartPlay(MakeLevel(board));
        // Each word is played on its own, so the check runs after each single event and a failure
        // names the word that broke the view.
        std::istringstream words(c.script);
        int changes = 0;
        for (std::string word; words >> word;) {
            Script(word);
            changes += word == "U";
            ASSERT_EQ(brokenMark(), "") << "after " << word;
        }
        // One undo for each release counted above, newest first, with the same check after each.
        // The second case has three releases and so takes three undos.
        for (; changes > 0; --changes) {
            controller()->Undo();
            ASSERT_EQ(brokenMark(), "") << "after an undo";
        }
        // A step after the undos redraws from the lines the undos left.
        Script("P0,0 M1,0 U");
        ASSERT_EQ(brokenMark(), "");
    }
}

TEST_F(PlayScene, LinkSoundsWalkBackAndForthAndStartOverOnEveryPress)
{
    const Board snake = {
        "A...",
        "....",
        "....",
        "A...",
    };
    // The clip number climbs to the last, turns without repeating it and walks down. Eight sounds
    // on six clips give 1 2 3 4 5 6 5 4, and the next press starts at 1 again. With two clips the
    // walk simply alternates.
    struct Case {
        const char* what;
        std::vector<int> clips; // numbers of the Link_ clips the scene gives
        const char* script;
        std::vector<std::string> heard;
    } cases[] = {
        {"six clips", {1, 2, 3, 4, 5, 6}, "P0,0 M1,0 M2,0 M3,0 M3,1 M2,1 M1,1 M0,1 U P0,0 M1,0 U",
         {"Link_01", "Link_02", "Link_03", "Link_04", "Link_05", "Link_06", "Link_05", "Link_04", "Link_01",
          "Link_02"}},
        {"two clips", {1, 2}, "P0,0 M1,0 M2,0 M3,0 U", {"Link_01", "Link_02", "Link_01", "Link_02"}},
        {"a cut alone is silent", {1, 2, 3}, "P0,0 M1,0 M2,0 M1,0 U", {"Link_01", "Link_02", "Link_03", "Link_02"}},
        {"one clip always plays", {3}, "P0,0 M1,0 M2,0 U P0,0 U", {"Link_03", "Link_03", "Link_03", "Link_03"}},
        {"no clips play nothing", {}, "P0,0 M1,0 M2,0 U", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(MakeLevel(snake));
        // A reference, so clearing and refilling it changes the controller's own list. This
        // happens while the board is still loading, ahead of the first press.
        auto& clips = controller()->gameAudioSetting.linkAudio;
        clips.clear();
        for (int n : c.clips)
            clips.push_back(engine::Resources::Load<engine::AudioClip>("Sound/Link_0" + std::to_string(n)));
        ASSERT_TRUE(RunUntil(Status::Gaming));
        // Drops whatever was heard while loading, so that the list holds just what the script
        // causes.
        sounds.clear();
        Script(c.script);
        EXPECT_EQ(sounds, c.heard);
    }
}

TEST_F(PlayScene, TheWinningReleaseSettlesThePlay)
{
    // The first level is won by one line through its single crystal. The second is there to be
    // unlocked by that win.
    auto manager = Catalogue({{"A.A"}, {"A.A", "B.B"}});
    std::shared_ptr<GameLevel> level = manager->groups[0]->levels[0];
    StartPlay(level);
    std::vector<Status> statuses;
    controller()->onGameStatusChange.AddListener([&](Status s) { statuses.push_back(s); });
    // 90 frames at 60 a second are 1.5 s, or 150 hundredths, the lower bound set for the clock
    // below.
    Frames(90);
    Script("P0,0 M1,0 M2,0 U");
    const int timeAtRelease = controller()->gamingData().gameTime();
    EXPECT_EQ(controller()->gameStatus(), Status::GameOver);
    Frames(1);
    EXPECT_EQ(controller()->gameStatus(), Status::GameSettlement);
    // The settlement takes two frames: the first changes the status with the stars still at 0, the
    // second judges and stores them. A check one frame earlier would find no stars.
    EXPECT_EQ(controller()->gamingData().starCount(), 0);
    Frames(1);
    // The stars are judged on the time of the winning release, and stored at once with the
    // next level's unlock: the sequence that follows is only shown.
    EXPECT_GE(timeAtRelease, 150);
    EXPECT_EQ(controller()->gamingData().gameTime(), timeAtRelease);
    EXPECT_EQ(controller()->gamingData().starCount(), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(level->starKey()), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetString(manager->groups[0]->levels[1]->unlockKey()), "True");

    // 0.4 s: the lines go and the board moves away; 1 s later the star and its sound.
    Frames(24);
    // 24 frames make the 0.4 s. The 61 that follow are 1 s and one frame to spare, and the sounds
    // are cleared in between so that the star's is heard alone.
    EXPECT_FALSE(controller()->lineRoot->activeSelf());
    sounds.clear();
    Frames(61);
    EXPECT_EQ(sounds, std::vector<std::string>{"Star"});
    Frames(48);
    EXPECT_EQ(controller()->gameStatus(), Status::LevelCompletions);
    EXPECT_EQ(statuses, (std::vector<Status>{Status::GameOver, Status::GameSettlement, Status::LevelCompletions}));
    // The star effect follows the board container.
    EXPECT_EQ(controller()->overStar->transform()->position(), controller()->itemUI->transform()->position());
    // Guards the comparison above: two objects that had both stayed at the origin would be equal
    // as well.
    EXPECT_NE(controller()->itemUI->transform()->position(), engine::Vector3::zero());
}

TEST_F(PlayScene, WithoutAChosenLevelTheSceneGoesBackToTheMap)
{
    Open(nullptr);
    ASSERT_NE(controller(), nullptr);
    EXPECT_EQ(controller()->gameLevel, nullptr);
    Frames(3);
    // "Game" is the load made by opening the scene, "Levels" the one the controller asks for when
    // it finds no level.
    EXPECT_EQ(loads, (std::vector<std::string>{"Game", "Levels"}));
}

TEST_F(PlayScene, TheViewTurnsWhileARotateButtonOrKeyIsHeldAndPressesFollowIt)
{
    StartPlay(MakeLevel({"A..A", "...."}));
    engine::Transform* camera = controller()->gameCamera->transform();
    // Read from the camera's transform on each call. The turns below keep it between 15 and 45
    // degrees, so it doesn't wrap past 0 and plain differences work.
    const auto yaw = [camera] { return camera->eulerAngles().y; };
    EXPECT_NEAR(yaw(), 45, 1e-3f);
    // One second on the on-screen button turns the view 20 degrees one way...
    PressAt(UiPoint("RotateLeft"));
    // At 20 degrees a second one frame turns the view by a third of a degree, so the tolerance of
    // 0.5 forgives one frame more or less.
    Frames(59);
    Release();
    EXPECT_NEAR(yaw(), 25, 0.5f);
    // ...and one second on E turns it back.
    engine::Input::QueueKey(engine::KeyCode::E, true);
    Frames(60);
    engine::Input::QueueKey(engine::KeyCode::E, false);
    Frames(1);
    EXPECT_NEAR(yaw(), 45, 0.5f);
    // Q turns the same way as the left button: 90 frames are 1.5 s, or 30 degrees, from 45 down to
    // 15. The frame after each key release lets the queued event take effect before the angle is
    // read.
    engine::Input::QueueKey(engine::KeyCode::Q, true);
    Frames(90);
    engine::Input::QueueKey(engine::KeyCode::Q, false);
    Frames(1);
    EXPECT_NEAR(yaw(), 15, 0.5f);
    // The board is still pressed where the turned camera shows it.
    Script("P0,1 M1,1 M2,1 M3,1 U");
    EXPECT_EQ(controller()->gamingData().completeLine(), 1);
}
