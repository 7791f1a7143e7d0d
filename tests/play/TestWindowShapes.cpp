// The play scene in windows of every shape, through the real frame loop: the board's cells
// as large as the shape allows, and every button, counter and label inside the window, clear
// of the others and of the board; resizing lays the play out again at once; and where the
// portrait frame leaves bands, the picture runs on across its edge without a seam. On the
// smallest phone every shipped board's cells are far enough apart for a finger, and what
// faces the viewer faces whichever view the board is framed in.
#include "PlayFixture.h"

#include "play/Game_Camera.h"
#include "progress/LevelCatalogueFile.h"
#include "screens/GameGUI_GamingUI.h"

#include "engine/core/Display.h"
#include "engine/core/World.h"
#include "engine/render/FrameBuffer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

struct CellSizes {
    float least, median;
};

struct Box {
    std::string name;
    engine::Rect rect; // screen pixels
};

bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

} // namespace

class WindowShapes : public PlayScene {
protected:
    void TearDown() override
    {
        engine::Screen::set_size(540, 960);
        PlayScene::TearDown();
    }
    // The first 9 × 11 board a player meets: one pair in opposite corners, crystals between.
    std::shared_ptr<GameLevel> NineByEleven()
    {
        Board board(11, std::string(9, '.'));
        board[0][0] = 'A';
        board[10][8] = 'A';
        return Catalogue({board})->groups[0]->levels[0];
    }
    // Distances in pixels between the centres of neighbouring cells.
    CellSizes Cells(int w, int h)
    {
        std::vector<float> d;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (x + 1 < w)
                    d.push_back((CellPoint(x + 1, y) - CellPoint(x, y)).magnitude());
                if (y + 1 < h)
                    d.push_back((CellPoint(x, y + 1) - CellPoint(x, y)).magnitude());
            }
        std::sort(d.begin(), d.end());
        return {d.front(), d[d.size() / 2]};
    }
    // The shown elements of the heads-up display, in screen pixels: its own children, or the
    // children of one of them.
    std::vector<Box> HudBoxes(const std::string& under = "GameGUI_GamingUI") const
    {
        std::vector<Box> out;
        std::vector<engine::Canvas::Node> nodes;
        for (engine::Canvas* canvas : engine::Canvas::ordered()) {
            canvas->Layout(nodes);
            const float s = canvas->scaleFactor();
            for (const auto& n : nodes) {
                const engine::GameObject* parent = n.object->parent();
                if (!parent || parent->name() != under || n.object->name() == "FirstRunHand")
                    continue;
                const engine::Vector2 a = n.toCanvas.Apply(n.rect.position()) * s;
                const engine::Vector2 b = n.toCanvas.Apply(n.rect.position() + n.rect.size()) * s;
                out.push_back({n.object->name(), engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y),
                                                                      std::max(a.x, b.x), std::max(a.y, b.y))});
            }
        }
        return out;
    }
};

TEST_F(WindowShapes, EveryShapeGivesTheBoardItsRoomAndKeepsTheScreensClearOfEachOther)
{
    // Cells before the landscape layout, for comparison: 1200 × 700 least 19.4, median 24.1;
    // 1920 × 1080 30.0, 37.2; 2560 × 1080 30.0, 37.2; 450 × 1400 22.2, 27.5; phones and
    // squarish windows unchanged.
    struct Shape {
        int w, h;
        CellSizes atLeast;
    };
    const Shape shapes[] = {
        {1080, 2400, {53, 65.5f}}, // a portrait phone: the portrait frame as ever
        {540, 960, {26.5f, 32.9f}},
        {360, 640, {26, 30}}, // the smallest phone: the board seen along its columns
        {1200, 700, {19.4f * 1.8f, 24.1f * 1.8f}},
        {1920, 1080, {60, 74}},
        {450, 1400, {24, 27.5f}},
        {2560, 1080, {61, 76}},
        {1000, 1000, {27.5f, 34}}, // squarish: the portrait frame, the board's best room
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        engine::Screen::set_size(s.w, s.h);
        StartPlay(NineByEleven());
        Frames(2);
        const CellSizes cells = Cells(9, 11);
        EXPECT_GE(cells.least, s.atLeast.least);
        EXPECT_GE(cells.median, s.atLeast.median);

        // With the notice a hint brings, which must keep clear of the floating crystals too.
        GameGUI_GamingUI::instance()->hintNotice->SetActive(true);
        const std::vector<Box> boxes = HudBoxes();
        GameGUI_GamingUI::instance()->hintNotice->SetActive(false);
        ASSERT_GE(boxes.size(), 13u);
        // Along the columns the board's far edges leave no room beside them for the crystals.
        std::vector<engine::Vector2> crystals;
        for (const char* name : {"LeftUpDecoration", "RightUpDecoration"})
            for (const auto& root : engine::World::Get().roots())
                if (root->name() == name && root->Find("Face")->activeInHierarchy()) {
                    const engine::Vector3 p = controller()->gameCamera->mainCamera()->WorldToScreenPoint(
                        root->Find("Face/Gem")->transform()->position());
                    crystals.push_back({p.x, p.y});
                }
        ASSERT_EQ(crystals.size(), Game_Camera::instance()->alongColumns() ? 0u : 2u);
        const engine::Rect window{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
        for (size_t i = 0; i < boxes.size(); ++i) {
            const engine::Rect& r = boxes[i].rect;
            EXPECT_TRUE(r.xMin() >= window.xMin() && r.yMin() >= window.yMin() && r.xMax() <= window.xMax() &&
                        r.yMax() <= window.yMax())
                << boxes[i].name << " leaves the window";
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(Overlap(r, boxes[j].rect)) << boxes[i].name << " overlaps " << boxes[j].name;
            for (int y = 0; y < 11; ++y)
                for (int x = 0; x < 9; ++x)
                    EXPECT_FALSE(r.Contains(CellPoint(x, y))) << boxes[i].name << " covers the cell " << x << "," << y;
            for (const engine::Vector2 c : crystals)
                EXPECT_FALSE(r.Contains(c)) << boxes[i].name << " lies over a floating crystal";
        }
        // Both places of a hint's sentence lie in the window, clear of the heads-up display (the
        // cost's notice gives way to the sentence).
        for (const Box& place : HudBoxes("HintSentence")) {
            const engine::Rect& r = place.rect;
            EXPECT_TRUE(r.xMin() >= window.xMin() && r.yMin() >= window.yMin() && r.xMax() <= window.xMax() &&
                        r.yMax() <= window.yMax())
                << place.name << " leaves the window";
            for (const Box& hud : boxes)
                EXPECT_TRUE(hud.name == "HintNotice" || !Overlap(r, hud.rect)) << place.name << " overlaps " << hud.name;
        }
        // A count's text box keeps clear of its icon; its text shrinks to fit the box, up to "999/999".
        for (const char* counter : {"Crystals", "Links"}) {
            const std::vector<Box> parts = HudBoxes(counter);
            ASSERT_EQ(parts.size(), 2u) << counter;
            EXPECT_FALSE(Overlap(parts[0].rect, parts[1].rect)) << counter << "'s count runs into its icon";
        }
    }
}

TEST_F(WindowShapes, ResizingLaysThePlayOutAgainAtOnce)
{
    engine::Screen::set_size(1200, 700);
    StartPlay(NineByEleven());
    Frames(2);
    const CellSizes wide = Cells(9, 11);
    const engine::Vector2 undoWide = UiPoint("UndoButton");

    engine::Screen::set_size(540, 960);
    Frames(1);
    const CellSizes tall = Cells(9, 11);
    EXPECT_LT(tall.median, wide.median * 0.8f);
    const engine::Vector2 undoTall = UiPoint("UndoButton");
    EXPECT_LT(undoTall.x, 300) << "under the board, left of the middle";

    engine::Screen::set_size(1200, 700);
    Frames(1);
    EXPECT_NEAR(Cells(9, 11).median, wide.median, wide.median * 0.01f);
    EXPECT_NEAR(UiPoint("UndoButton").x, undoWide.x, 0.5f);
    EXPECT_NEAR(UiPoint("UndoButton").y, undoWide.y, 0.5f);
}

TEST_F(WindowShapes, ANewFramingKeepsThePlayersTurnOfTheView)
{
    engine::Screen::set_size(360, 640);
    StartPlay(NineByEleven());
    const Game_Camera* view = Game_Camera::instance();
    engine::Transform* camera = view->mainCamera()->transform();
    ASSERT_TRUE(view->alongColumns());
    // As the turn buttons do: about the vertical through the origin.
    camera->RotateAround(engine::Vector3::zero(), {0, 1, 0}, 10);
    engine::Screen::set_size(1200, 700);
    Frames(1);
    EXPECT_FALSE(view->alongColumns());
    EXPECT_NEAR(camera->localEulerAngles().y, 55, 1e-2f);
    engine::Screen::set_size(360, 640);
    Frames(1);
    EXPECT_TRUE(view->alongColumns());
    EXPECT_NEAR(camera->localEulerAngles().y, 10, 1e-2f);
}

TEST_F(WindowShapes, WhatFacesTheViewerFacesItFromTheCornerAndAlongTheColumns)
{
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "along the columns" : "from the corner");
        engine::Screen::set_size(small ? 360 : 540, small ? 640 : 960);
        StartPlay(NineByEleven());
        controller()->GetLatticeGUI(4, 4)->ShowExclamation(true);
        Frames(1);
        ASSERT_EQ(Game_Camera::instance()->alongColumns(), small);
        const engine::Vector3 view = Game_Camera::instance()->mainCamera()->transform()->eulerAngles();
        // The winning star and the floating crystals (shown only from the corner) face it
        // squarely; a hint stands up a little more.
        std::vector<std::pair<const engine::GameObject*, float>> facing{
            {controller()->gameObject()->Find("OverStar"), 0},
            {controller()->GetLatticeGUI(4, 4)->exclamationIcon.get(), 15}};
        for (const auto& root : engine::World::Get().roots())
            if ((root->name() == "LeftUpDecoration" || root->name() == "RightUpDecoration") &&
                root->Find("Face")->activeInHierarchy())
                facing.emplace_back(root->Find("Face"), 0);
        ASSERT_EQ(facing.size(), small ? 2u : 4u);
        for (const auto& [object, lessTilted] : facing) {
            ASSERT_NE(object, nullptr);
            const engine::Vector3 angles = object->transform()->eulerAngles();
            EXPECT_NEAR(angles.x, view.x - lessTilted, 1e-2f) << object->name();
            EXPECT_NEAR(angles.y, view.y, 1e-2f) << object->name();
        }
    }
}

// The framing follows the board's size alone, so one level of each size stands for all of the
// shipped catalogue's.
TEST_F(WindowShapes, EveryShippedBoardHasCellsAFingerTellsApartOnTheSmallestPhone)
{
    const auto catalogue = LevelCatalogueFile::Load(std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json", items);
    GameCatalogue::Set(catalogue, items);
    std::map<std::pair<int, int>, std::shared_ptr<GameLevel>> bySize;
    for (int id = 0; id < catalogue->levelCount(); ++id) {
        const auto level = catalogue->GetLevelByID(id);
        bySize.emplace(std::pair{level->xCount() * level->yCount(), level->xCount()}, level);
    }
    ASSERT_GE(bySize.size(), 2u);
    struct Shape {
        const char* what;
        int w, h;
        float pointScale;
        bool cornerEverywhere;
    };
    const Shape shapes[] = {
        {"a 360 x 640 phone", 360, 640, 1, false},
        {"the same phone in its device pixels", 1080, 1920, 3, false},
        {"a large screen", 1080, 1920, 1, true},
    };
    for (const Shape& s : shapes) {
        for (const auto& [size, level] : bySize) {
            const int w = level->xCount(), h = level->yCount();
            SCOPED_TRACE(std::string(s.what) + ", " + std::to_string(w) + " x " + std::to_string(h));
            engine::Screen::set_size(s.w, s.h, 0, 0, s.pointScale);
            StartPlay(level);
            Frames(2);
            EXPECT_GE(Cells(w, h).least / s.pointScale, Game_Camera::kFingerCells);
            const Game_Camera* view = Game_Camera::instance();
            const engine::Vector3 angles = view->mainCamera()->transform()->localEulerAngles();
            // The view from the corner where it is enough: always on a large screen, and on
            // the phone for the smallest board but not the largest.
            const bool smallest = size == bySize.begin()->first, largest = size == bySize.rbegin()->first;
            if (s.cornerEverywhere || smallest) {
                EXPECT_FALSE(view->alongColumns());
            } else if (largest) {
                EXPECT_TRUE(view->alongColumns());
            }
            EXPECT_NEAR(angles.x, view->alongColumns() ? view->alongColumnsTilt : 60, 1e-3f);
            EXPECT_NEAR(angles.y, view->alongColumns() ? 0 : 45, 1e-3f);
        }
    }
    // Along the columns the presses land where the cells show: the largest board's stored
    // solution, drawn by pointer on the phone, wins it.
    const std::shared_ptr<GameLevel> largest = bySize.rbegin()->second;
    engine::Screen::set_size(360, 640);
    StartPlay(largest);
    ASSERT_TRUE(Game_Camera::instance()->alongColumns());
    for (const TargetPointPtr& pair : largest->targetPoints)
        Drag(pair->lineLatticeCoords);
    EXPECT_EQ(controller()->gameStatus(), Status::GameOver);
}

// The engine-drawn picture, for the seams.
class WindowPictures : public WindowShapes {
protected:
    void SetUp() override
    {
        WindowShapes::SetUp();
        sdl_ = DrawOffscreen();
        ASSERT_NE(sdl_, nullptr);
    }
    // The mean difference in colour levels (0..255 a channel) between two rows or columns.
    double Across(bool rows, int a, int b) const
    {
        const engine::FrameBuffer& f = sdl_->frame();
        const int n = rows ? f.width() : f.height();
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            const engine::Color p = rows ? f.ReadPixel(i, a) : f.ReadPixel(a, i);
            const engine::Color q = rows ? f.ReadPixel(i, b) : f.ReadPixel(b, i);
            sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) * 255.0 / 3;
        }
        return sum / n;
    }
    engine::SdlBackend* sdl_ = nullptr;
};

TEST_F(WindowPictures, WhereThePortraitFrameEndsThePictureRunsOnWithoutASeam)
{
    struct Shape {
        int w, h;
        bool bandsAboveAndBelow;
    };
    for (const Shape s : {Shape{1080, 2400, true}, Shape{3440, 1080, false}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        sdl_->Resize(s.w, s.h);
        ASSERT_EQ(engine::Screen::width(), s.w);
        StartPlay(NineByEleven());
        Frames(2);
        const engine::Rect area = engine::Screen::layoutArea();
        // Both edges of the area: the pixels just inside against those just outside, and two
        // rows inside for the picture's own gradient there.
        const int edges[2] = {static_cast<int>(s.bandsAboveAndBelow ? area.yMin() : area.xMin()),
                              static_cast<int>(s.bandsAboveAndBelow ? area.yMax() : area.xMax())};
        ASSERT_GT(edges[0], 10);
        for (const int edge : edges) {
            const int inward = edge == edges[0] ? 1 : -1;
            const int inside = edge == edges[0] ? edge : edge - 1;
            const double across = Across(s.bandsAboveAndBelow, inside, inside - inward);
            const double within = Across(s.bandsAboveAndBelow, inside + inward, inside);
            EXPECT_LT(across, within + 1.0) << "at " << edge;
        }
    }
}
