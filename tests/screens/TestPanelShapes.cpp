// The map's panels at every shape of window from a tall phone (9 : 32) to a wide screen
// (2.4 : 1): modal over the whole map, every text in its panel and clear of the controls, every
// control inside the window with a margin.
#include "ScreensTest.h"
#include "screens/LevelUI_DailyEntry.h"
#include "screens/LevelUI_EndlessChooser.h"
#include "screens/LevelUI_SettingGUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

struct Box {
    const engine::GameObject* object;
    engine::Rect rect; // screen pixels
    std::string name() const { return object->name(); }
};

// The least room, in screen pixels, between a control and the window's edge, and between a
// text and a control it is not part of.
constexpr float kMargin = 8;
constexpr float kGap = 4;

engine::Rect Grown(const engine::Rect& r, float by)
{
    return engine::Rect::MinMax(r.xMin() - by, r.yMin() - by, r.xMax() + by, r.yMax() + by);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b)
{
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.xMin() >= outer.xMin() && inner.yMin() >= outer.yMin() && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}

bool Under(const engine::GameObject* object, const engine::GameObject* root)
{
    for (; object; object = object->parent())
        if (object == root)
            return true;
    return false;
}

} // namespace

class PanelShapes : public ScreensTest {
protected:
    // The shown texts and controls under `root`, and the panel's own rectangle.
    void Measure(const engine::GameObject* root, std::vector<Box>& texts, std::vector<Box>& controls,
                 engine::Rect& panel) const
    {
        std::vector<engine::Canvas::Node> nodes;
        for (engine::Canvas* canvas : engine::Canvas::ordered()) {
            canvas->Layout(nodes);
            const float s = canvas->scaleFactor();
            for (const auto& n : nodes) {
                if (!Under(n.object, root) || !n.object->activeInHierarchy())
                    continue;
                const engine::Vector2 a = n.toCanvas.Apply(n.rect.position()) * s;
                const engine::Vector2 b = n.toCanvas.Apply(n.rect.position() + n.rect.size()) * s;
                const Box box{n.object, engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y),
                                                                     std::max(a.x, b.x), std::max(a.y, b.y))};
                if (n.object->name() == "Panel" && n.object->parent() == root)
                    panel = box.rect;
                if (n.object->GetComponent<engine::Text>())
                    texts.push_back(box);
                if (n.object->GetComponent<engine::Button>())
                    controls.push_back(box);
            }
        }
    }
};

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
            std::vector<Box> texts, controls;
            engine::Rect panel;
            Measure(root, texts, controls, panel);
            ASSERT_GT(panel.width, 0);
            ASSERT_FALSE(controls.empty());
            for (const Box& c : controls)
                EXPECT_TRUE(Inside(Grown(c.rect, kMargin), window)) << c.name() << " is not inside the window with a margin";
            for (const Box& t : texts) {
                EXPECT_TRUE(Inside(t.rect, panel)) << t.name() << " leaves its panel";
                for (const Box& c : controls) {
                    // A button's own label lies on it.
                    if (Under(t.object, c.object))
                        continue;
                    EXPECT_FALSE(Overlap(Grown(t.rect, kGap), c.rect)) << t.name() << " runs into " << c.name();
                }
            }
            // Modal: a press on the map's buttons beneath lands on the panel's dimming.
            for (GUI_Button* beneath : {daily->openButton.get(), endless->openButton.get(), settings->settingButton.get()}) {
                const engine::Vector2 at = ScreenCentre(beneath->gameObject());
                const engine::Graphic* hit = engine::Canvas::RaycastGraphic(at);
                ASSERT_NE(hit, nullptr);
                EXPECT_TRUE(Under(hit->gameObject(), root)) << beneath->gameObject()->name() << " takes presses under the panel (" << hit->gameObject()->name() << ")";
            }
            root->SetActive(false);
        }
    }
}
