// The map's panels at every shape of window from a tall phone (9 : 32) to a wide screen
// (2.4 : 1): modal over the whole map, every text in its panel and clear of the controls, every
// control inside the window with a margin.
#include "PanelBoxes.h"
#include "ScreensTest.h"
#include "screens/LevelUI_DailyEntry.h"
#include "screens/LevelUI_EndlessChooser.h"
#include "screens/LevelUI_SettingGUI.h"

using PanelShapes = ScreensTest;

TEST_F(PanelShapes, EveryMapPanelAtEveryShapeKeepsItsTextsInsideAndClearAndItsControlsInTheWindow)
{
    struct Shape {
        int w, h;
    };
    const Shape shapes[] = {{360, 1280}, {360, 640}, {540, 960}, {1000, 1000}, {1200, 700}, {1920, 1080}, {1680, 700}};
    for (const Shape& s : shapes) {
        engine::Screen::set_size(s.w, s.h);
        UseCatalogue(Catalogue({10}, 3));
        Load("Levels");
        for (int i = 0; i < 120 && !GUI_LoadingUI::instance()->isHide(); ++i)
            Frames(1);
        auto* settings = Find("Canvas/LevelUI_SettingGUI")->GetComponent<LevelUI_SettingGUI>();
        auto* daily = Find("Canvas/LevelUI_DailyEntry")->GetComponent<LevelUI_DailyEntry>();
        auto* endless = Find("Canvas/LevelUI_EndlessChooser")->GetComponent<LevelUI_EndlessChooser>();
        const std::pair<const char*, engine::GameObject*> panels[] = {
            {"settings", settings->settingUI.get()}, {"daily", daily->dailyUI.get()}, {"endless", endless->chooserUI.get()}};
        const engine::Rect window{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
        for (const auto& [name, root] : panels) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
            root->SetActive(true);
            Frames(1);
            const PanelBoxes boxes = MeasurePanel(root);
            EXPECT_FALSE(boxes.controls.empty());
            EXPECT_EQ(PanelFaults(boxes, window), std::vector<std::string>{});
            // Modal: a press on the map's buttons beneath lands on the panel's dimming.
            for (GUI_Button* beneath : {daily->openButton.get(), endless->openButton.get(), settings->settingButton.get()}) {
                const engine::Vector2 at = ScreenCentre(beneath->gameObject());
                const engine::Graphic* hit = engine::Canvas::RaycastGraphic(at);
                ASSERT_NE(hit, nullptr);
                EXPECT_TRUE(UiUnder(hit->gameObject(), root)) << beneath->gameObject()->name() << " takes presses under the panel (" << hit->gameObject()->name() << ")";
            }
            root->SetActive(false);
        }
    }
}

// On the smallest phone, 360 x 640 CSS pixels: every control of the map and of its panels
// a finger's size and apart from the next, every text large enough to read.
TEST_F(PanelShapes, OnTheSmallestPhoneEveryControlTakesAFingerAndEveryTextReads)
{
    engine::Screen::set_size(360, 640);
    UseCatalogue(Catalogue({10}, 3));
    Load("Levels");
    for (int i = 0; i < 120 && !GUI_LoadingUI::instance()->isHide(); ++i)
        Frames(1);
    EXPECT_EQ(TouchFaults(MeasurePanel(Find("Canvas"))), std::vector<std::string>{}) << "the map";
    auto* settings = Find("Canvas/LevelUI_SettingGUI")->GetComponent<LevelUI_SettingGUI>();
    auto* daily = Find("Canvas/LevelUI_DailyEntry")->GetComponent<LevelUI_DailyEntry>();
    auto* endless = Find("Canvas/LevelUI_EndlessChooser")->GetComponent<LevelUI_EndlessChooser>();
    for (engine::GameObject* root : {settings->settingUI.get(), daily->dailyUI.get(), endless->chooserUI.get()}) {
        root->SetActive(true);
        Frames(1);
        EXPECT_EQ(TouchFaults(MeasurePanel(root)), std::vector<std::string>{}) << root->name();
        root->SetActive(false);
    }
}
