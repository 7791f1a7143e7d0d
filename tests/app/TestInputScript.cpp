// The script parser: what it accepts, and the line it names for what it refuses.
#include "app/InputScript.h"

#include <gtest/gtest.h>

// The parse result is checked as a list sorted by frame, then drained through TakeFrame, whose
// counts depend on the calls coming in rising frame order.
TEST(InputScript, ReadsEveryKindOfEventInFrameOrder)
{
    std::string error;
    // The lines are deliberately out of frame order and include a comment, a blank line, one CRLF
    // ending and a last line without a newline.
    auto script = InputScript::Parse("# a comment\n"
                                     "12 down 10.5 20\n"
                                     "3 key Escape\n"
                                     "\n"
                                     "12 move 11 21\r\n"
                                     "40 cell up 2 3\n"
                                     "7 button RotateLeft\n"
                                     "50 text bnnm fb9w\n"
                                     "50 clipboard S006-5\n"
                                     "51 key Control+V",
                                     "s.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    // Ten lines less the comment and the blank one leave eight events. The check is fatal because
    // the indexing below reaches e[7].
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(e[0].name, "Escape");
    EXPECT_EQ(e[1].kind, ScriptEvent::Kind::Button);
    EXPECT_EQ(e[2].kind, ScriptEvent::Kind::Pointer);
    EXPECT_EQ(e[2].action, ScriptEvent::Action::Down);
    EXPECT_FLOAT_EQ(e[2].x, 10.5f);
    EXPECT_EQ(e[3].action, ScriptEvent::Action::Move); // same frame keeps file order
    EXPECT_EQ(e[4].kind, ScriptEvent::Kind::Cell);
    EXPECT_EQ(e[4].cellX, 2);
    EXPECT_EQ(e[4].cellY, 3);
    EXPECT_EQ(e[4].line, 6);
    EXPECT_EQ(e[5].kind, ScriptEvent::Kind::Text);
    EXPECT_EQ(e[5].name, "bnnm fb9w") << "the words of the text, one space apart";
    EXPECT_EQ(e[6].kind, ScriptEvent::Kind::Clipboard);
    EXPECT_EQ(e[6].name, "S006-5");
    EXPECT_EQ(e[7].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(e[7].name, "V");
    EXPECT_TRUE(e[7].control);
    EXPECT_FALSE(e[0].control);

    // A call hands over what is due up to and including its frame and not yet taken: 11 yields the
    // events of frames 3 and 7, 12 the down and the move, 39 nothing, and 49 the cell event of
    // frame 40.
    EXPECT_EQ(script->TakeFrame(11).size(), 2u);
    EXPECT_EQ(script->TakeFrame(12).size(), 2u);
    EXPECT_TRUE(script->TakeFrame(39).empty());
    EXPECT_EQ(script->TakeFrame(49).size(), 1u);
}

TEST(InputScript, RefusesBadLinesWithTheirNumber)
{
    // One bad line refuses the whole script, even after a good one, as in the first case.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1 down 1 2\nx down 1 2", "s.txt:2: 'x' is not a frame number (0 to 100000000)"},
        {"-1 up 0 0", "s.txt:1: '-1' is not a frame number (0 to 100000000)"},
        {"999999999999 up 0 0", "s.txt:1: '999999999999' is not a frame number (0 to 100000000)"},
        {"5", "s.txt:1: an event is missing after the frame number"},
        {"5 jump 1 2", "s.txt:1: unknown event 'jump' (down, move, up, cell, key, button, text or clipboard)"},
        {"5 text", "s.txt:1: a text event takes the text"},
        {"5 key Control+F13", "s.txt:1: unknown key 'F13'"},
        {"5 down 1", "s.txt:1: a pointer event takes X and Y"},
        {"5 down 1 2 3", "s.txt:1: a pointer event takes X and Y"},
        {"5 down a 2", "s.txt:1: X and Y must be numbers"},
        {"5 down nan 2", "s.txt:1: X and Y must be numbers"},
        {"5 down 1e30 2", "s.txt:1: X and Y are far off any screen"},
        {"5 cell over 1 2", "s.txt:1: a cell event is 'cell down|move|up CX CY'"},
        {"5 cell down 1.5 2", "s.txt:1: CX and CY must be whole numbers"},
        {"5 key", "s.txt:1: a key event takes one key name"},
        {"5 key F13", "s.txt:1: unknown key 'F13'"},
        {"5 button", "s.txt:1: a button event takes one button name"},
        {"\n\n5 button A B", "s.txt:3: a button event takes one button name"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left from the case before cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
    std::string error;
    // Nine characters plus 600 make 609. The line is otherwise a well-formed button event with one
    // name, so only its length can refuse it.
    EXPECT_FALSE(InputScript::Parse("1 button " + std::string(600, 'x'), "s.txt", error));
    EXPECT_EQ(error, "s.txt:1: the line is longer than 512 characters");
}
