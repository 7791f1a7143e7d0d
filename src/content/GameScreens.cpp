#include "content/GameScreens.h"

#include "content/Art.h"
#include "content/UiParts.h"
#include "screens/GameGUI_Controller.h"
#include "screens/GameGUI_FirstRunHand.h"
#include "screens/GameGUI_GamingUI.h"
#include "screens/GameGUI_HintPanel.h"
#include "screens/GameGUI_LevelComplete.h"
#include "screens/GameGUI_PuaseUI.h"
#include "toolkit/GUI_Button.h"
#include "toolkit/Vesk_ScaleTween.h"

#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualButton.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <string_view>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Color kPanel{0.15f, 0.13f, 0.40f, 0.97f};
constexpr Color kDim{0.01f, 0.0f, 0.06f, 0.62f};
constexpr Color kRoundButton{0.30f, 0.34f, 0.82f, 1};
constexpr Color kMainButton{0.20f, 0.72f, 0.45f, 1};
constexpr Color kPill{0.06f, 0.05f, 0.20f, 0.55f};
// Dark enough that a sentence over the board reads at a glance.
constexpr Color kHintBacking{0.04f, 0.03f, 0.14f, 0.88f};
constexpr Color kTitle{1.0f, 0.93f, 0.55f, 1};
constexpr Color kLabel{0.72f, 0.76f, 1.0f, 1};
// The landscape heads-up display's columns: the left one's anchor and middle, the right one's anchor.
constexpr Vector2 kTopLeft{0, 1};
constexpr float kColumn = 240;
constexpr Vector2 kBottomRight{1, 0};

// A round button with an icon; the icon is its target graphic when `iconIsTarget`.
GUI_Button* RoundButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position,
                        std::string_view icon, float size = 150, Color color = kRoundButton, bool iconIsTarget = false)
{
    GameObject* o = UiObject(name, parent, anchor, position, {size, size});
    engine::Image* background = AddImage(o, "button_round", color, true);
    GameObject* glyph = UiObject("Icon", o, {0.5f, 0.5f}, {0, 0}, {size * 0.6f, size * 0.6f});
    engine::Image* iconImage = AddImage(glyph, icon, Color::white(), false);
    auto* button = o->AddComponent<GUI_Button>();
    button->set_targetGraphic(iconIsTarget ? static_cast<engine::Graphic*>(iconImage) : background);
    return button;
}

// A wide button with an icon and a label.
GUI_Button* WideButton(const std::string& name, GameObject* parent, Vector2 position, std::string_view icon,
                       const std::string& label, float height = 160)
{
    GameObject* o = UiObject(name, parent, {0.5f, 0.5f}, position, {560, height});
    AddImage(o, "button", kMainButton, true);
    AddImage(UiObject("Icon", o, {0, 0.5f}, {100, 0}, {90, 90}), icon, Color::white(), false);
    AddText(UiObject("Label", o, {0.5f, 0.5f}, {45, 0}, {360, 120}), label, 64, Color::white(), engine::FontStyle::Bold);
    return o->AddComponent<GUI_Button>();
}

GameObject* Panel(GameObject* screen, Vector2 size, const std::string& title, float landscapeScale = 0.88f)
{
    // The dimmed play behind reaches every edge; the panel stays in the middle, a little
    // smaller on a landscape screen so that it fits its height.
    FillScreen(screen);
    AddImage(screen, "white", kDim, true);
    GameObject* panel = UiObject("Panel", screen, {0.5f, 0.5f}, {0, 0}, size);
    PlaceInLandscape(panel, {0.5f, 0.5f}, {0, 0}, {}, landscapeScale);
    AddImage(panel, "panel", kPanel, true);
    AddText(UiObject("Title", panel, {0.5f, 1}, {0, -120}, {820, 140}), title, 84, kTitle, engine::FontStyle::Bold);
    return panel;
}

void BuildGamingUI(GameObject* canvas)
{
    GameObject* screen = UiWhole("GameGUI_GamingUI", canvas);
    auto* hud = screen->AddComponent<GameGUI_GamingUI>();

    // On a landscape screen the board takes the middle: the clock, stars and counters stand
    // in a column at its left, undo and hint in one at its right, near the hand on the mouse.
    hud->puaseButton = RoundButton("PuaseButton", screen, {0, 1}, {115, -120}, "icon_pause", 140);
    PlaceInLandscape(hud->puaseButton->gameObject(), kTopLeft, {95, -95});

    GameObject* clock = UiObject("Clock", screen, {0.5f, 1}, {0, -105}, {520, 120});
    AddImage(clock, "button", kPill, false);
    hud->timeText = AddText(UiObject("TimeText", clock, {0.5f, 0.5f}, {0, 0}, {500, 110}), "00:00:00", 76, Color::white(), engine::FontStyle::Bold);
    PlaceInLandscape(clock, kTopLeft, {kColumn, -235}, {}, 0.85f);
    GameObject* level = UiObject("Level", screen, {1, 1}, {-135, -120}, {230, 100});
    PlaceInLandscape(level, kTopLeft, {335, -95});
    AddImage(level, "button", kPill, false);
    hud->levelText = AddText(UiObject("LevelText", level, {0.5f, 0.5f}, {0, 0}, {210, 90}), "Level 1", 48,
                             Color::white(), engine::FontStyle::Bold);
    hud->levelText->set_shrinkToFit(true);

    // Left to right 0, 1, 2: the marks go out from the right.
    for (int i = 0; i < 3; ++i) {
        GameObject* mark = UiObject("Star" + std::to_string(i), screen, {0.5f, 1},
                                    {static_cast<float>(i - 1) * 95.0f, -225}, {86, 86});
        AddImage(mark, "star_on", Color::white(), false);
        PlaceInLandscape(mark, kTopLeft, {kColumn + static_cast<float>(i - 1) * 95.0f, -350});
        hud->stars[static_cast<size_t>(i)] = mark;
    }

    const auto counter = [screen](const std::string& name, float x, float landscapeY, std::string_view icon, Color tint) {
        GameObject* pill = UiObject(name, screen, {0.5f, 1}, {x, -340}, {330, 110});
        PlaceInLandscape(pill, kTopLeft, {kColumn, landscapeY});
        AddImage(pill, "button", kPill, false);
        AddImage(UiObject("Icon", pill, {0, 0.5f}, {70, 0}, {80, 80}), icon, tint, false);
        // The count keeps to the right of its icon: from 120 to 315 of the pill's 330.
        engine::Text* count = AddText(UiObject("Count", pill, {0, 0.5f}, {217.5f, 0}, {195, 100}), "0/0", 60,
                                      Color::white(), engine::FontStyle::Bold);
        // Large authored boards count in hundreds.
        count->set_shrinkToFit(true);
        return count;
    };
    hud->targetText = counter("Crystals", -190, -480, "crystal", Color::white());
    hud->linkText = counter("Links", 190, -610, "token", {0.55f, 0.85f, 1.0f, 1});

    // What hints cost, said where the player looks: beside the counters once one is taken,
    // and under the hint button before.
    hud->hintNotice = UiObject("HintNotice", screen, {0.5f, 1}, {0, -445}, {900, 70});
    hud->hintNoticeText = AddText(hud->hintNotice.get(), "", 42, kTitle, engine::FontStyle::Bold);
    hud->hintNoticeText->set_shrinkToFit(true);
    PlaceInLandscape(hud->hintNotice.get(), kTopLeft, {kColumn, -715}, Vector2{700, 70}, 0.62f);
    hud->hintNotice->SetActive(false);
    hud->undoButton = RoundButton("UndoButton", screen, {0.5f, 0}, {-130, 175}, "icon_undo", 140);
    PlaceInLandscape(hud->undoButton->gameObject(), kBottomRight, {-150, 420});
    hud->hintButton = RoundButton("HintButton", screen, {0.5f, 0}, {130, 175}, "icon_hint", 140, {0.62f, 0.45f, 0.12f, 1});
    PlaceInLandscape(hud->hintButton->gameObject(), kBottomRight, {-150, 175});
    for (const auto& [name, x, landscapeY, label] : {std::tuple{"UndoLabel", -130.0f, 315.0f, "Undo"},
                                                     std::tuple{"HintLabel", 130.0f, 70.0f, "Hint: next step"}}) {
        GameObject* o = UiObject(name, screen, {0.5f, 0}, {x, 70}, {250, 56});
        PlaceInLandscape(o, kBottomRight, {-150, landscapeY});
        // 12 CSS pixels on the smallest phone.
        engine::Text* text = AddText(o, label, 36, kLabel);
        text->set_shrinkToFit(true);
    }

    // The hint's sentence: over the top of the board or its foot, whichever leaves its marks in
    // view, beside the heads-up display rather than in it (it comes and goes over the board).
    // Presses pass through to the board.
    auto* sentence = UiWhole("HintSentence", canvas)->AddComponent<GameGUI_HintPanel>();
    for (size_t i = 0; i < sentence->places.size(); ++i) {
        const bool top = i == 0;
        GameObject* holder = UiObject(top ? "HintTop" : "HintFoot", sentence->gameObject(), {0.5f, top ? 1.0f : 0.0f},
                                      {0, top ? -485.0f : 345.0f}, {1040, 170});
        PlaceInLandscape(holder, {0.5f, top ? 1.0f : 0.0f}, {85, top ? -100.0f : 100.0f});
        GameGUI_HintPanel::Place& place = sentence->places[i];
        place.holder = holder;
        place.panel = UiWhole("Panel", holder);
        AddImage(place.panel.get(), "button", kHintBacking, false);
        place.sentence = AddText(UiObject("Sentence", place.panel.get(), {0.5f, 1}, {0, -64}, {990, 112}), "", 46,
                                 Color::white(), engine::FontStyle::Bold);
        place.offer = AddText(UiObject("Offer", place.panel.get(), {0.5f, 0}, {0, 30}, {990, 44}), "", 38, kTitle);
        for (engine::Text* text : {place.sentence.get(), place.offer.get()})
            text->set_shrinkToFit(true);
        place.panel->SetActive(false);
    }

    // Level 1's first play: a hand shows the drag; it lets presses through to the board.
    GameObject* hand = UiObject("FirstRunHand", screen, {0, 0}, {0, 0}, {0.45f, 1}, {0, 0}, {190, 190});
    AddImage(hand, "hand", Color::white(), false);
    auto* firstRun = hand->AddComponent<GameGUI_FirstRunHand>();
    auto* trail = GameObject::Create("FirstRunTrail")->AddComponent<engine::LineRenderer>();
    trail->set_startWidth(0.3f);
    trail->set_endWidth(0.3f);
    trail->set_startColor({1, 1, 1, 0.75f});
    trail->set_endColor({1, 1, 1, 0.75f});
    firstRun->trail = trail;

    // The view turns while one of these is held.
    for (const auto& [name, x, icon] : {std::tuple{"RotateLeft", 120.0f, "icon_rotate_left"},
                                        std::tuple{"RotateRight", -120.0f, "icon_rotate_right"}}) {
        GameObject* o = UiObject(name, screen, {x > 0 ? 0.0f : 1.0f, 0}, {x, 150}, {150, 150});
        PlaceInLandscape(o, {0, 0}, {x > 0 ? 110.0f : 290.0f, 110});
        AddImage(o, "button_round", {0.22f, 0.24f, 0.62f, 0.85f}, true);
        AddImage(UiObject("Icon", o, {0.5f, 0.5f}, {0, 0}, {90, 90}), icon, Color::white(), false);
        o->AddComponent<engine::VirtualButton>(name);
    }
}

// The button that shares the level's code: a link where the game runs in a page, else the code.
GUI_Button* CopyButton(const std::string& name, GameObject* panel, engine::Vector2 anchor, engine::Vector2 position)
{
    // A finger's size on the smallest phone, as the round buttons are.
    GameObject* o = UiObject(name, panel, anchor, position, {200, 135});
    AddImage(o, "button", kRoundButton, true);
    AddText(UiObject("Label", o, {0.5f, 0.5f}, {0, 0}, {200, 90}), engine::Application::canCopyLink() ? "Copy link" : "Copy",
            40, Color::white(), engine::FontStyle::Bold);
    return o->AddComponent<GUI_Button>();
}

void BuildPuaseUI(GameObject* canvas)
{
    GameObject* screen = UiWhole("GameGUI_PuaseUI", canvas);
    auto* pause = screen->AddComponent<GameGUI_PuaseUI>();
    // As tall as the complete panel, for the code's row with its Copy button under the switches.
    GameObject* panel = Panel(screen, {900, 1240}, "Paused", 0.84f);

    pause->playButton = WideButton("PlayButton", panel, {0, 220}, "icon_next", "Resume");
    pause->restartButton = RoundButton("PuaseRestartButton", panel, {0.5f, 0.5f}, {-120, -20}, "icon_restart", 170);
    pause->homeButton = RoundButton("PuaseHomeButton", panel, {0.5f, 0.5f}, {120, -20}, "icon_home", 170);

    pause->musicOnIcon = Art::Get("icon_music");
    pause->soundOnIcon = Art::Get("icon_sound");
    pause->musicOffIcon = Art::Get("icon_music_off");
    pause->soundOffIcon = Art::Get("icon_sound_off");
    const Color switchColor{0.45f, 0.30f, 0.78f, 1};
    pause->musicButton =
        RoundButton("MusicButton", panel, {0.5f, 0.5f}, {-120, -255}, "icon_music", 150, switchColor, true);
    pause->soundButton =
        RoundButton("SoundButton", panel, {0.5f, 0.5f}, {120, -255}, "icon_sound", 150, switchColor, true);
    AddText(UiObject("MusicLabel", panel, {0.5f, 0.5f}, {-120, -375}, {240, 60}), "Music", 40, kLabel,
            engine::FontStyle::Normal);
    AddText(UiObject("SoundLabel", panel, {0.5f, 0.5f}, {120, -375}, {240, 60}), "Sound", 40, kLabel,
            engine::FontStyle::Normal);
    pause->codeText = AddText(UiObject("CodeText", panel, {0.5f, 0}, {-120, 125}, {600, 60}), "", 36, kLabel,
                              engine::FontStyle::Normal);
    pause->copyButton = CopyButton("PauseCopyButton", panel, {0.5f, 0}, {300, 125});
    KeyFocus(panel, {pause->playButton.get(), pause->restartButton.get(), pause->homeButton.get(),
                     pause->musicButton.get(), pause->soundButton.get(), pause->copyButton.get()});
}

void BuildLevelComplete(GameObject* canvas)
{
    GameObject* screen = UiWhole("GameGUI_LevelComplete", canvas);
    auto* complete = screen->AddComponent<GameGUI_LevelComplete>();
    GameObject* panel = Panel(screen, {900, 1240}, "Level Complete!", 0.84f);

    // Entry 0 in the middle, raised; 1 on the left, 2 on the right.
    struct StarPlace {
        float x, y, size;
    };
    const StarPlace places[] = {{0, 225, 240}, {-250, 185, 190}, {250, 185, 190}};
    for (int i = 0; i < 3; ++i) {
        const StarPlace& p = places[i];
        GameObject* o = UiObject("Star" + std::to_string(i), panel, {0.5f, 0.5f}, {p.x, p.y}, {p.size, p.size});
        complete->stars[static_cast<size_t>(i)] = AddImage(o, "star_big", {0, 0, 0, 0.5f}, false);
        // The pop of a lit star.
        auto* pop = o->AddComponent<Vesk_ScaleTween>();
        pop->awakePlay = false;
        pop->animationTime = 0.35f;
        pop->fromVector = {1.6f, 1.6f, 1};
        pop->toVector = {1, 1, 1};
    }

    // Clear gaps down the panel: stars, labels, values, the code, Next, then the round buttons.
    AddText(UiObject("TimeLabel", panel, {0.5f, 0.5f}, {-180, 35}, {300, 80}), "Time", 50, kLabel,
            engine::FontStyle::Normal);
    complete->timeText = AddText(UiObject("TimeText", panel, {0.5f, 0.5f}, {-180, -40}, {340, 90}), "00:00:00", 62, Color::white(), engine::FontStyle::Bold);
    AddText(UiObject("CrystalLabel", panel, {0.5f, 0.5f}, {180, 35}, {300, 80}), "Crystals", 50, kLabel,
            engine::FontStyle::Normal);
    complete->targetText = AddText(UiObject("CrystalText", panel, {0.5f, 0.5f}, {180, -40}, {340, 90}), "0", 62, Color::white(), engine::FontStyle::Bold);

    complete->nextButton = WideButton("NextButton", panel, {0, -235}, "icon_next", "Next", 140);
    complete->restartButton =
        RoundButton("CompleteRestartButton", panel, {0.5f, 0.5f}, {-230, -405}, "icon_restart", 150);
    complete->homeButton = RoundButton("CompleteHomeButton", panel, {0.5f, 0.5f}, {-40, -405}, "icon_home", 150);
    complete->codeText = AddText(UiObject("CodeText", panel, {0.5f, 0.5f}, {0, -115}, {820, 60}), "", 40, kLabel,
                                 engine::FontStyle::Normal);
    complete->shareButton = CopyButton("ShareButton", panel, {0.5f, 0.5f}, {190, -405});
    // What the hints took and their rule, two lines between the round buttons and the border.
    complete->hintNotice = UiObject("HintNotice", panel, {0.5f, 0.5f}, {0, -545}, {820, 84});
    complete->hintSummaryText = AddText(UiObject("Summary", complete->hintNotice.get(), {0.5f, 1}, {0, -20}, {820, 40}),
                                        "", 36, kTitle, engine::FontStyle::Bold);
    complete->hintRuleText = AddText(UiObject("Rule", complete->hintNotice.get(), {0.5f, 0}, {0, 18}, {820, 36}), "",
                                     30, kLabel, engine::FontStyle::Normal);
    for (engine::Text* text : {complete->hintSummaryText.get(), complete->hintRuleText.get()})
        text->set_shrinkToFit(true);
    complete->hintNotice->SetActive(false);
    KeyFocus(panel, {complete->nextButton.get(), complete->restartButton.get(), complete->homeButton.get(),
                     complete->shareButton.get()});
}

} // namespace

void BuildGameScreens(GameObject* canvas)
{
    BuildGamingUI(canvas);
    BuildPuaseUI(canvas);
    BuildLevelComplete(canvas);
    canvas->AddComponent<GameGUI_Controller>();
}
