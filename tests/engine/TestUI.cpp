// The UI toolkit: anchoring on different screens, and the click, tint, slider and
// virtual-input rules of the controls.
#include "EngineTest.h"

#include "engine/core/Display.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VirtualButton.h"

using namespace engine;

namespace {

// Fixture for the UI cases: it builds a bare canvas on a 540 × 960 screen, where canvas units are
// half a pixel each, and turns layouts and queued pointer events into things a test can compare.
// Panel sizes and positions are given in canvas units, while pointer positions and ScreenRect
// results are in pixels, so a test has to convert between the two.
class UI : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Screen::set_size(540, 960);
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override
    {
        // The screen size is static, so it outlives the fixture: a case that resized it would
        // otherwise leave its last size, such as 720 × 1920, behind.
        Screen::set_size(540, 960);
        EngineTest::TearDown();
    }

    // `position` is the pivot's offset from the anchors. Where the anchors coincide, `size` is the
    // panel's own size; where they are apart, it is added to the span between them, so a negative
    // value insets the panel and zero fills the span.
    GameObject* Panel(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                      Vector2 position, Vector2 size)
    {
        GameObject* o = GameObject::Create(name, parent);
        o->AddComponent<RectTransform>()->Set(anchorMin, anchorMax, pivot, position, size);
        return o;
    }
    // `position` is measured from the canvas centre. At the fixture's scale of 0.5 the 200 × 100
    // button covers 100 × 50 pixels, so at {0, 0} it spans x 220 to 320 and y 455 to 505.
    Button* MakeButton(Vector2 position)
    {
        GameObject* o = Panel("Button", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {200, 100});
        o->AddComponent<Image>();
        Button* b = o->AddComponent<Button>();
        b->onClick().AddListener([this] { ++clicks; });
        return b;
    }
    // Screen rectangle of an object, in pixels from the bottom-left.
    Rect ScreenRect(GameObject* o)
    {
        // Runs a layout on the spot, so a changed screen size or local scale shows without a
        // frame. Two opposite corners go through the node's transform into canvas units, then
        // through the scale factor into pixels. An object that the layout doesn't list yields a
        // default Rect, not a test failure.
        std::vector<Canvas::Node> nodes;
        canvas->Layout(nodes);
        for (const auto& n : nodes)
            if (n.object == o) {
                const float s = canvas->scaleFactor();
                const Vector2 lo = n.toCanvas.Apply(n.rect.position()) * s;
                const Vector2 hi = n.toCanvas.Apply(n.rect.position() + n.rect.size()) * s;
                return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
            }
        return {};
    }
    void Press(Vector2 at)
    {
        // Queuing alone changes nothing a test can see; the frame that follows delivers the event.
        // The pointer stays down until Release, so state during the hold can be checked in
        // between.
        Input::QueuePointer(Input::PointerAction::Down, at);
        Frames(1);
    }
    void Release(Vector2 at)
    {
        // The move goes first so that the pointer is already at `at` when it lifts, even if the
        // press was elsewhere. Both events are handled in the same frame.
        Input::QueuePointer(Input::PointerAction::Move, at);
        Input::QueuePointer(Input::PointerAction::Up, at);
        Frames(1);
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    // Running total from the MakeButton listeners; it goes on counting across presses until a test
    // resets it.
    int clicks = 0;
};

} // namespace

TEST_F(UI, AnchoredRectanglesFollowTheScreen)
{
    // A 1080 × 1920 reference: on 540 × 960 everything is half size; on a wider screen the
    // scale blends width and height, and anchors keep to their corners.
    GameObject* topRight = Panel("TopRight", canvasObject, {1, 1}, {1, 1}, {1, 1}, {-20, -40}, {200, 100});
    // Spans the bottom edge less 100 units, 50 at each end since the pivot is centred. At 540 ×
    // 960 that is 1080 - 100 = 980 units, or pixels 25 to 515.
    GameObject* stretched = Panel("Bar", canvasObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 60});
    GameObject* inner = Panel("Inner", stretched, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});

    struct Case {
        int width, height;
        // The blend is the geometric mean of the two ratios to the reference: 720 / 1080 = 0.667
        // and 1920 / 1920 = 1 give sqrt(0.667) = 0.8165, where a plain average would give 0.833.
        float scale;
    } cases[] = {{540, 960, 0.5f}, {1080, 1920, 1.0f}, {720, 1920, 0.8164966f}};
    for (const Case& c : cases) {
        Screen::set_size(c.width, c.height);
        const float s = canvas->scaleFactor();
        EXPECT_NEAR(s, c.scale, 1e-4f) << c.width;
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        const Rect tr = ScreenRect(topRight);
        EXPECT_NEAR(tr.xMax(), w - 20 * s, 1e-2f) << c.width;
        EXPECT_NEAR(tr.yMax(), h - 40 * s, 1e-2f) << c.width;
        EXPECT_NEAR(tr.width, 200 * s, 1e-2f) << c.width;
        const Rect bar = ScreenRect(stretched);
        EXPECT_NEAR(bar.xMin(), 50 * s, 1e-2f) << c.width;
        EXPECT_NEAR(bar.xMax(), w - 50 * s, 1e-2f) << c.width;
        EXPECT_NEAR(bar.yMin(), 30 * s, 1e-2f) << c.width;
        EXPECT_NEAR(bar.height, 60 * s, 1e-2f) << c.width;
        const Rect in = ScreenRect(inner);
        EXPECT_NEAR(in.center().x, w / 2, 1e-2f) << c.width;
        // The bar starts 30 units up and is 60 high, so its centre, and the inner panel's, is at
        // 30 + 30 = 60 units.
        EXPECT_NEAR(in.center().y, 60 * s, 1e-2f) << c.width;
    }
}

TEST_F(UI, ScaleAboutThePivotReachesTheChildren)
{
    GameObject* panel = Panel("Panel", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    GameObject* child = Panel("Child", panel, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    panel->transform()->set_localScale({0.5f, 0.5f, 1});
    const Rect r = ScreenRect(child);
    // The panel's top-right corner moves half way to the centre (270, 480): 100 canvas units at 0.5.
    EXPECT_NEAR(r.xMax(), 270 + 50, 1e-2f);
    EXPECT_NEAR(r.yMax(), 480 + 50, 1e-2f);
    // The child's 100 units shrink to 50 by the panel's scale and to 25 pixels by the canvas's.
    EXPECT_NEAR(r.width, 25, 1e-2f);
}

TEST_F(UI, RectSizesAreKnownBeforeAnyFrameIsDrawn)
{
    // Stretched across a 400-wide parent less 40: 360 wide, read before any layout ran.
    GameObject* row = Panel("Row", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 60});
    GameObject* fill = Panel("Fill", row, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-40, 0});
    const Rect r = fill->GetComponent<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(r.width, 360);
    EXPECT_FLOAT_EQ(r.height, 60);
    // The rect is relative to the pivot: with the pivot at the left edge and half height, x starts
    // at 0 and y at -60 / 2 = -30.
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, -30);

    // Native size keeps stretched anchors: the size beyond the span makes up the difference.
    Image* image = fill->AddComponent<Image>();
    image->set_sprite(Sprite::Create(std::make_shared<Texture>(64, 32)));
    // The parent is 400 × 60, so a 64 × 32 result needs a size delta of -336 × -28. The icon below
    // has coinciding anchors, so there the delta is the native size itself.
    image->SetNativeSize();
    EXPECT_EQ(fill->GetComponent<RectTransform>()->rect().size(), Vector2(64, 32));
    GameObject* icon = Panel("Icon", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Image* plain = icon->AddComponent<Image>();
    plain->set_sprite(Sprite::Create(std::make_shared<Texture>(64, 32)));
    plain->SetNativeSize();
    EXPECT_EQ(icon->GetComponent<RectTransform>()->sizeDelta(), Vector2(64, 32));
}

TEST_F(UI, AClickNeedsPressAndReleaseInsideTheButton)
{
    Button* button = MakeButton({0, 0});
    Frames(1);
    const Vector2 inside{270, 480}, alsoInside{300, 490}, outside{270, 700};
    struct Case {
        const char* what;
        Vector2 press, release;
        int clicks;
    } cases[] = {
        {"inside, inside", inside, alsoInside, 1},
        {"inside, outside", inside, outside, 0},
        {"outside, inside", outside, inside, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        Press(c.press);
        Release(c.release);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }

    // Not interactable, inactive or with its handler removed: no click.
    clicks = 0;
    button->set_interactable(false);
    Press(inside);
    Release(inside);
    EXPECT_EQ(clicks, 0);
    button->set_interactable(true);
    const auto id = button->onClick().AddListener([this] { clicks += 10; });
    Press(inside);
    Release(inside);
    // Both listeners run on one click: 1 + 10 = 11. The count isn't reset afterwards, so the next
    // click, with only the first listener left, makes 12.
    EXPECT_EQ(clicks, 11);
    button->onClick().RemoveListener(id);
    Press(inside);
    Release(inside);
    EXPECT_EQ(clicks, 12);
}

TEST_F(UI, ThePressTintsTheTargetGraphicWhileThePointerIsOnIt)
{
    Button* button = MakeButton({0, 0});
    Image* target = button->GetComponent<Image>();
    // The tint checks below read this image, so they mean something only if the button picked the
    // Image on its own object as its target.
    ASSERT_EQ(button->targetGraphic(), target);
    Frames(1);
    Press({270, 480});
    button->RefreshTint();
    EXPECT_EQ(target->tintColor(), button->colors().pressedColor);
    // The pointer leaves while still held down: the pressed colour must go although no release has
    // come.
    Input::QueuePointer(Input::PointerAction::Move, {270, 800});
    Frames(1);
    button->RefreshTint();
    EXPECT_EQ(target->tintColor(), button->colors().normalColor);
    Release({270, 800});
    button->set_interactable(false);
    button->RefreshTint();
    EXPECT_EQ(target->tintColor(), button->colors().disabledColor);
}

TEST_F(UI, TheTopmostGraphicTakesThePressAndKeepsItFromColliders)
{
    MakeButton({0, 0});
    // A cover over the button, later in the hierarchy: it takes the press, so no click.
    GameObject* cover = Panel("Cover", canvasObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    cover->AddComponent<Image>();
    // A collider under the pointer, seen by a camera.
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->set_position({0, 0, -10});
    cam->AddComponent<Camera>();
    // The box stays at the origin, straight ahead of the camera, so it lies under the screen
    // centre (270, 480) where the presses land.
    GameObject::Create("Box")->AddComponent<BoxCollider>();
    Frames(1);
    Press({270, 480});
    // Checked before the release, while the press is still held.
    EXPECT_EQ(EventSystem::pressedCollider(), nullptr);
    Release({270, 480});
    EXPECT_EQ(clicks, 0);

    // Without the cover (and with the button out of the way) the press reaches the collider.
    cover->SetActive(false);
    canvasObject->SetActive(false);
    Press({270, 480});
    EXPECT_NE(EventSystem::pressedCollider(), nullptr);
    Release({270, 480});
}

TEST_F(UI, SliderValueStaysInRangeAndDrivesTheFill)
{
    GameObject* o = Panel("Slider", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    o->AddComponent<Image>();
    GameObject* fill = Panel("Fill", o, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    Slider* slider = o->AddComponent<Slider>();
    // The fill's right anchor follows the value's share of the range, so 0.25 of 0 to 1 puts it at
    // a quarter of the slider's width.
    slider->set_fillRect(fill->GetComponent<RectTransform>());
    std::vector<float> seen;
    slider->onValueChanged().AddListener([&seen](float v) { seen.push_back(v); });
    slider->set_value(0.25f);
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax().x, 0.25f);
    slider->set_value(7);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    slider->set_maxValue(10);
    slider->set_wholeNumbers(true);
    slider->set_value(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    // Listeners get the value after clamping and rounding: 7 arrives as 1 and 3.4 as 3. Raising
    // the maximum and turning on whole numbers leave the value at 1 and add no entry.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1, 3}));

    // A press at three quarters of its width sets it there (400 units = 200 pixels, centred).
    Frames(1);
    // With whole numbers on, the 7.5 expected below would be rounded.
    slider->set_wholeNumbers(false);
    // The slider's left edge is at 270 - 100 = 170 pixels, so 150 further is 150 / 200 = 0.75 of
    // the range 0 to 10.
    Press({170 + 150, 480});
    EXPECT_NEAR(slider->value(), 7.5f, 0.05f);
    Release({170 + 150, 480});
}

TEST_F(UI, AVirtualButtonIsHeldFromPressToReleaseWhereverThePointerGoes)
{
    // Anchored to the bottom-left corner, it covers pixels 0 to 100 each way: (50, 50) is on it
    // and (400, 800) far off.
    GameObject* o = Panel("RotateLeft", canvasObject, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
    o->AddComponent<Image>();
    o->AddComponent<VirtualButton>("RotateLeft");
    Frames(1);
    EXPECT_FALSE(VirtualInput::GetButton("RotateLeft"));
    Press({50, 50});
    EXPECT_TRUE(VirtualInput::GetButton("RotateLeft"));
    Input::QueuePointer(Input::PointerAction::Move, {400, 800});
    Frames(1);
    EXPECT_TRUE(VirtualInput::GetButton("RotateLeft"));
    Release({400, 800});
    EXPECT_FALSE(VirtualInput::GetButton("RotateLeft"));
    // A name that no control here was given reads as not held.
    EXPECT_FALSE(VirtualInput::GetButton("RotateRight"));
}
