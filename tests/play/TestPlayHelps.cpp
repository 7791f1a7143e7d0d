// What the play offers beyond the line rules, through the real frame loop: undo, play by
// keyboard, and presses that land just beside a cell (hints have tests of their own).
#include "PlayFixture.h"

#include "screens/GameGUI_FirstRunHand.h"
#include "screens/GameGUI_GamingUI.h"

#include <map>

namespace {

using Lines = std::vector<std::vector<LatticeCoord>>;

// Only queues the event. The play sees it when the next frame runs, so a key pressed and let go
// with no frame between them reaches that frame as two events in order.
void Key(engine::KeyCode key, bool down) { engine::Input::QueueKey(key, down); }

} // namespace

// Adds to the scene fixture a snapshot of the lines and key helpers that run the frames
// themselves, so that after Tap or CtrlZ a test can check the result at once.
class PlayHelps : public PlayScene {
protected:
    // Copies the cells of each pair's line, in the order of targetPoints, so index 0 is the first
    // pair. Being a copy, a snapshot keeps its cells while later drags and undos change the play.
    // A pair without a line gives an empty entry, not a missing one.
    Lines LinesNow() const
    {
        Lines lines;
        for (const auto& pair : controller()->gamingData().targetPoints)
            lines.push_back(pair->lineLatticeCoords);
        return lines;
    }
    // The press and the release each get a frame of their own, so one tap takes two frames.
    void Tap(engine::KeyCode key)
    {
        Key(key, true);
        Frames(1);
        Key(key, false);
        Frames(1);
    }
    // Control is queued without a frame and so goes down in the same frame as Z, ahead of it in
    // the queue. It is let go only after Z is up again.
    void CtrlZ()
    {
        Key(engine::KeyCode::Control, true);
        Tap(engine::KeyCode::Z);
        Key(engine::KeyCode::Control, false);
        Frames(1);
    }
};

TEST_F(PlayHelps, UndoStepsBackThroughEveryChangeAndTheClockRunsOn)
{
    StartPlay(MakeLevel({
        "A.B",
        "...",
        "A.B",
    }));
    // A's whole line from the upper token to the lower one, kept to compare with what the undo
    // brings back.
    const std::vector<LatticeCoord> a{{0, 2}, {0, 1}, {0, 0}};
    Drag(a);
    Drag({{1, 1}, {1, 0}}); // a press that changes nothing is no step
    // B's line cuts A's where it crosses it.
    Drag({{2, 2}, {1, 2}, {1, 1}, {0, 1}});
    const Lines crossed = LinesNow();
    // B's drag ends on {0, 1}, the second cell of A's line. A keeps only what lies before the cut,
    // {0, 2}, and loses {0, 1} and {0, 0}.
    ASSERT_EQ(crossed[0], (std::vector<LatticeCoord>{{0, 2}}));
    // The two steps are A's drag and B's drag. The drag from the empty cell {1, 1} added none.
    EXPECT_EQ(controller()->undoSteps(), 2u);

    // Both are read before the undo: the note must come through it unchanged, while the game time
    // must go on growing and not return to what it was when the line was drawn.
    const float clockNote = controller()->timeNote;
    const int timeBefore = controller()->gamingData().gameTime();
    CtrlZ();
    // One step takes back all that B's drag did: B's own line goes, and the two cells it cut from
    // A return.
    EXPECT_EQ(LinesNow(), (Lines{a, {}})) << "the cut line comes back whole";
    EXPECT_EQ(controller()->gamingData().completeLine(), 1);
    EXPECT_EQ(controller()->timeNote, clockNote);
    EXPECT_GT(controller()->gamingData().gameTime(), timeBefore);

    // The button goes on from where the key chord stopped, and now takes back A's drag, leaving
    // both lines empty.
    Click("UndoButton");
    EXPECT_EQ(LinesNow(), (Lines{{}, {}}));
    EXPECT_EQ(controller()->gamingData().getCrystal(), 0);
    Click("UndoButton");
    EXPECT_EQ(LinesNow(), (Lines{{}, {}})) << "nothing left to undo";
    EXPECT_EQ(controller()->gameStatus(), Status::Gaming);
}

TEST_F(PlayHelps, AQuickCtrlZChordUndoesEvenWithinOneFrame)
{
    using engine::KeyCode;
    struct Chord {
        const char* name;
        std::function<void()> keys; // queued before one frame
        bool undoes;
    };
    // In each case all the events reach the same frame, so the keys are up again by its end and
    // only the order of the events, or the Control flag a Z event carries, can tell the chords
    // apart. The first and third cases hold the same four events in a different order.
    const Chord chords[] = {
        {"Control and Z down and up within one frame",
         [] { Key(KeyCode::Control, true), Key(KeyCode::Z, true), Key(KeyCode::Z, false), Key(KeyCode::Control, false); },
         true},
        {"Z whose event says Control was held", [] { engine::Input::QueueKey(KeyCode::Z, true, true), Key(KeyCode::Z, false); },
         true},
        {"Z let go before Control goes down",
         [] { Key(KeyCode::Z, true), Key(KeyCode::Z, false), Key(KeyCode::Control, true), Key(KeyCode::Control, false); },
         false},
        {"Z alone", [] { Key(KeyCode::Z, true), Key(KeyCode::Z, false); }, false},
    };
    for (const Chord& chord : chords) {
        SCOPED_TRACE(chord.name);
        StartPlay(MakeLevel({
            "A.A",
        }));
        // The line stops one cell short of its twin, so the play is not won and there is exactly
        // one step to undo.
        Drag({{0, 0}, {1, 0}});
        ASSERT_EQ(controller()->undoSteps(), 1u);
        chord.keys();
        Frames(1);
        EXPECT_EQ(controller()->undoSteps(), chord.undoes ? 0u : 1u);
    }
}

TEST_F(PlayHelps, TheKeyboardPlaysTheFirstLevelWithoutAPointer)
{
    GameCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json",
                        std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json");
    const std::shared_ptr<GameLevel> level = GameCatalogue::levels()->GetLevelByID(0);
    StartPlay(level);
    // With no cursor shown this gives {-1, -1}, so a comparison with a real cell fails instead of
    // reading an empty optional.
    const auto cursor = [this] { return controller()->cursor().value_or(LatticeCoord{-1, -1}); };

    // The first arrow shows the cursor on the first token, drawn as the press highlight.
    Tap(engine::KeyCode::Right);
    const LatticeCoord start = level->targetPoints[0]->lattice01Coord.value();
    ASSERT_TRUE(cursor().Equal(start));
    EXPECT_TRUE(controller()->GetLatticeGUI(start)->clickBackground->activeSelf());

    // Which board step each arrow takes in this view, learnt by trying it and its opposite.
    const std::pair<engine::KeyCode, engine::KeyCode> opposites[] = {
        {engine::KeyCode::Right, engine::KeyCode::Left}, {engine::KeyCode::Up, engine::KeyCode::Down}};
    // Maps a board step {dx, dy} to the arrow that makes it. The test thus doesn't depend on how
    // the view is turned.
    std::map<std::pair<int, int>, engine::KeyCode> arrowFor;
    // The pair is copied, so swapping key and back below changes only this round.
    for (auto [key, back] : opposites) {
        const LatticeCoord before = cursor();
        Tap(key);
        if (cursor().Equal(before))
            std::swap(key, back), Tap(key); // at the board's edge: the other way first
        // The cursor now stands one step away, and tapping back returns it. If it went from {0, 0}
        // to {1, 0} and back, {1, 0} is stored for key and {-1, 0} for back.
        const LatticeCoord moved = cursor();
        Tap(back);
        arrowFor[{moved.x - cursor().x, moved.y - cursor().y}] = key;
        arrowFor[{cursor().x - moved.x, cursor().y - moved.y}] = back;
    }
    // Four different steps must have been learnt. Two arrows that made the same step would share
    // an entry and leave fewer.
    ASSERT_EQ(arrowFor.size(), 4u);
    // Goes along x until the column fits, then along y, one cell a tap. The limit of 40 taps makes
    // a cursor that is stuck fail the check below instead of looping for ever.
    const auto walkTo = [&](LatticeCoord target) {
        for (int guard = 0; guard < 40 && !cursor().Equal(target); ++guard) {
            const int dx = target.x - cursor().x, dy = target.y - cursor().y;
            Tap(arrowFor.at(dx != 0 ? std::pair{dx > 0 ? 1 : -1, 0} : std::pair{0, dy > 0 ? 1 : -1}));
        }
        ASSERT_TRUE(cursor().Equal(target));
    };

    // Each stored line: walk to its first token, hold Space, walk the line, let go.
    for (const auto& pair : level->targetPoints) {
        const auto& line = pair->lineLatticeCoords;
        walkTo(line.front());
        // Space goes down in a frame of its own, so the line is begun on the token before the
        // first arrow moves the cursor.
        Key(engine::KeyCode::Space, true);
        Frames(1);
        for (size_t i = 1; i < line.size(); ++i) {
            const int dx = line[i].x - line[i - 1].x, dy = line[i].y - line[i - 1].y;
            // Neighbouring cells of a stored line must differ by one of the four learnt steps, or
            // at() throws. The release queued after the frame is handled in the next one, ahead of
            // the next arrow, so the same arrow can be pressed twice running.
            Key(arrowFor.at({dx, dy}), true);
            Frames(1);
            Key(arrowFor.at({dx, dy}), false);
        }
        Key(engine::KeyCode::Space, false);
        Frames(1);
    }
    EXPECT_EQ(LinesNow().size(), level->targetPoints.size());
    EXPECT_TRUE(RunUntil(Status::LevelCompletions, 300));
    EXPECT_EQ(controller()->gamingData().starCount(), 3);
}

TEST_F(PlayHelps, APressJustBesideTheBoardTakesTheNearestCellWithinHalfACell)
{
    StartPlay(MakeLevel({"A.A"}));
    // Turns a place along the board's only row, measured in cells, into a screen point, through
    // the board's transform and the camera.
    const auto beside = [this](float localX) {
        const engine::Vector3 world = controller()->latticeGUIRoot->transform()->TransformPoint({localX, 0, 0});
        const engine::Vector3 screen = controller()->gameCamera->mainCamera()->WorldToScreenPoint(world);
        return engine::Vector2{screen.x, screen.y};
    };
    // The cell's square ends half a unit from its centre.
    PressAt(beside(-0.8f));
    Release();
    EXPECT_EQ(LinesNow()[0], (std::vector<LatticeCoord>{{0, 0}})) << "0.3 of a cell outside";
    // The last cell is centred on 2 and ends at 2.5, so 2.9 is 0.4 outside. Its token belongs to
    // the same pair, so the line begun here replaces the one at {0, 0}.
    PressAt(beside(2.9f));
    Release();
    EXPECT_EQ(LinesNow()[0], (std::vector<LatticeCoord>{{2, 0}})) << "0.4 outside on the far side";
    // The first cell ends at -0.5, so -1.2 is 0.7 outside, and the line from the press before must
    // stay as it was.
    PressAt(beside(-1.2f));
    Release();
    EXPECT_EQ(LinesNow()[0], (std::vector<LatticeCoord>{{2, 0}})) << "0.7 outside is no cell";
}

TEST_F(PlayHelps, LinesCarryTheirItemsEmblemAtBendsAndAlongStraightRuns)
{
    StartPlay(MakeLevel({
        "....A",
        "A....",
    }));
    // Row 0 is the lowest string of the board, so the line runs right along the bottom and turns
    // up at {4, 0} to its twin.
    Drag({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}});
    GameLineController::LineObject* line = controller()->lineContorller->GetLineObject(items.items()[0]);
    ASSERT_NE(line, nullptr);
    std::vector<LatticeCoord> shownAt;
    for (const auto& emblem : line->emblems)
        if (emblem && emblem->gameObject()->activeSelf()) {
            EXPECT_EQ(emblem->sprite(), controller()->itemGUIs[0]->itemIconImage->sprite()) << "the token's own emblem";
            // The board lies in the x-z plane: local x is the column and local z the row. Rounding
            // gives the cell.
            const engine::Vector3 at = emblem->transform()->localPosition();
            shownAt.emplace_back(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.z)));
        }
    // Every third cell of the straight run, and the bend; never a token.
    EXPECT_EQ(shownAt, (std::vector<LatticeCoord>{{3, 0}, {4, 0}}));

    // A shorter line leaves the emblems it no longer needs switched off.
    Drag({{0, 0}, {1, 0}});
    size_t on = 0;
    // Two cells hold neither a bend nor a third cell of a run, so no emblem may remain on.
    for (const auto& emblem : line->emblems)
        on += emblem && emblem->gameObject()->activeSelf();
    EXPECT_EQ(on, 0u);
}

TEST_F(PlayHelps, OnAFreshStoreLevelOneShowsTheDragOnceUntilTheFirstPress)
{
    auto manager = Catalogue({{"A.A"}, {"A.A"}});
    // Looked up afresh at each call. Null means that the hand is missing or hidden, which the
    // checks treat alike.
    const auto hand = [] {
        engine::GameObject* o = GameGUI_GamingUI::instance()->gameObject()->Find("FirstRunHand");
        return o && o->activeInHierarchy() ? o->GetComponent<GameGUI_FirstRunHand>() : nullptr;
    };
    // The second level is played first, and must neither show the hand nor use up its one showing.
    StartPlay(manager->groups[0]->levels[1]);
    Frames(1);
    EXPECT_EQ(hand(), nullptr) << "only on level 1";
    StartPlay(manager->groups[0]->levels[0]);
    Frames(1);
    ASSERT_NE(hand(), nullptr);
    // The fingertip rests on the first token, drags to its twin, rests there.
    float nearA = 1e9f, nearB = 1e9f;
    // The hand moves, so the least distance over 150 frames is kept for each token: it has to
    // reach both, at whatever frame.
    for (int i = 0; i < 150; ++i, Frames(1)) {
        nearA = std::min(nearA, engine::Vector2::Distance(hand()->fingertip(), CellPoint(0, 0)));
        nearB = std::min(nearB, engine::Vector2::Distance(hand()->fingertip(), CellPoint(2, 0)));
    }
    EXPECT_LT(nearA, 1.0f);
    EXPECT_LT(nearB, 1.0f);

    Press(0, 0);
    EXPECT_EQ(hand(), nullptr) << "gone with the first press";
    Release();
    // The stored key is what keeps the hand away when the same level is started again below.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(GameGUI_FirstRunHand::kDoneKey));
    StartPlay(manager->groups[0]->levels[0]);
    Frames(1);
    EXPECT_EQ(hand(), nullptr) << "never again";
}
