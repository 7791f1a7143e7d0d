// What the play scene puts on the screen, drawn offscreen: lines in their items' colours over
// the board, and the level-complete stars. The frames are kept as PNGs in play-screens/.
#include "PlayFixture.h"

#include "screens/GameGUI_LevelComplete.h"

#include "engine/sdl/SdlBackend.h"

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
        engine::SdlBackend::Options options;
        options.headless = true;
        auto sdl = engine::SdlBackend::Open(options);
        ASSERT_NE(sdl, nullptr);
        sdl_ = sdl.get();
        backend = std::move(sdl);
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
