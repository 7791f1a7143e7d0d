/*
 * Builds the object trees of the map's daily, endless and code screens and of the making spinner,
 * and fills in the fields of the controllers that drive them. Each controller sits on a holder
 * that is not switched off here, while the screen it opens is a separate root below that holder.
 * The panel screens share the helpers: Panel shuts the root and returns the panel, and the builder
 * then adds texts and buttons to it and stores them in the controller. No press is handled here.
 */
#include "content/MadePlayParts.h"

#include <algorithm>

#include "content/UiParts.h"
#include "play/LevelMaker.h"
#include "toolkit/GUI_ButtonPlaySound.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Resources.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

const Color kDim{0.02f, 0.01f, 0.08f, 0.6f};
const Color kPanel{0.22f, 0.18f, 0.48f, 1};
const Color kTitle{1, 0.9f, 0.55f, 1};
const Color kLabel{0.9f, 0.92f, 1, 1};
const Color kSoft{0.75f, 0.75f, 0.95f, 0.9f};
const Color kPlay{0.20f, 0.72f, 0.45f, 1};
const Color kEntry{0.30f, 0.26f, 0.70f, 0.95f};

// A button of one colour with a label; `look` is its picture, for a caller that recolours it.
GUI_Button* LabelButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                        const std::string& label, int textSize, Color color, engine::Image** look = nullptr)
{
    // Loaded for the first button and kept, so later buttons share one clip instead of asking for
    // it again.
    static const auto click = engine::Resources::Load<engine::AudioClip>("Sound/Click");
    GameObject* o = UiObject(name, parent, anchor, position, size);
    engine::Image* image = AddImage(o, "button", color, true);
    if (look)
        *look = image;
    // An empty label makes no text object, which leaves the face free for the caller's own lines,
    // as on the daily button. Otherwise the text box is 20 units narrower at each side: a 380-wide
    // button gives 340.
    if (!label.empty())
        AddText(UiObject("Label", o, {0.5f, 0.5f}, {0, 0}, {size.x - 40, size.y}), label, textSize, Color::white(),
                engine::FontStyle::Bold);
    o->AddComponent<GUI_ButtonPlaySound>()->audioClip = click;
    return o->AddComponent<GUI_Button>();
}

// A dimmed screen with a panel and its title; the dim keeps presses from the map. The screen
// starts shut (as its controller's start leaves it), its panel's picture drawn when it opens.
GameObject* Panel(GameObject* root, Vector2 size, const std::string& title)
{
    FillScreen(root);
    AddImage(root, "white", kDim);
    GameObject* panel = UiObject("Panel", root, {0.5f, 0.5f}, {0, 0}, size);
    // A little smaller on a landscape screen, so that it keeps a margin within its height.
    PlaceInLandscape(panel, {0.5f, 0.5f}, {0, 0}, {}, 0.88f);
    AddImageDrawnWhenShown(panel, "panel", kPanel);
    root->SetActive(false);
    // Clear of the close button in the corner.
    AddText(UiObject("Title", panel, {0.5f, 1}, {0, -110}, {size.x - 340, 120}), title, 80, kTitle,
            engine::FontStyle::Bold);
    // The callers add to the panel, so it is what they get back; the root they already hold.
    return panel;
}

// Hangs on the panel's top right corner: centred 70 units in with a width of 150, it reaches 145
// units in, and the title leaves 170 free at each side.
GUI_Button* CloseButton(GameObject* panel)
{
    static const auto click = engine::Resources::Load<engine::AudioClip>("Sound/Click");
    GameObject* o = UiObject("CloseButton", panel, {1, 1}, {-70, -70}, {150, 150});
    AddImage(o, "button_round", {0.85f, 0.30f, 0.45f, 1});
    AddImage(UiObject("Icon", o, {0.5f, 0.5f}, {0, 0}, {90, 90}), "icon_close", Color::white(), false);
    o->AddComponent<GUI_ButtonPlaySound>()->audioClip = click;
    return o->AddComponent<GUI_Button>();
}

// The opening button goes into the bar, outside the root, so that it remains while the panel is
// shut. The lists of looks run parallel to the lists of buttons, so one index means the same
// choice in both.
LevelUI_EndlessChooser* BuildEndlessChooser(GameObject* canvas, GameObject* bar)
{
    GameObject* holder = UiWhole("LevelUI_EndlessChooser", canvas);
    auto* chooser = holder->AddComponent<LevelUI_EndlessChooser>();
    chooser->openButton = LabelButton("EndlessButton", bar, {1, 0.5f}, {-230, 0}, {380, 150}, "Endless", 58, kEntry);

    GameObject* root = UiWhole("ChooserUI", holder);
    GameObject* panel = Panel(root, {960, 1080}, "Endless");
    AddText(UiObject("SizeLabel", panel, {0.5f, 1}, {0, -230}, {800, 70}), "Board size", 50, kSoft);
    constexpr int kColumns = 3;
    // The heights below are fixed and leave room for two rows, so for six boards: the second row
    // ends near -578 and the Difficulty label starts at -595.
    const size_t boards = LevelUI_EndlessChooser::kBoards.size();
    for (size_t i = 0; i < boards; ++i) {
        const auto& board = LevelUI_EndlessChooser::kBoards[i];
        // Rows of kColumns from the left, so that a board's column goes on straight down and
        // the arrows move along it.
        const float x = (static_cast<float>(i % kColumns) - 1) * 280;
        // Whole-number division gives the row: board 3 is in column 0 of row 1, so x is -280 and y
        // is -510.
        const float y = -350 - static_cast<float>(i / kColumns) * 160;
        engine::Image* look = nullptr;
        chooser->boardButtons.push_back(LabelButton("Board" + std::to_string(board.width) + "x" +
                                                        std::to_string(board.height),
                                                    panel, {0.5f, 1}, {x, y}, {250, 135},
                                                    std::to_string(board.width) + " × " + std::to_string(board.height),
                                                    52, Color::white(), &look));
        chooser->boardLooks.push_back(look);
    }
    AddText(UiObject("DifficultyLabel", panel, {0.5f, 1}, {0, -630}, {800, 70}), "Difficulty", 50, kSoft);
    // A single row for three buttons, at -280, 0 and 280; a fourth would be centred at 560, beyond
    // the panel's edge at 480.
    for (size_t i = 0; i < LevelUI_EndlessChooser::kDifficulties.size(); ++i) {
        std::string name = LevelMaking::DifficultyName(LevelUI_EndlessChooser::kDifficulties[i]);
        std::string label = name;
        // Shifts the first letter from lower to upper case, so the name must not be empty and must
        // start with a lower-case ASCII letter: 'e' becomes 'E'. The object's name keeps the
        // lower-case form.
        label[0] = static_cast<char>(label[0] - 'a' + 'A');
        engine::Image* look = nullptr;
        chooser->difficultyButtons.push_back(LabelButton("Difficulty_" + name, panel, {0.5f, 1},
                                                         {(static_cast<float>(i) - 1) * 280, -750}, {250, 135},
                                                         label, 52, Color::white(), &look));
        chooser->difficultyLooks.push_back(look);
    }
    chooser->playButton = LabelButton("EndlessPlayButton", panel, {0.5f, 0}, {0, 130}, {560, 150}, "Play", 66, kPlay);
    chooser->closeButton = CloseButton(panel);
    chooser->chooserUI = root;
    // Gathered last, when the play and close buttons have been stored too: boards, difficulties,
    // play, then the close button in the corner.
    std::vector<GUI_Button*> keyOrder;
    for (const auto& b : chooser->boardButtons)
        keyOrder.push_back(b.get());
    for (const auto& b : chooser->difficultyButtons)
        keyOrder.push_back(b.get());
    keyOrder.push_back(chooser->playButton.get());
    keyOrder.push_back(chooser->closeButton.get());
    KeyFocus(panel, keyOrder);
    return chooser;
}

LevelUI_DailyEntry* BuildDailyEntry(GameObject* canvas, GameObject* bar)
{
    GameObject* holder = UiWhole("LevelUI_DailyEntry", canvas);
    auto* daily = holder->AddComponent<LevelUI_DailyEntry>();
    // The label is empty because two texts of its own follow. Centred at 335 with a width of 590,
    // the button runs from 40 to 630 in the bar; the endless button keeps the same 40 at the right
    // end and takes up 420 in all, so the two need a bar at least 1050 wide to stay apart.
    daily->openButton = LabelButton("DailyButton", bar, {0, 0.5f}, {335, 0}, {590, 150}, "", 0, kEntry);
    GameObject* button = daily->openButton->gameObject();
    daily->entryTitle = AddText(UiObject("Date", button, {0.5f, 0.5f}, {0, 24}, {560, 76}), "Daily", 52,
                                Color::white(), engine::FontStyle::Bold);
    daily->entryResult = AddText(UiObject("Result", button, {0.5f, 0.5f}, {0, -36}, {560, 56}), "", 36, kTitle);

    GameObject* root = UiWhole("DailyUI", holder);
    GameObject* panel = Panel(root, {960, 1060}, "Daily level");
    AddText(UiObject("About", panel, {0.5f, 1}, {0, -210}, {840, 70}), "The same level for everyone, every day (UTC)",
            38, kSoft);
    daily->todayText = AddText(UiObject("Today", panel, {0.5f, 1}, {0, -300}, {860, 64}), "", 42, kLabel);
    daily->todayResult = AddText(UiObject("TodayResult", panel, {0.5f, 1}, {0, -360}, {860, 56}), "", 38, kSoft);
    daily->todayButton =
        LabelButton("DailyTodayButton", panel, {0.5f, 1}, {0, -475}, {560, 140}, "Play today's", 56, kPlay);
    daily->yesterdayText = AddText(UiObject("Yesterday", panel, {0.5f, 1}, {0, -590}, {860, 64}), "", 42, kLabel);
    daily->yesterdayResult =
        AddText(UiObject("YesterdayResult", panel, {0.5f, 1}, {0, -650}, {860, 56}), "", 38, kSoft);
    daily->yesterdayButton = LabelButton("DailyYesterdayButton", panel, {0.5f, 1}, {0, -765}, {560, 140},
                                         "Play yesterday's", 52, {0.36f, 0.52f, 0.80f, 1});
    daily->streakText = AddText(UiObject("Streak", panel, {0.5f, 0}, {0, 100}, {860, 70}), "", 46, kTitle,
                                engine::FontStyle::Bold);
    daily->closeButton = CloseButton(panel);
    daily->dailyUI = root;
    KeyFocus(panel, {daily->todayButton.get(), daily->yesterdayButton.get(), daily->closeButton.get()});
    return daily;
}

// Takes no bar, because its button stands in the header. That button hangs on the holder rather
// than on the root, so shutting the panel leaves it on screen.
LevelUI_CodeEntry* BuildCodeEntry(GameObject* canvas)
{
    GameObject* holder = UiWhole("LevelUI_CodeEntry", canvas);
    auto* entry = holder->AddComponent<LevelUI_CodeEntry>();
    // In the header, beside the settings button.
    entry->openButton = LabelButton("CodeButton", holder, {1, 1}, {-345, -130}, {230, 140}, "Code", 54, kEntry);

    GameObject* root = UiWhole("CodeUI", holder);
    GameObject* panel = Panel(root, {960, 900}, "Level code");
    entry->aboutText = AddText(UiObject("About", panel, {0.5f, 1}, {0, -210}, {840, 70}), "", 40, kSoft);
    GameObject* field = UiObject("CodeField", panel, {0.5f, 1}, {0, -340}, {860, 130});
    AddImage(field, "white", {0.08f, 0.06f, 0.22f, 1}, true);
    entry->fieldText = AddText(UiObject("Typed", field, {0.5f, 0.5f}, {0, 0}, {820, 110}), "|", 44, Color::white(),
                               engine::FontStyle::Bold);
    entry->verdictText = AddText(UiObject("Verdict", panel, {0.5f, 1}, {0, -455}, {900, 60}), "", 36, kTitle);
    entry->verdictMore = AddText(UiObject("VerdictMore", panel, {0.5f, 1}, {0, -510}, {900, 60}), "", 36, kTitle);
    entry->pasteButton = LabelButton("CodePasteButton", panel, {0.5f, 0}, {-200, 140}, {340, 140}, "Paste", 56, kEntry);
    entry->playButton = LabelButton("CodePlayButton", panel, {0.5f, 0}, {200, 140}, {340, 140}, "Play", 62, kPlay);
    entry->closeButton = CloseButton(panel);
    entry->codeUI = root;
    return entry;
}

} // namespace

MadePlayEntries BuildMadePlayEntries(GameObject* canvas)
{
    // Just under the header, over the far end of the path, clear of the current level.
    GameObject* bar = UiObject("MadePlayBar", canvas, {0, 1}, {1, 1}, {0, -345}, {0, 170});
    // Presses between the buttons go no further: the levels under the bar are dimmed.
    AddImage(bar, "white", engine::Color::clear(), true);
    // A braced list is evaluated from left to right, so the canvas gets the daily, endless and
    // code holders in that order, after the bar. The values must stay in the order of the struct's
    // fields.
    return {BuildDailyEntry(canvas, bar), BuildEndlessChooser(canvas, bar), BuildCodeEntry(canvas)};
}

// Unlike the roots of the panels, this one is still on when the function returns, so whether it
// shows is up to the controller that receives it.
GUI_MakingSpinner* BuildMakingSpinner(GameObject* canvas)
{
    GameObject* holder = UiWhole("GUI_MakingSpinner", canvas);
    auto* spinner = holder->AddComponent<GUI_MakingSpinner>();
    GameObject* root = UiWhole("SpinnerUI", holder);
    AddImage(root, "white", {0.02f, 0.01f, 0.08f, 0.72f});
    constexpr int kDots = 10;
    constexpr float kRadius = 120;
    for (int i = 0; i < kDots; ++i) {
        // Sine for x and cosine for y start the ring at the top and run clockwise, which is also
        // the order of the dots list: dot 0 is at (0, 240) and dot 5 at (0, 0).
        const float angle = 6.2831853f * static_cast<float>(i) / kDots;
        GameObject* dot = UiObject("Dot" + std::to_string(i), root, {0.5f, 0.5f},
                                   {kRadius * std::sin(angle), 120 + kRadius * std::cos(angle)}, {56, 56});
        spinner->dots.push_back(AddImage(dot, "button_round", {1, 0.92f, 0.6f, 1}, false));
    }
    spinner->label = AddText(UiObject("Label", root, {0.5f, 0.5f}, {0, -110}, {900, 90}), "Making a level", 56,
                             kLabel, engine::FontStyle::Bold);
    spinner->cancelButton =
        LabelButton("MakingCancelButton", root, {0.5f, 0.5f}, {0, -290}, {420, 140}, "Cancel", 56, {0.85f, 0.30f, 0.45f, 1});
    spinner->spinnerUI = root;
    return spinner;
}
