// What the play scene puts on the screen, drawn offscreen: lines in their items' colours over
// the board, and the level-complete stars. The frames are kept as PNGs in play-screens/.
#include "PlayFixture.h"

#include "screens/GameGUI_LevelComplete.h"

#include "engine/sdl/SdlBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace {

// How much of `target` a pixel shows: the distance of their colours, 0 for the same colour.
float Distance(engine::Color a, engine::Color b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

} // namespace

class PlayPictures : public PlayScene {
protected:
    void SetUp() override
    {
        PlayScene::SetUp();
        sdl_ = DrawOffscreen();
        ASSERT_NE(sdl_, nullptr);
    }
    void Shot(const std::string& name)
    {
        std::filesystem::create_directories("play-screens");
        EXPECT_TRUE(sdl_->SaveScreenshot("play-screens/" + name + ".png"));
    }
    engine::Color PixelAt(engine::Vector2 screen) const
    {
        return sdl_->ReadPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    engine::SdlBackend* sdl_ = nullptr;
};

TEST_F(PlayPictures, LinesShowInTheirItemsColoursOverTheBoard)
{
    auto manager = Catalogue({{
        "A...B",
        ".#..C",
        "..C..",
        "A...B",
        "D..D.",
    }});
    Open(manager->groups[0]->levels[0]);
    Frames(8);
    Shot("loading");
    ASSERT_TRUE(RunUntil(Status::Gaming));
    Frames(2);
    Shot("start");
    const engine::Vector2 between = (CellPoint(1, 4) + CellPoint(2, 4)) * 0.5f;
    const engine::Color before = PixelAt(between);
    Script("P0,4 M1,4 M2,4 M3,4");
    Frames(1);
    Shot("drawing");
    const engine::Color ruby = items.items()[0]->itemColor;
    EXPECT_LT(Distance(PixelAt(between), ruby), 0.6f) << "the line runs between the cells' centres";
    EXPECT_GT(Distance(before, ruby), 1.0f);
    Script("U P0,0 M1,0 M2,0 M3,0 U");
    Frames(30);
    Shot("lines");
    EXPECT_LT(Distance(PixelAt((CellPoint(1, 0) + CellPoint(2, 0)) * 0.5f), items.items()[3]->itemColor), 0.6f);
    Click("PuaseButton");
    Frames(2);
    Shot("pause");
}

TEST_F(PlayPictures, TheLevelCompleteScreenShowsTheEarnedStarsLit)
{
    auto manager = Catalogue({{"A.A"}});
    StartPlay(manager->groups[0]->levels[0]);
    GameController::star3Time = 0; // two stars
    Script("P0,0 M1,0 M2,0 U");
    Frames(118);
    Shot("settlement");
    ASSERT_TRUE(RunUntil(Status::LevelCompletions));
    Frames(80);
    Shot("complete");
    // Two stars light the side stars; the middle one stays dark.
    const engine::Color gold{1.0f, 0.8f, 0.2f};
    EXPECT_GT(Distance(PixelAt(UiPoint("Star0")), gold), 1.0f);
    EXPECT_LT(Distance(PixelAt(UiPoint("Star1")), gold), 0.7f);
    EXPECT_LT(Distance(PixelAt(UiPoint("Star2")), gold), 0.7f);
}

namespace {

// Relative luminance and contrast ratio of two screen colours (sRGB), as accessibility
// guidance measures them.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(engine::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
float Contrast(engine::Color a, engine::Color b)
{
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The colour as seen with full protanopia, deuteranopia and tritanopia: the simulation
// matrices of Machado, Oliveira and Fernandes (2009) at severity 1, on linear RGB.
using Matrix = std::array<std::array<float, 3>, 3>;
const std::pair<const char*, Matrix> kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia", {{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia", {{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}}},
};

// CIELAB (D65) of a colour seen through `vision`.
std::array<float, 3> SeenAs(engine::Color c, const Matrix& vision)
{
    const float in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    float rgb[3];
    for (int i = 0; i < 3; ++i)
        rgb[i] = std::clamp(vision[i][0] * in[0] + vision[i][1] * in[1] + vision[i][2] * in[2], 0.0f, 1.0f);
    const float x = (0.4124f * rgb[0] + 0.3576f * rgb[1] + 0.1805f * rgb[2]) / 0.95047f;
    const float y = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
    const float z = (0.0193f * rgb[0] + 0.1192f * rgb[1] + 0.9505f * rgb[2]) / 1.08883f;
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

float DeltaE(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

} // namespace

// Every item's line as it shows on the board: at least 3 : 1 against the tile it runs over,
// and every two items' lines apart by a clear colour difference for normal sight and for
// each of the three full colour blindnesses.
TEST_F(PlayPictures, EveryItemsLineStandsOutAndStaysDistinctForEveryColourVision)
{
    constexpr float kMinContrast = 3.0f;
    // CIE76 difference; about 2 is just noticeable side by side, 10 and up is told at a glance.
    constexpr float kMinDifference = 10.0f;
    const size_t count = items.items().size();
    std::vector<engine::Color> shown(count);
    for (size_t first = 0; first < count; first += 4) {
        // One row a pair, three cells long: the line runs over the middle cell. A last row of
        // crystals no line takes keeps the play from being won.
        Board board;
        for (size_t i = first; i < std::min(first + 4, count); ++i) {
            const char letter = static_cast<char>('A' + i);
            board.insert(board.begin(), std::string{letter, '.', letter});
        }
        board.insert(board.begin(), "...");
        StartPlay(MakeLevel(board));
        const int rows = static_cast<int>(board.size()) - 1;
        for (int y = 0; y < rows; ++y)
            Script("P0," + std::to_string(y) + " M1," + std::to_string(y) + " M2," + std::to_string(y) + " U");
        Frames(40); // the pulses die away
        const auto onScreen = [this](float x, float y) {
            const engine::Vector3 world = controller()->latticeGUIRoot->transform()->TransformPoint({x, 0, y});
            const engine::Vector3 p = controller()->gameCamera->mainCamera()->WorldToScreenPoint(world);
            return engine::Vector2{p.x, p.y};
        };
        for (int y = 0; y < rows; ++y) {
            const size_t item = first + static_cast<size_t>(y);
            SCOPED_TRACE(items.items()[item]->itemName);
            shown[item] = PixelAt(onScreen(1, static_cast<float>(y)));
            // Beside the line on the same tile, clear of the connectors to the next cells: the
            // ground the line is seen against.
            const engine::Color behind = PixelAt(onScreen(1.3f, static_cast<float>(y) + 0.3f));
            EXPECT_GE(Contrast(shown[item], behind), kMinContrast) << shown[item].r << "," << shown[item].g << "," << shown[item].b << " on " << behind.r << "," << behind.g << "," << behind.b;
        }
        Shot("colours-" + std::to_string(first / 4));
    }
    for (const auto& [vision, matrix] : kVisions)
        for (size_t i = 0; i < count; ++i)
            for (size_t k = 0; k < i; ++k)
                EXPECT_GE(DeltaE(SeenAs(shown[i], matrix), SeenAs(shown[k], matrix)), kMinDifference)
                    << items.items()[i]->itemName << " and " << items.items()[k]->itemName << " with " << vision;
}
