// Level codes: what goes in comes out, and a damaged code is refused with the part that is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "generator/DailyLevel.h"
#include "generator/LevelCode.h"
#include "generator/LevelMaking.h"
#include "progress/ItemCatalogue.h"
#include "progress/JsonFile.h"
#include "progress/LevelCatalogueFile.h"

namespace {

// Thirty-two characters, with no I, L, O or U. The damage tests below try each of them in each
// place of a code.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// A code that can't be read is recorded as a failure without stopping the test. The default code
// returned in its place lets the caller's own comparison run instead of touching an empty
// optional.
LevelCode Read(const std::string& text)
{
    std::string error;
    const std::optional<LevelCode> code = LevelCode::Read(text, error);
    EXPECT_TRUE(code) << text << ": " << error;
    return code.value_or(LevelCode{});
}

// The reverse of Read: here a code that does read is the failure. The message is handed back so
// that the caller can compare its exact wording.
std::string ReadError(const std::string& text)
{
    std::string error;
    EXPECT_FALSE(LevelCode::Read(text, error)) << text << " was read";
    return error;
}

// The arguments are width, height, pair count, least rating, most rating and seed. The cases below
// that damage one field at a time start from this code.
const LevelCode kNineByNine = LevelCode::Made(9, 9, 10, 2, 6, 0x12345ABCDEull);
// Its seed has a 0 beside a Z, the neighbours the first version's check could not tell apart.
const LevelCode kZeroBesideZ = LevelCode::Made(7, 8, 9, 3, 5, 0x00FFFFF001ull);

// A board with holes and pairs at both ends of the cell and item numbers.
LevelCode::Board Holed()
{
    // Width, height, holes, then pairs as item, first cell, second cell. Cells are numbered along
    // the rows, so 4 × 3 gives 0 to 11: the last one is a hole, and 10 is the last that can hold a
    // token.
    LevelCode::Board board{4, 3, {1, 6, 11}, {{0, 0, 10}, {7, 2, 3}, {31, 4, 9}}};
    return board;
}

// The largest board of the maker, 9 × 11, with 12 pairs on the last cells and the last of 17 items:
// as long as such a code gets.
LevelCode::Board Largest()
{
    LevelCode::Board board{9, 11, {}, {}};
    // Walks back from the last cell, two cells a pair: k = 0 gives item 5 on cells 97 and 98, k =
    // 11 gives item 16 on 75 and 76. The nearer cell comes first in each pair, and no cell is used
    // twice.
    for (int k = 0; k < 12; ++k)
        board.pairs.push_back({5 + k, 98 - 2 * k - 1, 98 - 2 * k});
    return board;
}

// The length without the dashes, which only group the text: 18 characters with 3 dashes count as
// 15.
std::size_t CharacterCount(const std::string& text) { return text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), '-')); }

} // namespace

TEST(LevelCode, EveryFieldComesBackFromTheText)
{
    // A count of 0 means the length is not checked for that case. The made codes run from the
    // smallest fields to the largest, with a seed of 40 one bits, and have 15 characters at both
    // ends.
    const struct {
        LevelCode code;
        std::size_t characters;
    } cases[] = {
        {kNineByNine, 15},
        {LevelCode::Made(3, 3, 1, 0, 0, 0), 15},
        {LevelCode::Made(16, 16, 31, 31, 31, (std::uint64_t{1} << 40) - 1), 15},
        {LevelCode::Shipped(0), 5},
        {LevelCode::Shipped(LevelCode::kMaxShipped), 5},
        {LevelCode::OfBoard(Holed()), 0},
        {LevelCode::OfBoard({3, 3, {}, {{0, 0, 1}}}), 0},
        {LevelCode::OfBoard(Largest()), 38},
    };
    for (const auto& c : cases) {
        const std::string text = c.code.Text();
        SCOPED_TRACE(text);
        EXPECT_EQ(c.code.Fault(), "");
        EXPECT_EQ(Read(text), c.code);
        if (c.characters) {
            EXPECT_EQ(CharacterCount(text), c.characters);
        }
        // Each group of four and its dash take five places, so the dashes stand at 4, 9, 14 and so
        // on.
        for (std::size_t at = 4; at < text.size(); at += 5)
            EXPECT_EQ(text[at], '-') << "groups of four, joined by dashes";
        EXPECT_EQ(text.find_first_of("ILOU"), std::string::npos);
    }
}

TEST(LevelCode, FirstVersionCodesAreStillReadAndKeepTheirProgress)
{
    // Written by the game before, with their fields.
    EXPECT_EQ(Read("1M78-7247-3F57-NC5E"), LevelCode::Made(7, 8, 7, 2, 4, 0x38DE53D585ull));
    EXPECT_EQ(Read("1S00-XA"), LevelCode::Shipped(29));
    EXPECT_EQ(Read("1M78-7247-3F57-NC5E").StoreText(), "1M78-7247-3F57-NC5E");
    // The old text is read, written in the present form, read again and only then asked for its
    // key. If the key followed the form of the text, progress stored under the old one would no
    // longer be found.
    EXPECT_EQ(Read(Read("1M78-7247-3F57-NC5E").Text()).StoreText(), "1M78-7247-3F57-NC5E")
        << "one made level keeps one store key, whichever version of its code opened it";
}

TEST(LevelCode, ReadingForgivesCaseSpacingAndLookAlikes)
{
    // A short made code and the longest board code, so that the forgiving reading is tried on both
    // kinds.
    for (const LevelCode& code : {kNineByNine, LevelCode::OfBoard(Largest())}) {
        const std::string text = code.Text();
        std::string typed;
        for (char c : text) {
            if (c == '-')
                continue;
            // Types 0 as a small o and 1 as a small l, the rest in lower case and without dashes.
            // The code's own letters include neither O nor L, so both can be read only one way.
            typed += c == '0' ? 'o' : c == '1' ? 'l' : static_cast<char>(std::tolower(c));
        }
        EXPECT_EQ(Read(typed), code);
        // The first dash, at place 4, becomes a space and the others stay, with a space added at
        // each end: separators may be mixed.
        EXPECT_EQ(Read(" " + text.substr(0, 4) + " " + text.substr(5) + " "), code);
    }
}

TEST(LevelCode, EveryMistypedCharacterAndEveryNeighbourSwapIsCaught)
{
    for (const LevelCode& code : {kNineByNine, kZeroBesideZ, LevelCode::Shipped(57), LevelCode::OfBoard(Holed()),
                                  LevelCode::OfBoard(Largest())}) {
        std::string text = code.Text();
        // Without the dashes every place holds a character that counts, and no swap below is
        // wasted on a separator.
        text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
        SCOPED_TRACE(text);
        std::string error;
        for (std::size_t at = 0; at < text.size(); ++at) {
            // All 31 other characters are tried in each place, 465 damaged texts for a code of 15.
            // Any refusal will do here, so the message is not compared.
            for (char c : kAlphabet) {
                std::string damaged = text;
                damaged[at] = c;
                if (c != text[at]) {
                    EXPECT_FALSE(LevelCode::Read(damaged, error)) << damaged;
                }
            }
            // Swapping two equal neighbours leaves the code as it was, and it would rightly be
            // read.
            if (at + 1 < text.size() && text[at] != text[at + 1]) {
                std::string swapped = text;
                std::swap(swapped[at], swapped[at + 1]);
                EXPECT_FALSE(LevelCode::Read(swapped, error)) << swapped;
                // The message must be the check's even when the first two are swapped and the code
                // begins with another character. So the check has to be tested before the kind is
                // looked at.
                EXPECT_EQ(error, "the code's check character does not match: a character is mistyped or two are swapped");
            }
        }
    }
}

TEST(LevelCode, ADamagedCodeIsRefusedWithThePartThatIsWrong)
{
    const std::string good = kNineByNine.Text();
    // The copies with one bad field are written out by Text, so their check matches and the reader
    // gets as far as the field itself.
    LevelCode narrow = kNineByNine;
    narrow.width = 2;
    LevelCode upsideDown = kNineByNine;
    upsideDown.mostRating = 1;
    // Five pairs need ten cells for their tokens and a 3 × 3 board has nine, hence the limit of 4
    // in the message expected below.
    LevelCode tiny = LevelCode::Made(3, 3, 5, 0, 0, 1);
    // A code of a kind this game does not know, with a check that matches.
    std::string unknown;
    // Tries every last character after Q123 and keeps the text whose refusal does not speak of the
    // check. If none were found, the text would stay empty and its case below would fail with the
    // message for an empty code.
    for (char c : kAlphabet) {
        std::string error;
        if (!LevelCode::Read(std::string("Q123") + c, error) && error.find("check") == std::string::npos)
            unknown = std::string("Q123") + c;
    }
    const std::string check = "the code's check character does not match: a character is mistyped or two are swapped";

    // Places in the messages count from 1 and include dashes: the U at index 6 is character 7, and
    // the mark added to 18 characters is number 19. Lengths leave dashes out: a shipped code with
    // a 0 added has 6. Each case expects one message, so the order in which the reader tests
    // things is held here too.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "the code is empty"},
        {" - ", "the code is empty"},
        {"M", "the code is too short to be a level's"},
        {good.substr(0, 6) + "U" + good.substr(7), "character 7 of the code, 'U', is not one of the code's letters and digits"},
        {good + "!", "character 19 of the code, '!', is not one of the code's letters and digits"},
        {good.substr(1, 1) + good.substr(0, 1) + good.substr(2), check},
        {"2" + good.substr(1), check},
        {"1Q" + good.substr(2), check},
        {unknown, "the code begins with 'Q', which begins no level's code this game reads (it may come from a newer game)"},
        {LevelCode::Shipped(3).Text() + "0", "the code has 6 characters; a shipped level's code has 5"},
        {"1M78-7247-3F57-NC5E0", "the code has 17 characters; a made level's code has 16"},
        {narrow.Text(), "the code's board width is 2, outside 3 to 16"},
        {upsideDown.Text(), "the code's most rating is 1, outside 2 to 31"},
        {tiny.Text(), "the code's pair count is 5, outside 1 to 4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadError(c.text), c.error) << "'" << c.text << "'";
}

namespace {

// Each level's entry as the catalogue file writes it, in play order.
std::vector<std::string> LevelEntries(const GameLevelManger& catalogue)
{
    // The groups are flattened, so an entry's index is the level's id, however the levels are
    // grouped. The entries are compared as text; this json type sorts its keys, so their order in
    // the file plays no part.
    std::vector<std::string> entries;
    const nlohmann::json file = nlohmann::json::parse(LevelCatalogueFile::Write(catalogue));
    for (const auto& group : file["groups"])
        for (const auto& level : group["levels"])
            entries.push_back(level.dump());
    return entries;
}

// The catalogue in the board code's order: pairs by item, each from its token nearer the start.
void PutInCodeOrder(GameLevelManger& catalogue, const ItemCatalogue& items)
{
    // An item's place is an iterator into the catalogue's list, so comparing two places compares
    // the items' order there and not their names.
    const auto place = [&](const TargetPointPtr& p) { return std::find(items.items().begin(), items.items().end(), p->item); };
    for (int id = 0; id < catalogue.levelCount(); ++id) {
        GameLevel& level = *catalogue.GetLevelByID(id);
        std::sort(level.targetPoints.begin(), level.targetPoints.end(),
                  [&](const TargetPointPtr& p, const TargetPointPtr& q) { return place(p) < place(q); });
        const auto index = [&](const LatticeCoord& c) { return c.x + c.y * level.xCount(); };
        for (const TargetPointPtr& p : level.targetPoints) {
            // On a board 5 wide, a pair from (3, 2) to (1, 1) has cells 13 and 6, so its ends are
            // swapped. The line is reversed with them, or it would start at the second token.
            if (index(*p->lattice02Coord) < index(*p->lattice01Coord)) {
                std::swap(p->lattice01Coord, p->lattice02Coord);
                std::reverse(p->lineLatticeCoords.begin(), p->lineLatticeCoords.end());
            }
        }
    }
}

} // namespace

TEST(LevelCode, EveryShippedLevelComesBackFromItsBoardCodeWhateverTheCatalogueOrder)
{
    const ItemCatalogue items = ItemCatalogue::Load(std::string(CRYSTAL_ASSET_DIR) + "/items.json");
    const std::string path = std::string(CRYSTAL_ASSET_DIR) + "/levels/catalogue.json";
    const std::string text = JsonFile::ReadText(path);
    const auto shipped = LevelCatalogueFile::Parse(text, items, path);
    // The same levels with the groups, and the levels in each group, the other way round.
    nlohmann::ordered_json reversed = nlohmann::ordered_json::parse(text);
    // Both levels of nesting are reversed, which turns the whole play order round.
    std::reverse(reversed["groups"].begin(), reversed["groups"].end());
    for (auto& group : reversed["groups"])
        std::reverse(group["levels"].begin(), group["levels"].end());
    const auto reordered = LevelCatalogueFile::Parse(reversed.dump(), items, "reversed");
    // Parsed afresh, because the reordering works in place and the shipped catalogue must stay as
    // the file has it.
    const auto inCodeOrder = LevelCatalogueFile::Parse(text, items, path);
    PutInCodeOrder(*inCodeOrder, items);
    const std::vector<std::string> shippedEntries = LevelEntries(*shipped);
    const std::vector<std::string> reorderedEntries = LevelEntries(*reordered);
    const std::vector<std::string> codeOrderEntries = LevelEntries(*inCodeOrder);

    const int count = shipped->levelCount();
    // All the remade levels go into one group; the flattened entries do not show the difference.
    auto remade = std::make_shared<GameLevelManger>();
    remade->AddGroup();
    for (int id = 0; id < count; ++id) {
        const GameLevel& level = *shipped->GetLevelByID(id);
        std::string error;
        const std::optional<LevelCode::Board> board = LevelCode::Board::Of(level, items.items(), error);
        ASSERT_TRUE(board) << "level " << id + 1 << ": " << error;
        const std::string code = LevelCode::OfBoard(*board).Text();
        SCOPED_TRACE("level " + std::to_string(id + 1) + ", " + code);
        const LevelCode read = Read(code);
        ASSERT_EQ(read.kind, LevelCode::Kind::Board);

        const std::shared_ptr<GameLevel> found = read.FindIn(*reordered, items.items());
        ASSERT_TRUE(found);
        // In the reversed catalogue the first level is the last: of 10 levels, id 0 is found as 9.
        // A search that leaned on the id instead of the board would fail here.
        EXPECT_EQ(found->levelID(), count - 1 - id);
        EXPECT_EQ(reorderedEntries[static_cast<std::size_t>(found->levelID())], shippedEntries[static_cast<std::size_t>(id)]);

        // Without the catalogue: the same board, items and tokens, and its one solution as the lines.
        const std::shared_ptr<GameLevel> made = read.BoardLevel(items.items(), error);
        ASSERT_TRUE(made) << error;
        // Copied from the shipped level so that the lock state cannot make the entries differ.
        made->m_isUnlock = level.m_isUnlock;
        remade->groups.back()->AddLevel(made);
    }
    remade->LinkLevels();
    const std::vector<std::string> remadeEntries = LevelEntries(*remade);
    // Compared with the catalogue in code order, not the shipped one: a board code does not keep
    // the order of the pairs or which token a line starts from.
    for (int id = 0; id < count; ++id)
        EXPECT_EQ(remadeEntries[static_cast<std::size_t>(id)], codeOrderEntries[static_cast<std::size_t>(id)]) << "level " << id + 1;
}

TEST(DailyLevel, DatesReadWriteAndCountDays)
{
    using Date = DailyLevel::Date;
    // Day 0 is 1970-01-01 and weekday 0 is Monday. That first day was a Thursday, so the weekday
    // is (day + 3) mod 7: 20817 + 3 leaves 2, Wednesday.
    const struct {
        std::string text;
        long dayNumber;
        int weekday;
        std::string shortText;
    } cases[] = {
        {"1970-01-01", 0, 3, "Thu 1 Jan"},
        {"2000-02-29", 11016, 1, "Tue 29 Feb"},
        {"2026-12-30", 20817, 2, "Wed 30 Dec"},
        {"2027-01-04", 20822, 0, "Mon 4 Jan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Date> date = Date::Read(c.text);
        ASSERT_TRUE(date);
        EXPECT_EQ(date->dayNumber(), c.dayNumber);
        EXPECT_EQ(Date::FromDayNumber(c.dayNumber), *date);
        EXPECT_EQ(date->Text(), c.text);
        EXPECT_EQ(date->weekday(), c.weekday);
        EXPECT_EQ(date->ShortText(), c.shortText);
        // The day text is the short text without the weekday's three letters and the space.
        EXPECT_EQ(date->DayText(), c.shortText.substr(4));
    }
    // In turn: 29 February in a common year, a month 13, a month of one digit, a letter in the
    // day, no dashes, and a day 0.
    for (const char* bad : {"2026-02-29", "2026-13-01", "2026-1-01", "2026-12-3x", "20261230", "2026-12-00"})
        EXPECT_FALSE(Date::Read(bad)) << bad;
}

TEST(DailyLevel, TheCodeComesFromTheDateAloneAndRotatesThroughTheWeek)
{
    const DailyLevel::Date wednesday = *DailyLevel::Date::Read("2026-12-30");
    const LevelCode code = DailyLevel::CodeFor(wednesday, 17);
    // Width and height in one number: 708 is 7 wide and 8 high.
    EXPECT_EQ(code.width * 100 + code.height, 708) << "Wednesday's board";
    // Written out in full, so any change in how a date becomes a level shows here, as it would
    // change the level and the store key of that day.
    EXPECT_EQ(code.Text(), "M787-4673-F57N-C5A");
    EXPECT_EQ(code.StoreText(), "1M78-7467-3F57-NC58");
    EXPECT_EQ(code, DailyLevel::CodeFor(wednesday, 17));
    // A week later the weekday is the same, so the seed is what must tell the two levels apart.
    EXPECT_NE(code.seed, DailyLevel::CodeFor(DailyLevel::Date::FromDayNumber(wednesday.dayNumber() + 7), 17).seed);

    // Monday to Sunday: the board grows and the band rises.
    int lastArea = 0;
    int lastBand = 0;
    // Day 20822 is Monday 4 January 2027, as in the table of dates above. The area must grow each
    // day, while the band may stay level but not fall.
    for (long day = 20822; day < 20822 + 7; ++day) {
        const LevelCode daily = DailyLevel::CodeFor(DailyLevel::Date::FromDayNumber(day), 17);
        // A code that falls in no band makes value() throw, which fails the test.
        const int band = static_cast<int>(LevelMaking::DifficultyOf(daily).value());
        EXPECT_GT(daily.width * daily.height, lastArea);
        EXPECT_GE(band, lastBand);
        lastArea = daily.width * daily.height;
        lastBand = band;
    }
    EXPECT_EQ(lastBand, static_cast<int>(LevelMaking::Difficulty::Hard));
}

TEST(DailyLevel, TodaysAndYesterdaysArePlayableNoOther)
{
    // New Year's Day, so that yesterday lies in another month and year. Tomorrow is refused as
    // well as the day before yesterday.
    const DailyLevel::Date today = *DailyLevel::Date::Read("2027-01-01");
    const struct {
        const char* date;
        bool playable;
    } cases[] = {{"2027-01-01", true}, {"2026-12-31", true}, {"2026-12-30", false}, {"2027-01-02", false}};
    for (const auto& c : cases)
        EXPECT_EQ(DailyLevel::Playable(*DailyLevel::Date::Read(c.date), today), c.playable) << c.date;
}
