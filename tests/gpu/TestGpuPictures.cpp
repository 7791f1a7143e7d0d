// The window's two ways of drawing give the same pictures: the game's own scenes, reached
// through real input on a fixed clock, drawn on the GPU (SDL's accelerated renderer; Mesa's
// OpenGL under a virtual X server) and by the engine's rasterizer from the same state.
//
// The tolerance: the mean difference per channel is at most 1, and no 8 × 8 block differs by
// more than 10 on average. The two paths agree on which pixels a triangle covers and which
// texel each samples; what is left is rounding (a colour a step apart, the GPU's blending in
// its own precision) and now and then one pixel of a slanted edge: under 0.5 on average and
// under 3 in the worst block on these scenes. A block that a one-pixel shift of a sharp
// edge crosses differs by about 255 · 8 / 64 ≈ 32, a missing token or text by far more, and
// glow drawn with the wrong blend mode moves the whole map by more than 1 on average.
#include "app/PlayDriver.h"
#include "content/Scenes.h"
#include "play/GameController.h"
#include "progress/GameCatalogue.h"
#include "progress/GameLevelManger.h"

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/FramePainter.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneRenderer.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/store/PlayerPrefs.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::FrameBuffer;

namespace {

constexpr double kMostMeanDifference = 1;
constexpr double kMostBlockDifference = 10;
// The shipped catalogue's first 9 × 9 level.
int NineByNine()
{
    for (int id = 0; id < GameCatalogue::levels()->levelCount(); ++id)
        if (const auto level = GameCatalogue::levels()->GetLevelByID(id); level->xCount() == 9 && level->yCount() == 9)
            return id;
    return 0;
}

struct Difference {
    double mean = 0;      // per channel, over the frame
    double worstBlock = 0; // per channel, over the worst 8 × 8 block
    int blockX = 0, blockY = 0;
};

Difference Compare(const FrameBuffer& a, const FrameBuffer& b)
{
    Difference d;
    const int w = a.width(), h = a.height();
    auto channelsApart = [](std::uint32_t p, std::uint32_t q) {
        int sum = 0;
        for (int shift = 0; shift < 24; shift += 8)
            sum += std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255));
        return sum;
    };
    double total = 0;
    for (int by = 0; by < h; by += 8)
        for (int bx = 0; bx < w; bx += 8) {
            double block = 0;
            int pixels = 0;
            for (int y = by; y < std::min(by + 8, h); ++y)
                for (int x = bx; x < std::min(bx + 8, w); ++x, ++pixels)
                    block += channelsApart(a.data()[y * w + x], b.data()[y * w + x]);
            total += block;
            block /= 3.0 * pixels;
            if (block > d.worstBlock)
                d.worstBlock = block, d.blockX = bx, d.blockY = by;
        }
    d.mean = total / (3.0 * w * h);
    return d;
}

class GpuPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        engine::Resources::set_root(std::string(CRYSTAL_ASSET_DIR) + "/Resources");
        GameCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json",
                            std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json");
    }

    void SetUp() override
    {
        engine::Engine::Reset();
        engine::Debug::set_quiet(true);
        engine::PlayerPrefs::OpenInMemory();
        RegisterScenes();
        if (!backend) {
            engine::SdlBackend::Options options;
            options.vsync = false;
            std::string error;
            backend = engine::SdlBackend::Open(options, &error);
            ASSERT_NE(backend, nullptr) << error;
            engine::Platform::Install(engine::OpenSdlPlatform(false));
        }
        ASSERT_TRUE(backend->drawsOnGpu()) << "renderer: " << backend->rendererName();
        backend->set_keepFrames(true);
    }
    void TearDown() override
    {
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
        engine::Debug::set_quiet(false);
    }

    // Frames of 1/60 s with the driver's input, until `done` holds (at most `limit` frames).
    bool RunUntil(PlayDriver& driver, const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            driver.BeforeFrame(frame_);
            engine::Engine::Frame(*backend, frame_ == 0 ? 0.0 : 1.0 / 60.0);
            engine::SceneManager::ApplyPendingLoad();
            driver.AfterFrame(frame_++);
        }
        return done();
    }
    // The window's last frame against the rasterizer's picture of the same scene.
    static void ExpectSameAsRasterizer(const char* when)
    {
        FrameBuffer gpu;
        ASSERT_TRUE(backend->ReadFrame(gpu));
        FrameBuffer cpu(gpu.width(), gpu.height());
        engine::SoftwarePainter painter(cpu);
        backend->sceneRenderer().Render(painter);
        const Difference d = Compare(gpu, cpu);
        EXPECT_LE(d.mean, kMostMeanDifference) << when;
        EXPECT_LE(d.worstBlock, kMostBlockDifference) << when << ": at (" << d.blockX << ", " << d.blockY << ")";
    }
    void Play(int levelIndex)
    {
        GameController::set_assetGameLevel(GameCatalogue::levels()->GetLevelByID(levelIndex));
        engine::SceneManager::LoadScene("Game");
        engine::SceneManager::ApplyPendingLoad();
    }
    static GameController::GameStatus Status()
    {
        const GameController* c = GameController::instance();
        return c ? c->gameStatus() : GameController::GameStatus::Wait;
    }

public:
    // One window for every test that draws in it, as a player's game keeps one; it closes
    // when they are all done, before the engine's own statics go.
    static inline std::unique_ptr<engine::SdlBackend> backend;
    struct CloseWindow : ::testing::Environment {
        void TearDown() override
        {
            engine::Platform::Install({});
            backend.reset();
        }
    };

private:
    long frame_ = 0;
};

[[maybe_unused]] const ::testing::Environment* const closeWindow =
    ::testing::AddGlobalTestEnvironment(new GpuPictures::CloseWindow);

struct Stage {
    const char* name;
    int windowWidth, windowHeight;
    // Brings the game to the picture; false when it never got there.
    std::function<bool(GpuPictures&)> reach;
};

} // namespace

class GpuStages : public GpuPictures, public ::testing::WithParamInterface<Stage> {
public:
    bool Reach() { return GetParam().reach(*this); }
    using GpuPictures::Play;
    using GpuPictures::RunUntil;
    using GpuPictures::Status;
};

TEST_P(GpuStages, TheGpuDrawsWhatTheRasterizerDraws)
{
    const Stage& stage = GetParam();
    backend->Resize(stage.windowWidth, stage.windowHeight);
    ASSERT_TRUE(Reach()) << stage.name << " was not reached";

    FrameBuffer gpu;
    ASSERT_TRUE(backend->ReadFrame(gpu));
    FrameBuffer cpu(gpu.width(), gpu.height());
    engine::SoftwarePainter painter(cpu);
    backend->sceneRenderer().Render(painter);
    ASSERT_EQ(gpu.width(), engine::Screen::width());

    const Difference d = Compare(gpu, cpu);
    const bool same = d.mean <= kMostMeanDifference && d.worstBlock <= kMostBlockDifference;
    std::string saved;
    if (!same || std::getenv("CRYSTAL_KEEP_PICTURES")) {
        const auto folder = std::filesystem::temp_directory_path();
        for (const FrameBuffer* f : {&gpu, &cpu})
            engine::PngWriter::WritePacked(
                (folder / (std::string(f == &gpu ? "crystal-gpu-" : "crystal-cpu-") + stage.name + ".png")).string(),
                f->width(), f->height(), f->data());
        saved = " (pictures in " + folder.string() + ")";
    }
    EXPECT_TRUE(same) << stage.name << ": mean " << d.mean << ", worst block " << d.worstBlock << " at (" << d.blockX
                      << ", " << d.blockY << ") of " << gpu.width() << " × " << gpu.height() << saved;
    std::printf("%s on %s: mean %.3f, worst 8×8 block %.1f\n", stage.name, backend->rendererName().c_str(), d.mean,
                d.worstBlock);
}

// Where SDL offers no accelerated renderer the engine's rasterizer draws the window, and one
// log line says so.
TEST(GpuFallback, WithoutAnAcceleratedRendererTheRasterizerDrawsAndOneLineSaysSo)
{
    engine::Engine::Reset();
    std::vector<std::string> lines;
    engine::Debug::set_quiet(true);
    engine::Debug::set_listener([&](const std::string& line) { lines.push_back(line); });
    setenv("SDL_RENDER_DRIVER", "software", 1);
    engine::SdlBackend::Options options;
    options.vsync = false;
    std::string error;
    auto backend = engine::SdlBackend::Open(options, &error);
    unsetenv("SDL_RENDER_DRIVER");
    engine::Debug::set_listener({});
    engine::Debug::set_quiet(false);
    ASSERT_NE(backend, nullptr) << error;
    EXPECT_FALSE(backend->drawsOnGpu());
    EXPECT_EQ(backend->rendererName(), "software");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("drawn on the CPU"), std::string::npos) << lines[0];
    // A frame of nothing but a camera's background still reaches the window's frame.
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->set_backgroundColor({0, 1, 0, 1});
    engine::Engine::Frame(*backend, 0);
    FrameBuffer frame;
    ASSERT_TRUE(backend->ReadFrame(frame));
    EXPECT_EQ(frame.ReadPixel(frame.width() / 2, frame.height() / 2), engine::Color(0, 1, 0, 1));
    engine::Engine::Reset();
}

// Small textures drawn frame after frame move onto shared pages. More of them than the pages
// hold keep textures of their own; once most of the shared ones are gone, the pages fill
// again. Every texture's edge texels differ from its inside, so a texel from a neighbour on
// the page, or a texture in another's place, shows.
TEST_F(GpuPictures, TexturesMovedOntoSharedPagesDrawAsTheirOwn)
{
    backend->Resize(540, 960);
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(5);
    camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
    camera->set_backgroundColor({0.2f, 0.2f, 0.25f, 1});
    int made = 0;
    // A sprite of 0.4 units in a grid of 13 × 12 cells of 0.42, each of its own 200 × 200 texture.
    auto sprite = [&](int cell) {
        auto texture = std::make_shared<engine::Texture>(200, 200);
        const std::uint32_t tone = static_cast<std::uint32_t>(made++) * 2654435761u;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const std::uint32_t inside =
                    0xFF000000u | (tone & 0xFF0000u) | static_cast<std::uint32_t>(x) << 8 | static_cast<std::uint32_t>(y);
                texture->mutableData()[y * 200 + x] = x == 0     ? 0xFFFF0000u
                                                      : x == 199 ? 0xFF0000FFu
                                                      : y == 0   ? 0xFF00FF00u
                                                      : y == 199 ? 0xFFFFFF00u
                                                                 : inside;
            }
        engine::GameObject* o = engine::GameObject::Create("Sprite");
        o->transform()->set_position({-2.52f + 0.42f * static_cast<float>(cell % 13), -2.31f + 0.42f * static_cast<float>(cell / 13), 10});
        o->AddComponent<engine::SpriteRenderer>()->set_sprite(engine::Sprite::Create(texture, 500));
        return o;
    };
    std::vector<engine::GameObject*> sprites;
    for (int cell = 0; cell < 130; ++cell)
        sprites.push_back(sprite(cell));
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
            engine::Engine::Frame(*backend, 1.0 / 60.0);
    };
    // More than four pages' worth, drawn long enough to move.
    frames(40);
    ExpectSameAsRasterizer("pages full");
    // Most go; once gone for good, new ones refill the pages.
    for (int i = 0; i < 100; ++i)
        engine::Destroy(sprites[static_cast<size_t>(i)]);
    for (int cell = 0; cell < 60; ++cell)
        sprite(cell);
    frames(160);
    ExpectSameAsRasterizer("pages filled again");
}

// A reset GPU (a lost WebGL context on a phone) loses every texture: the next frame makes them
// again from the game's own pixels and draws the same picture, and one line says so.
TEST_F(GpuPictures, AfterAGpuResetTheNextFrameIsTheSame)
{
    backend->Resize(540, 960);
    engine::SceneManager::LoadScene("Levels");
    engine::SceneManager::ApplyPendingLoad();
    for (int i = 0; i < 120; ++i)
        engine::Engine::Frame(*backend, 1.0 / 60.0);
    ExpectSameAsRasterizer("before the reset");
    std::vector<std::string> lines;
    engine::Debug::set_listener([&](const std::string& line) { lines.push_back(line); });
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_EQ(SDL_PushEvent(&reset), 1) << SDL_GetError();
    engine::Engine::Frame(*backend, 1.0 / 60.0);
    engine::Debug::set_listener({});
    EXPECT_TRUE(backend->drawsOnGpu());
    ExpectSameAsRasterizer("the frame after the reset");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("textures are made again"), std::string::npos) << lines[0];
}

namespace {

bool Map(GpuPictures& t)
{
    auto& s = static_cast<GpuStages&>(t);
    PlayDriver idle(std::nullopt, false);
    engine::SceneManager::LoadScene("Levels");
    engine::SceneManager::ApplyPendingLoad();
    int frames = 0;
    return s.RunUntil(idle, [&] { return ++frames > 240; }, 300);
}

bool PlayWithLines(GpuPictures& t)
{
    auto& s = static_cast<GpuStages&>(t);
    PlayDriver autoplay(std::nullopt, true);
    s.Play(NineByNine());
    const auto lines = [] {
        const GameController* c = GameController::instance();
        return c ? c->gamingData().completeLine() : 0;
    };
    int after = 0;
    // Several lines, and a moment for their effects to show.
    return s.RunUntil(autoplay, [&] { return lines() >= 4 && ++after > 20; }, 4000);
}

bool Pause(GpuPictures& t)
{
    auto& s = static_cast<GpuStages&>(t);
    PlayDriver idle(std::nullopt, false);
    s.Play(NineByNine());
    if (!s.RunUntil(idle, [] { return GpuStages::Status() == GameController::GameStatus::Gaming; }, 600))
        return false;
    const auto at = PlayDriver::ButtonOnScreen("PuaseButton");
    if (!at)
        return false;
    engine::Input::QueuePointer(engine::Input::PointerAction::Down, *at);
    int frames = 0;
    s.RunUntil(idle, [&] { return ++frames > 1; }, 2);
    engine::Input::QueuePointer(engine::Input::PointerAction::Up, *at);
    frames = 0;
    return s.RunUntil(idle, [&] { return ++frames > 90; }, 100) && GameController::gamePuased;
}

bool LevelComplete(GpuPictures& t)
{
    auto& s = static_cast<GpuStages&>(t);
    PlayDriver autoplay(std::nullopt, false);
    {
        PlayDriver solver(std::nullopt, true);
        s.Play(NineByNine());
        if (!s.RunUntil(solver, [] { return GpuStages::Status() == GameController::GameStatus::LevelCompletions; }, 6000))
            return false;
    }
    // The stars light one by one; the screen then holds still.
    int frames = 0;
    return s.RunUntil(autoplay, [&] { return ++frames > 300; }, 301);
}

} // namespace

// Each stage in a window of another shape: the frame keeps its portrait area in all of them.
INSTANTIATE_TEST_SUITE_P(Scenes, GpuStages,
                         ::testing::Values(Stage{"map", 540, 960, Map}, Stage{"play", 1200, 700, PlayWithLines},
                                           Stage{"pause", 1000, 1000, Pause},
                                           Stage{"complete", 450, 1400, LevelComplete},
                                           // Past the resolution cap: the frame is drawn into a
                                           // texture and shown scaled.
                                           Stage{"scaled", 1400, 2400, PlayWithLines}),
                         [](const auto& info) { return std::string(info.param.name); });
