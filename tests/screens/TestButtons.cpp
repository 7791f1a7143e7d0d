// The button of every screen (the single game handler, the gray state, the click sound) and
// the small widgets placed in screens.
#include "ScreensTest.h"

#include "toolkit/GUI_Alpha.h"
#include "toolkit/GUI_Button.h"
#include "toolkit/GUI_ButtonPlaySound.h"
#include "toolkit/GUI_MiLightList.h"
#include "toolkit/GUI_Milight.h"
#include "toolkit/GUI_SliderImage.h"
#include "toolkit/GUI_ValueUI.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Vector2;

namespace {

class Widgets : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    // Anchors and pivot all sit at the middle, so the position is an offset from the parent's
    // centre and sizeDelta is the object's real size, which the tests below read back. A null
    // parent means the canvas.
    GameObject* Ui(const std::string& name, GameObject* parent, Vector2 position, Vector2 size)
    {
        GameObject* o = GameObject::Create(name, parent ? parent : canvas);
        o->AddComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return o;
    }
    // A button with a picture, a label below it and the click sound.
    GUI_Button* MakeButton()
    {
        // The image is the button's target graphic, whose material shows the gray state. The label
        // is a child because the button looks for its text below itself. Callers run a frame
        // before they use the button.
        GameObject* o = Ui("Button", nullptr, {0, 0}, {300, 120});
        o->AddComponent<engine::Image>();
        label = Ui("Label", o, {0, 0}, {300, 120})->AddComponent<engine::Text>();
        auto* button = o->AddComponent<GUI_Button>();
        o->AddComponent<GUI_ButtonPlaySound>()->audioClip = engine::Resources::Load<engine::AudioClip>("Sound/Click");
        return button;
    }
    // The texture's size becomes the sprite's native size, which the light row test tells apart by
    // 40 and 20 pixels.
    static std::shared_ptr<engine::Sprite> Picture(int w, int h)
    {
        return engine::Sprite::Create(std::make_shared<engine::Texture>(w, h));
    }

    GameObject* canvas = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(Widgets, ButtonRaisesOnlyTheLastHandlerWhileNotGrayAndAlwaysClicks)
{
    GUI_Button* button = MakeButton();
    Frames(1);
    std::vector<std::string> calls;
    sounds.clear();
    // Takes the place of the fixture's listener, so sounds and handler calls land in one list and
    // their order can be compared.
    engine::AudioSource::set_play_listener([&](const std::string& clip) { calls.push_back("sound:" + clip); });
    button->SetNewListener([&](GameObject*) { calls.push_back("first"); });
    // Replaces the first handler rather than joining it, and checks that the handler is given the
    // button's own object.
    button->SetNewListener([&](GameObject* go) { calls.push_back(go == button->gameObject() ? "second" : "?"); });
    const Vector2 centre = ScreenCentre(button->gameObject());

    Tap(centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "sound:Click"})) << "handler first, then the click";

    calls.clear();
    button->SetGrayShader();
    ASSERT_NE(button->targetGraphic()->material(), nullptr);
    EXPECT_EQ(button->targetGraphic()->material()->shader(), "Gray");
    Tap(centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"sound:Click"})) << "a gray button only clicks";

    calls.clear();
    // The button's SetActive does more than hide the object: false also turns it gray and shuts
    // off the handler, and true undoes both, including the gray set above.
    button->SetActive(false);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    button->SetActive(true);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_EQ(button->targetGraphic()->material()->shader(), "Sprite");
    Tap(centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "sound:Click"}));

    // Hidden by SetActive(false) and shown by other means, it stays gray and off.
    calls.clear();
    button->SetActive(false);
    // Showing the object directly passes by the button's own SetActive(true), the call that would
    // bring back the material and the handler.
    button->gameObject()->SetActive(true);
    Tap(centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"sound:Click"}));
}

namespace {
// A screen whose handler counts clicks.
class CountingScreen : public engine::Behaviour {
public:
    void Clicked(GameObject*) { ++clicks; }
    int clicks = 0;
};
} // namespace

TEST_F(Widgets, AScreensHandlerRunsWhileTheScreenLivesAndNotAfter)
{
    GUI_Button* button = MakeButton();
    // An object of its own, outside the canvas, so that destroying the screen leaves the button
    // alive and still tappable.
    GameObject* screenObject = GameObject::Create("Screen");
    auto* screen = screenObject->AddComponent<CountingScreen>();
    Frames(1);
    // Naming the screen along with its method lets the button tie the handler to the screen's
    // life; a plain lambda holding the pointer could not tell that the screen is gone.
    button->SetNewListener(screen, &CountingScreen::Clicked);
    const Vector2 centre = ScreenCentre(button->gameObject());
    Tap(centre);
    // The count is read while the screen lives; after the destruction below the pointer must not
    // be used, so the last tap has no count to compare.
    EXPECT_EQ(screen->clicks, 1);

    engine::Destroy(screenObject);
    Frames(1); // the screen is freed at the frame's end
    Tap(centre); // must not reach the freed screen (the sanitizer build sees a use after free)
}

TEST_F(Widgets, ButtonFindsItsLabelAndSetsIt)
{
    GUI_Button* button = MakeButton();
    Frames(1);
    EXPECT_EQ(button->buttonText.get(), label);
    button->SetText("Play");
    EXPECT_EQ(label->text(), "Play");

    GameObject* bare = Ui("Bare", nullptr, {0, 300}, {100, 100});
    bare->AddComponent<engine::Image>();
    auto* unlabelled = bare->AddComponent<GUI_Button>();
    Frames(1);
    unlabelled->SetText("ignored"); // no label: nothing happens
    EXPECT_EQ(unlabelled->buttonText, nullptr);
}

TEST_F(Widgets, ValueRowSizesAndHidesItsOptionalParts)
{
    GameObject* row = Ui("Row", nullptr, {0, 0}, {400, 80});
    auto* valueUI = row->AddComponent<GUI_ValueUI>();
    valueUI->background = Ui("Background", row, {0, 0}, {10, 10})->AddComponent<engine::Image>();
    valueUI->iconText = Ui("IconText", row, {0, 0}, {10, 10})->AddComponent<engine::Text>();
    valueUI->valueText = Ui("Value", row, {0, 0}, {10, 10})->AddComponent<engine::Text>();
    GameObject* buttonObject = Ui("EventButton", row, {0, 0}, {10, 10});
    buttonObject->AddComponent<engine::Image>();
    valueUI->eventButton = buttonObject->AddComponent<GUI_Button>();
    valueUI->slider = Ui("Slider", row, {0, 0}, {10, 10})->AddComponent<engine::Slider>();
    // The icon text and the slider keep their default of not being shown, so the start hides those
    // two and leaves the button.
    valueUI->showEventButton = true;

    // The waking step has already sized both; the start hides the parts not asked for.
    valueUI->SetWidth(300);
    // The background is 12 wider than the given width and 60 high, the slider 20 narrower and 40
    // high: 300 gives 312 and 280.
    EXPECT_EQ(valueUI->background->rectTransform()->sizeDelta(), Vector2(312, 60));
    EXPECT_EQ(valueUI->slider->GetComponent<engine::RectTransform>()->sizeDelta(), Vector2(280, 40));
    Frames(1);
    EXPECT_FALSE(valueUI->iconText->gameObject()->activeSelf());
    EXPECT_TRUE(valueUI->eventButton->gameObject()->activeSelf());
    EXPECT_FALSE(valueUI->slider->gameObject()->activeSelf());

    // The width is not clamped: 0 gives 0 + 12 = 12 for the background and 0 - 20 = -20 for the
    // slider.
    valueUI->SetWidth(0);
    EXPECT_EQ(valueUI->background->rectTransform()->sizeDelta(), Vector2(12, 60));
    EXPECT_EQ(valueUI->slider->GetComponent<engine::RectTransform>()->sizeDelta(), Vector2(-20, 40));

    valueUI->SetValue("42");
    // The icon text's object is hidden by now, yet its text is still set.
    valueUI->SetIconValue("x3");
    EXPECT_EQ(valueUI->valueText->text(), "42");
    EXPECT_EQ(valueUI->iconText->text(), "x3");

    // The row's callback bypasses the game handler: it fires on a gray button too.
    int fired = 0;
    valueUI->SetButtonEvent([&] { ++fired; });
    valueUI->eventButton->SetGrayShader();
    Tap(ScreenCentre(buttonObject));
    EXPECT_EQ(fired, 1);
}

TEST_F(Widgets, ValueRowWakesWithItsDefaultWidth)
{
    // Waking runs SetWidth(300), with the parts wired before the row wakes.
    engine::World::Get().BeginBuild();
    GameObject* row = Ui("Row", nullptr, {0, 0}, {400, 80});
    auto* valueUI = row->AddComponent<GUI_ValueUI>();
    valueUI->background = Ui("Background", row, {0, 0}, {10, 10})->AddComponent<engine::Image>();
    valueUI->slider = Ui("Slider", row, {0, 0}, {10, 10})->AddComponent<engine::Slider>();
    valueUI->showIconText = valueUI->showEventButton = valueUI->showSlider = true;
    engine::World::Get().FinishBuild();
    // No frame has run, so these sizes come from the waking and not from the start.
    EXPECT_EQ(valueUI->background->rectTransform()->sizeDelta(), Vector2(312, 60));
    EXPECT_EQ(valueUI->slider->GetComponent<engine::RectTransform>()->sizeDelta(), Vector2(280, 40));
}

TEST_F(Widgets, SliderImageFollowsItsFraction)
{
    GameObject* bar = Ui("Bar", nullptr, {0, 0}, {400, 30});
    bar->AddComponent<engine::Image>();
    auto* slider = bar->AddComponent<GUI_SliderImage>();
    const auto size = [&] { return bar->GetComponent<engine::RectTransform>()->sizeDelta(); };
    // Set before the first frame, in which the widget must take the bar's 400 as its full width
    // before it applies the fraction.
    slider->sliderValue = 0.5f;
    Frames(1);
    EXPECT_EQ(size(), Vector2(200, 30));
    slider->sliderValue = 1.5f;
    Frames(1);
    // The fraction applies to the remembered 400, not to the current 200, which would have given
    // 300. The height stays as it was.
    EXPECT_EQ(size(), Vector2(600, 30)) << "not clamped";
}

TEST_F(Widgets, LightRowChasesAndFlashes)
{
    GameObject* row = Ui("Lights", nullptr, {0, 0}, {800, 60});
    const auto lit = Picture(40, 40), dark = Picture(20, 20);
    // The lights start at 1 x 1, so a later size of 40 or 20 can only come from the picture shown.
    // They are children of the row before its first frame, when the list gathers them.
    for (int i = 0; i < 10; ++i) {
        GameObject* o = Ui("Light", row, {0, 0}, {1, 1});
        o->AddComponent<engine::Image>();
        auto* light = o->AddComponent<GUI_Milight>();
        light->openSprite = lit;
        light->closeSprite = dark;
    }
    auto* list = row->AddComponent<GUI_MiLightList>();
    list->lightType = GUI_MiLightList::LightType::move;
    // One character for each light in list order, '#' for the open picture and '.' for any other.
    const auto litNow = [&] {
        std::string s;
        for (const auto& light : list->lights)
            s += light->image->sprite() == lit ? '#' : '.';
        return s;
    };
    Frames(1); // the start finds the lights and takes the first step
    ASSERT_EQ(list->lights.size(), 10u);
    EXPECT_EQ(litNow(), "#######...");
    EXPECT_EQ(list->lights[0]->image->rectTransform()->sizeDelta(), Vector2(40, 40)) << "native size";
    EXPECT_EQ(list->lights[9]->image->rectTransform()->sizeDelta(), Vector2(20, 20));
    // Each step moves the run of seven lit lights on by one and wraps it round the ten: from light
    // 4 it covers 4 to 9 and then 0, from light 5 it covers 5 to 9, 0 and 1.
    const char* expected[] = {".#######..", "..#######.", "...#######", "#...######", "##...#####"};
    for (const char* step : expected) {
        list->Light();
        EXPECT_EQ(litNow(), step);
    }
    // Counting the one in the first frame, six steps have lit runs starting at 0 to 5; curLight
    // already holds the start of the next.
    EXPECT_EQ(list->curLight, 6);

    list->openCount = 0;
    list->Light();
    EXPECT_EQ(litNow(), "..........");

    list->lightType = GUI_MiLightList::LightType::flash;
    // With flashOff false the even places light up; the step then flips the flag, so the next one
    // lights the odd places.
    list->flashOff = false;
    list->Light();
    EXPECT_EQ(litNow(), "#.#.#.#.#.");
    list->Light();
    EXPECT_EQ(litNow(), ".#.#.#.#.#");
}

TEST_F(Widgets, AlphaGroupScalesEachGraphicsOwnAlpha)
{
    GameObject* group = Ui("Group", nullptr, {0, 0}, {100, 100});
    auto* a = Ui("A", group, {0, 0}, {10, 10})->AddComponent<engine::Image>();
    auto* b = Ui("B", group, {0, 0}, {10, 10})->AddComponent<engine::Text>();
    a->set_color({1, 0, 0, 0.8f});
    b->set_color({0, 1, 0, 1});
    auto* fade = group->AddComponent<GUI_Alpha>();
    fade->graphics = {a, b};
    fade->alpha = 0.5f;
    Frames(1);
    // The group's alpha multiplies each graphic's own: 0.8 * 0.5 = 0.4 and 1 * 0.5 = 0.5. The
    // colour channels are left alone.
    EXPECT_FLOAT_EQ(a->color().a, 0.4f);
    EXPECT_FLOAT_EQ(b->color().a, 0.5f);
    EXPECT_EQ(a->color().r, 1.0f);

    a->set_color({1, 0, 0, 1}); // overwritten in the next frame
    fade->alpha = 1;
    Frames(1);
    // The result is the 0.8 remembered from the start times 1. Neither the 0.4 written before nor
    // the 1 set from outside counts as the graphic's own alpha, so repeated frames do not fade it
    // further.
    EXPECT_FLOAT_EQ(a->color().a, 0.8f);
}

} // namespace
