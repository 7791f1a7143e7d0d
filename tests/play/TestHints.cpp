// The hint through the real frame loop: what a press shows on the board and in words, what a
// second press (or Enter) takes, and what the hints cost in stars and on the complete screen.
#include "PlayFixture.h"

#include "screens/GameGUI_GamingUI.h"
#include "screens/GameGUI_HintPanel.h"
#include "screens/GameGUI_LevelComplete.h"

#include <algorithm>

namespace {

using Coords = std::vector<LatticeCoord>;

// Only queues the event; the game sees it when the next frame runs.
void Key(engine::KeyCode key, bool down) { engine::Input::QueueKey(key, down); }

// Orders cells by row from the bottom and then by column, the order in which Marked scans the
// board, so lists can be compared whatever order the hint gave them in.
Coords Sorted(Coords cells)
{
    std::sort(cells.begin(), cells.end(), [](LatticeCoord a, LatticeCoord b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return cells;
}

// The first steps the hint shows on level 4 from an empty board, taking each: what it says,
// the cells it decides and the cells that are its reason.
struct Shown {
    const char* sentence;
    Coords decided, reasons;
};
// Each row holds only once the rows above it have been drawn: (1, 1), decided by the second, is
// among the reasons of the third, and (1, 2), decided there, is among those of the fourth.
const Shown kLevel4[] = {
    {"Amethyst's token has only one free neighbour, so its line must go there.", {{4, 3}}, {{4, 4}, {3, 4}}},
    {"Turquoise's token has only one free neighbour, so its line must go there.", {{1, 1}}, {{2, 1}, {2, 0}, {3, 1}, {2, 2}}},
    {"This cell has one way out, so Turquoise's line must go on here.", {{1, 2}}, {{1, 1}, {1, 0}, {0, 1}}},
    {"Bronze's token has only one free neighbour, so its line must go there.", {{0, 3}}, {{0, 2}, {0, 1}, {1, 2}}},
};

} // namespace

class Hints : public PlayScene {
protected:
    // Down and up go in separate frames, so the key is seen pressed and then released, and the
    // next Tap counts as a new press.
    void Tap(engine::KeyCode key)
    {
        Key(key, true);
        Frames(1);
        Key(key, false);
        Frames(1);
    }
    // The cells whose step glow and reason outline are on.
    Coords Marked(bool reasons) const
    {
        // Cells come out row by row from the bottom, already in Sorted's order. A cell that has no
        // view is passed over.
        Coords on;
        const GameLevel& level = *controller()->gameLevel;
        for (int y = 0; y < level.yCount(); ++y)
            for (int x = 0; x < level.xCount(); ++x)
                if (const Game_LatticeGUI* view = controller()->GetLatticeGUI(x, y)) {
                    const engine::Component* mark =
                        reasons ? static_cast<const engine::Component*>(view->reasonMark.get()) : view->stepMark.get();
                    if (mark->gameObject()->activeSelf())
                        on.emplace_back(x, y);
                }
        return on;
    }
    // The sentence on screen, in one line, and that no marked cell lies under its panel.
    std::string ShownSentence()
    {
        // No place showing means no sentence, which callers compare with an empty string.
        const GameGUI_HintPanel::Place* place = Panel()->showing();
        if (!place)
            return "";
        for (const Coords& cells : {Marked(false), Marked(true)})
            for (const LatticeCoord& c : cells) {
                engine::Rect rect;
                engine::Vector2 local;
                // Brings the centre of the cell into the panel's own coordinates; only that centre
                // is tested, not the cell's whole area.
                EXPECT_TRUE(engine::Canvas::ScreenToLocal(place->holder.get(), CellPoint(c.x, c.y), rect, local));
                EXPECT_FALSE(rect.Contains(local)) << "the sentence hides a marked cell";
            }
        std::string said = place->sentence->text();
        std::replace(said.begin(), said.end(), '\n', ' '); // a long one is broken in two
        return said;
    }
    // A shown UI object's rectangle on screen, by its name and its parent's.
    static engine::Rect ScreenBox(const std::string& name, const std::string& parent)
    {
        std::vector<engine::Canvas::Node> nodes;
        for (engine::Canvas* canvas : engine::Canvas::ordered()) {
            canvas->Layout(nodes);
            for (const auto& n : nodes)
                if (n.object->name() == name && n.object->parent() && n.object->parent()->name() == parent) {
                    const engine::Vector2 a = n.toCanvas.Apply(n.rect.position()) * canvas->scaleFactor();
                    const engine::Vector2 b = n.toCanvas.Apply(n.rect.position() + n.rect.size()) * canvas->scaleFactor();
                    // Takes the lesser and greater of the two corners, so the box has a positive
                    // size even if the transform swaps them.
                    return engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                                std::max(a.y, b.y));
                }
        }
        ADD_FAILURE() << "no shown " << parent << "/" << name;
        return {};
    }
    // Goes up from the gaming UI to its parent and finds the panel by name there, so the play
    // scene must be loaded first.
    static GameGUI_HintPanel* Panel()
    {
        return GameGUI_GamingUI::instance()->gameObject()->parent()->Find("HintSentence")->GetComponent<GameGUI_HintPanel>();
    }
};

TEST_F(Hints, AWalledOffTokenIsWarnedOfAndEnterTakesUpTheLineAtFault)
{
    // Rows of three pairs, each straight across.
    const std::shared_ptr<GameLevel> level = MakeLevel({"A..A", "B..B", "C..C"});
    // MakeLevel places only tokens, so the solution lines are filled in here. Rows are given top
    // first, so pair k lies on y = 2 - k: A on 2, B on 1, C on 0. The winning drags below follow
    // these lines.
    for (int k = 0; k < 3; ++k)
        for (int x = 0; x < 4; ++x)
            level->targetPoints[static_cast<size_t>(k)]->lineLatticeCoords.emplace_back(x, 2 - k);
    auto manager = std::make_shared<GameLevelManger>();
    manager->AddGroup();
    manager->groups[0]->levels.push_back(level);
    manager->LinkLevels();
    StartPlay(level);
    GameGUI_GamingUI* hud = GameGUI_GamingUI::instance();
    // The names are read from the items, so the expected sentences follow the catalogue.
    const std::string a = level->targetPoints[0]->item->itemName;
    const std::string b = level->targetPoints[1]->item->itemName;

    // B climbs into A's row, and A's tokens are walled apart.
    const Coords detour{{0, 1}, {1, 1}, {1, 2}};
    // A's token at (0, 2) has B's token below it and now B's line at (1, 2) beside it, so it has
    // no free neighbour left.
    Drag(detour);
    Click("HintButton");
    Frames(1);
    EXPECT_EQ(ShownSentence(), a + "'s tokens can no longer be joined.");
    EXPECT_EQ(Panel()->showing()->offer->text(), "Hint again to take up the " + b + " line.");
    EXPECT_EQ(Marked(true), (Coords{{0, 2}, {3, 2}})) << "the cause is outlined";
    EXPECT_TRUE(Marked(false).empty());
    EXPECT_EQ(controller()->gamingData().targetPoints[1]->lineLatticeCoords, detour) << "nothing drawn yet";
    EXPECT_FALSE(hud->stars[2]->activeSelf()) << "the third star mark goes out";
    EXPECT_FALSE(hud->hintNotice->activeSelf()) << "the sentence stands where the cost is said";

    // Enter stands for the second press of the hint button: it takes the advice now on screen,
    // which here removes B's line.
    Tap(engine::KeyCode::Return);
    EXPECT_TRUE(controller()->gamingData().targetPoints[1]->lineLatticeCoords.empty());
    EXPECT_TRUE(Marked(true).empty());
    EXPECT_EQ(ShownSentence(), "");
    EXPECT_TRUE(hud->hintNotice->activeSelf());
    EXPECT_EQ(hud->hintNoticeText->text(), "Hints: 1 step, 0 lines: 2 stars at most");
    // One step is the drag, the other the removal of the line.
    EXPECT_EQ(controller()->undoSteps(), 2u) << "taking the hint is a change undo walks back";

    // Won fast, the hint holds the stars to two, and the complete screen says why.
    for (const TargetPointPtr& pair : level->targetPoints)
        Drag(pair->lineLatticeCoords);
    ASSERT_TRUE(RunUntil(Status::LevelCompletions));
    // Fast enough for three stars by time alone, so the two stars checked next can only come from
    // the hint.
    EXPECT_LT(controller()->gamingData().gameTime(), GameController::star3Time);
    EXPECT_EQ(controller()->gamingData().starCount(), 2);
    // The finished level keeps the reduced count too, not just the play in progress.
    EXPECT_EQ(level->starCount(), 2);
    const GameGUI_LevelComplete* complete = GameGUI_LevelComplete::instance();
    EXPECT_TRUE(complete->hintNotice->activeInHierarchy());
    EXPECT_EQ(complete->hintSummaryText->text(), "Hints: 1 step, 0 lines: 2 stars at most");
    EXPECT_EQ(complete->hintRuleText->text(), "Hints: up to 3 steps and 2 lines keep 2 stars");
    // Both lines inside the panel's border, which takes a fiftieth of its height.
    const engine::Rect panel = ScreenBox("Panel", "GameGUI_LevelComplete");
    const float border = panel.height / 50;
    for (const char* line : {"Summary", "Rule"}) {
        const engine::Rect box = ScreenBox(line, "HintNotice");
        EXPECT_TRUE(box.xMin() >= panel.xMin() + border && box.xMax() <= panel.xMax() - border &&
                    box.yMin() >= panel.yMin() + border && box.yMax() <= panel.yMax() - border)
            << line << " crosses the panel's border";
    }
}

TEST_F(Hints, FollowingTheShownStepsFromAnEmptyBoardWinsAShippedLevel)
{
    GameCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json",
                        std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json");
    // ID 3 is the level kLevel4 describes as level 4, as IDs count from zero.
    const std::shared_ptr<GameLevel> level = GameCatalogue::levels()->GetLevelByID(3);
    StartPlay(level);
    int steps = 0;
    // Ends when the last line completes the level. The limit of 40 keeps hints that never finish
    // from looping for ever; RunUntil below then fails.
    while (controller()->gameStatus() == Status::Gaming && steps < 40) {
        SCOPED_TRACE("step " + std::to_string(steps + 1));
        Tap(engine::KeyCode::H);
        // Read in full before the click that takes the hint, since the advice shown changes with
        // that click.
        const HintCoach::Advice* shown = controller()->shownHint();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->kind, HintCoach::Advice::Kind::Step);
        EXPECT_EQ(ShownSentence(), shown->sentence);
        EXPECT_EQ(Panel()->showing()->offer->text(), "Hint again to draw it.");
        EXPECT_EQ(Marked(false), Sorted(shown->decided)) << "the decided cells glow";
        EXPECT_EQ(Marked(true), Sorted(shown->reasons)) << "the reason is outlined";
        if (static_cast<size_t>(steps) < std::size(kLevel4)) {
            const Shown& expected = kLevel4[steps];
            EXPECT_EQ(shown->sentence, expected.sentence);
            EXPECT_EQ(Sorted(shown->decided), Sorted(expected.decided));
            EXPECT_EQ(Sorted(shown->reasons), Sorted(expected.reasons));
        }
        // Crystals and completed lines are summed so that a step raising either one counts as
        // progress.
        const int crystals = controller()->gamingData().getCrystal() + controller()->gamingData().completeLine();
        Click("HintButton");
        EXPECT_GT(controller()->gamingData().getCrystal() + controller()->gamingData().completeLine(), crystals)
            << "the second press draws";
        EXPECT_TRUE(Marked(false).empty() && Marked(true).empty()) << "and the marks go";
        ++steps;
    }
    // More steps than table rows means that every row of kLevel4 was compared.
    EXPECT_GT(static_cast<size_t>(steps), std::size(kLevel4));
    ASSERT_TRUE(RunUntil(Status::LevelCompletions));
    // Every line drawn by hints: one star, whatever the time.
    const HintCost& cost = controller()->hintCost();
    // Each pass of the loop showed one hint and took it, so the cost must equal the number of
    // passes.
    EXPECT_EQ(cost.stepsShown, steps);
    EXPECT_EQ(cost.linesJoined, 4);
    EXPECT_EQ(controller()->gamingData().starCount(), 1);
    EXPECT_EQ(GameGUI_LevelComplete::instance()->hintSummaryText->text(),
              "Hints: " + std::to_string(steps) + " steps, 4 lines: 1 star at most");
}
