// Offscreen frames: what the cameras, renderers, fog, canvases and passes put on the pixels.
#include "PlatformTest.h"

#include "engine/core/RenderSettings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The colour MakeCamera clears to. Its channels differ from one another and from the pure colours
// the tests draw, so a pixel that reads it back shows that nothing was drawn there.
constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1};

// The side in world units is pixels / pixelsPerUnit, so the defaults give 16 / 16 = 1 unit. The
// texture is white so that a renderer's own colour reaches the picture unchanged.
std::shared_ptr<Sprite> WhiteSquare(int pixels = 16, float pixelsPerUnit = 16)
{
    auto texture = std::make_shared<Texture>(pixels, pixels);
    texture->Fill(Color::white());
    return Sprite::Create(texture, pixelsPerUnit);
}

void ExpectColor(Color actual, Color expected, float tolerance = 2.5f / 255)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

class Rendering : public PlatformTest {
protected:
    // The projection stays at the component's default; a test that needs a fixed scale switches
    // the camera to orthographic afterwards.
    Camera* MakeCamera(Vector3 position, Vector3 euler)
    {
        GameObject* o = GameObject::Create("Camera");
        o->transform()->set_position(position);
        o->transform()->set_localEulerAngles(euler);
        Camera* c = o->AddComponent<Camera>();
        c->set_clearFlags(CameraClearFlags::SolidColor);
        c->set_backgroundColor(kBackground);
        return c;
    }
    // The one-unit square lies in its object's XY plane, so a test whose camera looks down must
    // turn it by 90 degrees about x to show its face.
    SpriteRenderer* MakeSprite(const char* name, Vector3 position, Color color)
    {
        GameObject* o = GameObject::Create(name);
        o->transform()->set_position(position);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->set_sprite(WhiteSquare());
        r->set_color(color);
        return r;
    }
    // Takes what WorldToScreenPoint returns: pixels counted from the bottom-left corner, with z
    // ignored. The cast drops the fraction, which picks the pixel that contains the point.
    Color PixelAt(Vector3 screen) const
    {
        return backend->ReadPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // A text on a new canvas, in a box of that size at the middle of the canvas's top.
    Text* TopText(const std::string& words, Vector2 box, int fontSize, TextAnchor alignment)
    {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* label = GameObject::Create("Label", canvas);
        // The anchors at (0.5, 1) hang the box from the top edge. At half scale on a 540 × 960
        // frame, a 600 × 200 box covers x 120 to 420 and y 860 to 960.
        label->AddComponent<RectTransform>()->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, box);
        Text* text = label->AddComponent<Text>();
        text->set_text(words);
        text->set_fontSize(fontSize);
        text->set_alignment(alignment);
        return text;
    }
    // The pixels of [x0, x1) × [y0, y1) that white text lights.
    int LitPixels(int x0, int y0, int x1, int y1) const
    {
        // The green limit of 0.6 lies halfway between the background's 0.2 and white's 1, so a
        // glyph's edge pixel counts only when the text covers more than about half of it.
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += backend->ReadPixel(x, y).g > 0.6f;
        return count;
    }
};

} // namespace

TEST_F(Rendering, ARedSpriteAtTheOriginShowsRedWhereItProjectsAndFogShowsFarAway)
{
    // Pitched 60 and turned 45 degrees, the camera looks along about (0.35, -0.87, 0.35). The
    // origin is then about 10.9 deep, short of the fog's start at 15, so the red must arrive
    // unmixed.
    Camera* camera = MakeCamera({-5.6f, 8, -5.6f}, {60, 45, 0});
    MakeSprite("Red", {0, 0, 0}, {1, 0, 0, 1})->transform()->set_localEulerAngles({90, 0, 0});
    // A white sprite wholly beyond the fog's end (every corner deeper than 19): all fog.
    SpriteRenderer* far = MakeSprite("Far", {8, -4, 8}, Color::white());
    // The centre at (8, -4, 8) is about 20.0 deep. Scaled by 1.5, the square's nearest corner is
    // 0.53 closer, at about 19.5, still past the fog's end. A larger scale or a nearer place would
    // let white through.
    far->transform()->set_localScale({1.5f, 1.5f, 1.5f});
    far->transform()->set_localEulerAngles({90, 0, 0});
    RenderSettings::set_fog(true);
    RenderSettings::set_fogStartDistance(15);
    RenderSettings::set_fogEndDistance(19);
    RenderSettings::set_fogColor({0, 1, 0, 1});
    Frames(1);

    ExpectColor(PixelAt(camera->WorldToScreenPoint({0, 0, 0})), {1, 0, 0});
    ExpectColor(PixelAt(camera->WorldToScreenPoint({8, -4, 8})), {0, 1, 0});
    // Away from both, the background.
    ExpectColor(backend->ReadPixel(5, 5), kBackground);
    // The other tests' fixed pixel numbers rest on this default size; (270, 480), for one, is the
    // middle of the frame.
    EXPECT_EQ(backend->frame().width(), 540);
    EXPECT_EQ(backend->frame().height(), 960);
}

// Both squares cover the centre pixel, at depths 9 and 11 from the camera, so that one pixel tells
// which was drawn last.
TEST_F(Rendering, OrderAndDepthDecideWhatIsOnTop)
{
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    SpriteRenderer* nearer = MakeSprite("Near", {0, 0, -1}, {1, 0, 0, 1});
    SpriteRenderer* farther = MakeSprite("Far", {0, 0, 1}, {0, 0, 1, 1});
    // One projection serves all three frames because the camera does not move between them.
    const Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    Frames(1);
    ExpectColor(PixelAt(centre), {1, 0, 0}); // back to front: the nearer one is drawn last
    farther->set_sortingOrder(1);
    Frames(1);
    ExpectColor(PixelAt(centre), {0, 0, 1}); // a higher order is drawn over lower ones
    // The two sprites are hidden in different ways, one by its component and one by its object,
    // and either way must take it off the picture.
    farther->set_enabled(false);
    nearer->gameObject()->SetActive(false);
    Frames(1);
    ExpectColor(PixelAt(centre), kBackground);
}

// The size is half the height of the view in world units: 960 / 2 / 3 gives 160 pixels a unit.
TEST_F(Rendering, OrthographicCameraSizeFixesTheScale)
{
    // Looking straight down, the camera has world x running right and world z running up on the
    // screen.
    Camera* camera = MakeCamera({0, 5, 0}, {90, 0, 0});
    camera->set_orthographic(true);
    camera->set_orthographicSize(3);
    // A one-unit square at (1, 0, 1): 160 pixels a unit, right of and above the centre.
    MakeSprite("Cell", {1, 0, 1}, {1, 1, 0, 1})->transform()->set_localEulerAngles({90, 0, 0});
    Frames(1);
    ExpectColor(backend->ReadPixel(270 + 160, 480 + 160), {1, 1, 0});
    // Half a unit is 80 pixels, so 70 from the square's centre is still inside and 90 is outside.
    // The pair pins the scale to within a few pixels.
    ExpectColor(backend->ReadPixel(270 + 160 + 70, 480 + 160), {1, 1, 0});
    ExpectColor(backend->ReadPixel(270 + 160 + 90, 480 + 160), kBackground);
    // The square spans 0.5 to 1.5 on both axes, so the world's origin at the middle of the frame
    // stays bare.
    ExpectColor(backend->ReadPixel(270, 480), kBackground);
}

TEST_F(Rendering, LinesAndMeshesUseTheirMaterials)
{
    Camera* camera = MakeCamera({0, 10, 0}, {90, 0, 0});
    camera->set_orthographic(true);
    GameObject* lineRoot = GameObject::Create("LineRoot");
    lineRoot->transform()->set_position({-2, 0, 0});
    auto* line = lineRoot->AddComponent<LineRenderer>();
    // The points are now relative to LineRoot at (-2, 0, 0), so the line runs through world (-2,
    // 0, 0), (-2, 0, 3) and (1, 0, 3). If the offset were lost, the checks below would miss it.
    line->set_useWorldSpace(false);
    line->set_sharedMaterial(std::make_shared<Material>("Line"));
    line->material()->SetColor("_Color", {0, 1, 1, 1});
    line->set_startWidth(0.5f);
    line->set_endWidth(0.5f);
    const Vector3 points[] = {{0, 0, 0}, {0, 0, 3}, {3, 0, 3}};
    line->SetPositions(points);

    // A ground tile whose texture is half red, half blue, scrolled by half: blue comes first.
    GameObject* tile = GameObject::Create("Ground");
    tile->transform()->set_position({2, -1, -2});
    tile->transform()->set_localEulerAngles({90, 0, 0});
    // The quad grows to two units a side and covers x 1 to 3 and z -3 to -1.
    tile->transform()->set_localScale({2, 2, 2});
    tile->AddComponent<MeshFilter>()->set_sharedMesh(Mesh::Quad());
    auto texture = std::make_shared<Texture>(2, 1);
    texture->SetPixel(0, 0, {1, 0, 0, 1});
    texture->SetPixel(1, 0, {0, 0, 1, 1});
    // Needed for the scroll: the right half of the tile samples past u = 1 and must wrap round to
    // the red texel.
    texture->set_wrapMode(TextureWrapMode::Repeat);
    auto ground = std::make_shared<Material>("Unlit");
    ground->set_mainTexture(texture);
    ground->set_mainTextureOffset({0.5f, 0});
    tile->AddComponent<MeshRenderer>()->set_sharedMaterial(ground);
    Frames(1);

    // The line's corner (local (0, 0, 3)) and the middle of its second leg.
    ExpectColor(PixelAt(camera->WorldToScreenPoint({-2, 0, 3})), {0, 1, 1});
    ExpectColor(PixelAt(camera->WorldToScreenPoint({-0.5f, 0, 3})), {0, 1, 1});
    // This point lies inside the angle, 1 unit from the first leg and 1.5 from the second, well
    // beyond the line's half width of 0.25.
    ExpectColor(PixelAt(camera->WorldToScreenPoint({-1, 0, 1.5f})), kBackground);
    // At x = 1.5, u is 0.25 + 0.5 = 0.75, the centre of the blue texel; at x = 2.5 it is 1.25,
    // which wraps to 0.25, the centre of the red one. Reading at texel centres keeps filtering
    // from mixing the two.
    ExpectColor(PixelAt(camera->WorldToScreenPoint({1.5f, -1, -2})), {0, 0, 1});
    ExpectColor(PixelAt(camera->WorldToScreenPoint({2.5f, -1, -2})), {1, 0, 0});
    // Seen from below, the tile shows its back and is not drawn.
    camera->transform()->set_position({0, -10, 0});
    camera->transform()->set_localEulerAngles({-90, 0, 0});
    Frames(1);
    // The world point is projected again through the moved camera, so it is the same spot on the
    // tile that is read from behind.
    ExpectColor(PixelAt(camera->WorldToScreenPoint({1.5f, -1, -2})), kBackground);
}

namespace {
// Copies the camera's picture to the destination through one material. The test keeps its own hold
// on that material and changes its values between frames, so each new frame shows the new setting.
class Vignette : public PostProcess {
public:
    // Empty when the component is added; the test assigns it before the first frame calls
    // OnRenderImage.
    std::shared_ptr<Material> material;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override
    {
        Graphics::Blit(source, destination, material.get());
    }
};
} // namespace

TEST_F(Rendering, APostProcessingPassDarkensTheEdges)
{
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    // On white, each channel that comes back is the pass's own factor, with no background colour
    // to divide out.
    camera->set_backgroundColor(Color::white());
    auto* pass = camera->gameObject()->AddComponent<Vignette>();
    pass->material = std::make_shared<Material>("Vignette");
    pass->material->SetFloat("_Intensity", 0.8f);
    Frames(1);
    ExpectColor(backend->ReadPixel(270, 480), Color::white());
    const Color corner = backend->ReadPixel(0, 0);
    EXPECT_LT(corner.r, 0.4f);
    // With no colour set, the darkening is neutral and must not tint the white.
    EXPECT_FLOAT_EQ(corner.r, corner.b);

    // Towards a coloured edge, the same on both sides of every row: the two sides of a row
    // are worked in different groups of pixels.
    pass->material->SetColor("_Color", {0, 0, 1, 1});
    Frames(1);
    const Color edge = backend->ReadPixel(0, 0);
    EXPECT_LT(edge.r, 0.4f);
    // White and the blue edge colour both have full blue, so any mix of them keeps blue at 1 while
    // red falls.
    EXPECT_FLOAT_EQ(edge.b, 1.0f);
    for (int y : {0, 1, 100, 333, 480, 959})
        for (int x = 0; x < 270; ++x) {
            // Column x pairs with 539 - x: 0 with 539, and 269 with 270 at the middle. The
            // comparison is exact, and ASSERT stops at the first mismatch instead of reporting up
            // to 1620 pairs.
            const Color left = backend->ReadPixel(x, y), right = backend->ReadPixel(539 - x, y);
            ASSERT_EQ(left.r, right.r) << x << ", " << y;
            ASSERT_EQ(left.b, right.b) << x << ", " << y;
        }
}

TEST_F(Rendering, CanvasesDrawOverTheCamerasAndGrayMaterialsDrawGray)
{
    // The camera is not used by name, but its clear colour is what the canvas is drawn over and
    // what the pixel beside the icon must still show.
    MakeCamera({0, 0, -10}, {0, 0, 0});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* icon = GameObject::Create("Icon", canvas);
    icon->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
    Image* image = icon->AddComponent<Image>();
    auto texture = std::make_shared<Texture>(4, 4);
    texture->Fill({1, 0, 0, 1});
    image->set_sprite(Sprite::Create(texture));
    Frames(1);
    // 200 canvas units at half scale: the bottom-left 100 pixels.
    ExpectColor(backend->ReadPixel(50, 50), {1, 0, 0});
    ExpectColor(backend->ReadPixel(150, 50), kBackground);
    image->set_material(std::make_shared<Material>("Gray"));
    Frames(1);
    const Color gray = backend->ReadPixel(50, 50);
    // Red, green and blue are weighted, not averaged: pure red gives about 77 of 255, while a
    // plain third would give 85, outside the tolerance of 2.
    EXPECT_NEAR(gray.r, 77.0f / 255, 2.0f / 255);
    EXPECT_FLOAT_EQ(gray.r, gray.g);
    EXPECT_FLOAT_EQ(gray.g, gray.b);
}

TEST_F(Rendering, TextsReachThePixels)
{
    // The rasterizer returns nothing when it finds no font, and then no text could light a pixel,
    // so the test skips instead of failing.
    if (!TextRasterizer::Get(nullptr, "8", 20, FontStyle::Normal))
        GTEST_SKIP() << "no DejaVu font on this machine";
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    // A block of text in the world, one on the canvas, one label: each lights some pixels.
    GameObject* mesh = GameObject::Create("Number");
    auto* number = mesh->AddComponent<TextMesh>();
    number->set_text("88");
    number->set_characterSize(2);
    TopText("8888", {600, 200}, 120, TextAnchor::UpperCenter);
    // Draws its label from OnGUI, where y runs down from the top. The rectangle at (0, 0)
    // therefore appears in the top rows, read below as y 910 to 960.
    struct Overlay : Component {
        void OnGUI() override { GUI::Label({0, 0, 200, 50}, "888"); }
    };
    GameObject::Create("Overlay")->AddComponent<Overlay>();
    Frames(1);

    const Vector3 c = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_GT(LitPixels(static_cast<int>(c.x) - 60, static_cast<int>(c.y) - 40, static_cast<int>(c.x) + 60,
                        static_cast<int>(c.y) + 40), 100);
    // A 200-pixel stretch at the middle of the top, where the centred canvas text falls. The "88"
    // in the world is counted separately around the projected origin.
    EXPECT_GT(LitPixels(170, 860, 370, 960), 100);
    EXPECT_GT(LitPixels(0, 910, 60, 960), 20);
}

TEST_F(Rendering, ATextThatShrinksToFitStaysInItsRectangleAndOneThatDoesNotRunsOver)
{
    if (!TextRasterizer::Get(nullptr, "8", 20, FontStyle::Normal))
        GTEST_SKIP() << "no DejaVu font on this machine";
    MakeCamera({0, 0, -10}, {0, 0, 0});
    // A 200-unit box; the text alone is about three times wider.
    Text* text = TopText("888/888", {200, 120}, 100, TextAnchor::MiddleCenter);
    // Lit pixels in the canvas's top band, between two columns.
    const auto lit = [this](int x0, int x1) { return LitPixels(x0, Screen::height() - 120, x1, Screen::height()); };
    // Half the box is 100 canvas units, or 50 pixels at half scale, which puts its sides at
    // columns 220 and 320. The canvas must already exist here, since its factor is read.
    const float half = 100 * Canvas::ordered().front()->scaleFactor();
    // Rounding outwards, floor on the left and ceil on the right, counts a column that is only
    // partly in the box as inside.
    const int left = static_cast<int>(std::floor(Screen::width() / 2.0f - half));
    const int right = static_cast<int>(std::ceil(Screen::width() / 2.0f + half));
    Frames(1);
    // Shows first that the text does run over; without this the zero below would prove nothing.
    EXPECT_GT(lit(0, left) + lit(right, Screen::width()), 100);
    text->set_shrinkToFit(true);
    Frames(1);
    EXPECT_EQ(lit(0, left) + lit(right, Screen::width()), 0);
    // Guards against text that fits only because it has vanished.
    EXPECT_GT(lit(left, right), 100);
}

TEST_F(Rendering, TextSetFromGlyphsHasThePixelsOfTheWholeTextsPicture)
{
    if (!TextRasterizer::Get(nullptr, "8", 20, FontStyle::Normal))
        GTEST_SKIP() << "no DejaVu font on this machine";
    struct Case {
        const char* text;
        int size;
        FontStyle style;
        int alignment;
    };
    // Kerned pairs, a clock, a glyph reaching left of its pen, lines aligned three ways, and
    // a character past ASCII.
    const Case cases[] = {
        {"AV Te To Wa yo LT", 27, FontStyle::Normal, 0}, {"Tap a level to play", 14, FontStyle::Bold, 0},
        {"00:05:93", 48, FontStyle::Bold, 1},             {"jump", 40, FontStyle::Italic, 0},
        {"Two\nlines here", 22, FontStyle::Normal, 1},   {"A\nB\nCee", 22, FontStyle::Bold, 2},
        {"9 \xC3\x97 10 hard", 20, FontStyle::Normal, 0},
    };
    for (const Case& c : cases) {
        const auto whole = TextRasterizer::Get(nullptr, c.text, c.size, c.style, c.alignment);
        const TextRasterizer::GlyphLayout layout = TextRasterizer::Layout(nullptr, c.text, c.size, c.style, c.alignment);
        ASSERT_TRUE(whole) << c.text;
        // The sizes must match before any pixel is compared, because one index runs through both
        // pictures.
        ASSERT_EQ(layout.width, whole->width()) << c.text;
        ASSERT_EQ(layout.height, whole->height()) << c.text;
        // The glyphs' cover laid over one another as the painter blends them.
        std::vector<int> cover(static_cast<size_t>(layout.width * layout.height), 0);
        for (const auto& q : layout.quads)
            for (int y = 0; y < static_cast<int>(q.at.height); ++y)
                for (int x = 0; x < static_cast<int>(q.at.width); ++x) {
                    const int px = static_cast<int>(q.at.x) + x, py = static_cast<int>(q.at.y) + y;
                    // Checked before the write: a glyph placed outside the layout would otherwise
                    // index past the cover buffer.
                    ASSERT_TRUE(px >= 0 && py >= 0 && px < layout.width && py < layout.height) << c.text;
                    // Turns the page's 0 to 1 coordinate back into a texel. Rounding matters,
                    // since texel 37 may come back as 36.9999 and a plain cast would read the
                    // column beside it.
                    const int u = static_cast<int>(std::lround(q.uv.x * static_cast<float>(q.page->width()))) + x;
                    const int v = static_cast<int>(std::lround(q.uv.y * static_cast<float>(q.page->height()))) + y;
                    const int a = static_cast<int>(q.page->data()[static_cast<size_t>(v * q.page->width() + u)] >> 24);
                    int& d = cover[static_cast<size_t>(py * layout.width + px)];
                    // Adds cover without passing 255: 128 over 128 gives 256 - 64 = 192, and 255
                    // stays 255 whatever is laid on it.
                    d = d + a - d * a / 255;
                }
        int apart = 0;
        for (int i = 0; i < layout.width * layout.height; ++i)
            apart += std::abs(cover[static_cast<size_t>(i)] - static_cast<int>(whole->data()[i] >> 24)) > 8;
        // Where two glyphs overlap their covers add up a step apart.
        EXPECT_LE(apart, 2) << c.text;
    }

    // A clock's text, once its glyphs are on the pages, changes nothing there.
    TextRasterizer::Layout(nullptr, "0123456789:", 48, FontStyle::Bold);
    const TextRasterizer::GlyphLayout first = TextRasterizer::Layout(nullptr, "00:00:00", 48, FontStyle::Bold);
    ASSERT_FALSE(first.quads.empty());
    // A page's version tells whether it has been changed, so later layouts made of the same glyphs
    // must leave it as it is.
    const std::uint64_t version = first.quads.front().page->version();
    for (int hundredths = 1; hundredths < 300; hundredths += 7) {
        // Not a true clock reading, only varied digits: 10 + hundredths % 90 is always two digits,
        // so 295 gives "00:02:35" with no padding.
        const std::string shown = "00:0" + std::to_string(hundredths / 100) + ":" + std::to_string(10 + hundredths % 90);
        const TextRasterizer::GlyphLayout layout = TextRasterizer::Layout(nullptr, shown, 48, FontStyle::Bold);
        for (const auto& q : layout.quads)
            EXPECT_EQ(q.page->version(), version) << shown;
    }
}

TEST_F(Rendering, ScreenshotsArePngsOfThePictureTheFrameFills)
{
    MakeCamera({0, 0, -10}, {0, 0, 0});
    backend->Resize(300, 200);
    // The new size must be reported at once, before a frame has been drawn at it.
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 200);
    Frames(1);
    const auto path = std::filesystem::temp_directory_path() / "crystal-link-screenshot-test.png";
    ASSERT_TRUE(backend->SaveScreenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    // Enough for the PNG signature (8 bytes), the first chunk's length and type (8), and then the
    // width and height (4 each) at bytes 16 and 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_EQ(in.gcount(), 24);
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(header[2], 'N');
    EXPECT_EQ(header[3], 'G');
    // PNG stores numbers with the highest byte first: 300 is 0, 0, 1, 44, which gives 256 + 44.
    auto big = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    EXPECT_EQ(big(16), 300);
    EXPECT_EQ(big(20), 200);
    // Closed before the removal, since some systems refuse to delete an open file.
    in.close();
    std::filesystem::remove(path);
    EXPECT_FALSE(backend->SaveScreenshot("/nonexistent-folder/shot.png"));
}
