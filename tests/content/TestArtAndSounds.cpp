// The drawn sprites, the generated sounds and the material files that the scenes rely on.
#include "content/Art.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace engine;

namespace {

// The share of a texture's pixels that are not fully clear.
float Coverage(const Texture& t)
{
    // Counts with alpha strictly above 0, so even the faintest edge pixel is seen. Both counts
    // become floats before the division, since dividing the integers would give 0 for any picture
    // that is not completely covered.
    int seen = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            seen += t.GetPixel(x, y).a > 0 ? 1 : 0;
    return static_cast<float>(seen) / static_cast<float>(t.width() * t.height());
}

TEST(Art, EveryNameGivesADrawnCachedSprite)
{
    // Without this check an empty name list would skip the loop and the test would pass having
    // looked at nothing.
    ASSERT_FALSE(Art::Names().empty());
    for (std::string_view name : Art::Names()) {
        SCOPED_TRACE(std::string(name));
        const auto sprite = Art::Get(name);
        ASSERT_TRUE(sprite);
        ASSERT_TRUE(sprite->texture());
        EXPECT_EQ(sprite->name(), name);
        // For a picture of 100 x 100 pixels this asks for more than 200 of the 10000 to be
        // touched.
        EXPECT_GT(Coverage(*sprite->texture()), 0.02f) << "something is drawn";
        EXPECT_EQ(Art::Get(name), sprite) << "drawn once";
    }
}

TEST(Art, SizesAndPivotsFollowTheLibrarysContract)
{
    struct Case {
        const char* name;
        float width, height; // world units at 100 pixels per unit
        Vector2 pivot;
    };
    // A width of 0.96 is 96 pixels. The connector alone has its pivot at x = 0, halfway up its
    // side; each other row has it in the centre.
    const Case cases[] = {
        {"crystal", 0.5f, 0.5f, {0.5f, 0.5f}},   {"cell", 0.96f, 0.96f, {0.5f, 0.5f}},
        {"highlight", 1, 1, {0.5f, 0.5f}},       {"dot", 1, 1, {0.5f, 0.5f}},
        {"pulse", 1, 1, {0.5f, 0.5f}},           {"connector", 1, 0.12f, {0, 0.5f}},
        {"glow", 1.3f, 1.3f, {0.5f, 0.5f}},      {"token", 0.8f, 0.8f, {0.5f, 0.5f}},
        {"token_flash", 0.9f, 0.9f, {0.5f, 0.5f}}, {"ruby", 0.6f, 0.6f, {0.5f, 0.5f}},
        {"level_disc", 1.2f, 1.2f, {0.5f, 0.5f}}, {"cloud", 3, 1.8f, {0.5f, 0.5f}},
        {"button", 3.6f, 1.2f, {0.5f, 0.5f}},    {"button_round", 1.4f, 1.4f, {0.5f, 0.5f}},
        {"panel", 9, 11, {0.5f, 0.5f}},          {"icon_pause", 0.96f, 0.96f, {0.5f, 0.5f}},
        {"star_big", 2.56f, 2.56f, {0.5f, 0.5f}}, {"curtain", 2.7f, 4.8f, {0.5f, 0.5f}},
        {"white", 0.04f, 0.04f, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sprite = Art::Get(c.name);
        // The tolerance of 1e-4 units is a hundredth of a pixel, so a picture even one pixel too
        // wide fails.
        EXPECT_NEAR(sprite->size().x, c.width, 1e-4f);
        EXPECT_NEAR(sprite->size().y, c.height, 1e-4f);
        EXPECT_EQ(sprite->pivot(), c.pivot);
    }
    EXPECT_EQ(Art::Get("curtain")->texture()->wrapMode(), TextureWrapMode::Repeat) << "the curtain tiles";
}

TEST(Art, TintablePicturesAreGreyAndTheColouredOnesAreNot)
{
    // Stops at the first coloured pixel. A picture with no pixel above alpha 0.1 counts as grey.
    auto isGrey = [](std::string_view name) {
        const Texture& t = *Art::Get(name)->texture();
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const Color c = t.GetPixel(x, y);
                // Nearly clear pixels are skipped, so their colour does not matter. Red and blue
                // are each held against green with a slack of 0.02: in 8-bit terms 5 steps apart
                // (0.0196) still passes as grey and 6 steps (0.0235) does not.
                if (c.a > 0.1f && (std::fabs(c.r - c.g) > 0.02f || std::fabs(c.g - c.b) > 0.02f))
                    return false;
            }
        return true;
    };
    for (const char* name : {"cell", "token", "dot", "ruby", "moonstone", "button", "panel", "icon_home", "level_disc"})
        EXPECT_TRUE(isGrey(name)) << name;
    for (const char* name : {"crystal", "star_on", "star_big", "marker", "exclamation", "curtain"})
        EXPECT_FALSE(isGrey(name)) << name;
}

TEST(Art, UnknownNamesGiveAPlainWhiteSquare)
{
    const auto sprite = Art::Get("no such picture");
    // The && keeps texture() from being called on a null sprite.
    ASSERT_TRUE(sprite && sprite->texture());
    const Texture& t = *sprite->texture();
    EXPECT_EQ(t.width(), t.height());
    // Two opposite corners stand for the whole square.
    EXPECT_EQ(t.GetPixel(0, 0), Color::white());
    EXPECT_EQ(t.GetPixel(t.width() - 1, t.height() - 1), Color::white());
}

// Points the loader at the project's asset folder before each test and empties its cache
// afterwards, so no test is served a resource that an earlier one loaded. The paths in these tests
// are relative to that root and carry no file extension.
class GeneratedAssets : public ::testing::Test {
protected:
    void SetUp() override { Resources::set_root(std::string(CRYSTAL_ASSET_DIR) + "/Resources"); }
    void TearDown() override { Resources::ClearCache(); }
};

TEST_F(GeneratedAssets, SoundsLoadWithTheirLengths)
{
    struct Case {
        const char* path;
        double seconds;
    };
    const Case cases[] = {
        {"Sound/Link_01", 0.6}, {"Sound/Link_02", 0.6}, {"Sound/Link_03", 0.6}, {"Sound/Link_04", 0.6},
        {"Sound/Link_05", 0.6}, {"Sound/Link_06", 0.6}, {"Sound/Click", 0.06}, {"Sound/Star", 1.6},
        {"Sound/Star_01", 0.9},  {"Sound/Star_02", 1.2}, {"Sound/Star_03", 1.5}, {"Sound/Win", 2.4},
        {"Musice/Theme", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto clip = Resources::Load<AudioClip>(c.path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_NEAR(clip->lengthAsDouble(), c.seconds, 1e-3);
        int loudest = 0;
        // Samples are widened to int first because -32768 has a magnitude of 32768, which 16 bits
        // cannot hold.
        for (const std::int16_t s : clip->samples())
            loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        // 8000 is about a quarter of the 16-bit full scale of 32767, and the upper bound of 32000
        // stays just below it.
        EXPECT_GT(loudest, 8000) << "audible";
        EXPECT_LT(loudest, 32000) << "not clipped";
    }
}

TEST_F(GeneratedAssets, ThemeLoopsWithoutAJump)
{
    const auto theme = Resources::Load<AudioClip>("Musice/Theme");
    ASSERT_TRUE(theme);
    const auto s = theme->samples();
    // front() and back() below need at least one sample, and the largest step means little on a
    // very short clip.
    ASSERT_GT(s.size(), 1000u);
    // The largest jump between neighbours is the yardstick for the seam. With samples 0, 300, 500,
    // 100 the step is 400 and the seam from 100 back to 0 is 100, so the loop passes.
    double step = 0;
    for (size_t i = 1; i < s.size(); ++i)
        step = std::max(step, std::fabs(static_cast<double>(s[i]) - s[i - 1]));
    const double seam = std::fabs(static_cast<double>(s.front()) - s.back());
    EXPECT_LE(seam, step) << "the end runs into the start like any two neighbouring samples";
}

TEST_F(GeneratedAssets, MaterialsNameTheirShaders)
{
    struct Case {
        const char* path;
        const char* shader;
    };
    for (const Case& c : {Case{"Materials/ImageMaterial", "Sprite"}, Case{"Materials/ImageMaterialGray", "Gray"},
                          Case{"Materials/LineMaterial", "Line"}, Case{"Materials/Vignette", "Vignette"}}) {
        SCOPED_TRACE(c.path);
        const auto material = Resources::Load<Material>(c.path);
        ASSERT_TRUE(material);
        EXPECT_EQ(material->shader(), c.shader);
    }
    // The loop above has already asserted that this path loads, so the pointer is used here
    // without another check.
    const auto line = Resources::Load<Material>("Materials/LineMaterial");
    EXPECT_TRUE(line->HasProperty("_Color"));
    EXPECT_TRUE(line->HasProperty("_EmissionColor"));
}

} // namespace
