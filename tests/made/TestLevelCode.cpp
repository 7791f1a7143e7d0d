// Level codes: what goes in comes out, and a damaged code is refused with the part that is wrong.
#include <gtest/gtest.h>

#include "generator/DailyLevel.h"
#include "generator/LevelCode.h"
#include "generator/LevelMaking.h"

namespace {

LevelCode Read(const std::string& text)
{
    std::string error;
    const std::optional<LevelCode> code = LevelCode::Read(text, error);
    EXPECT_TRUE(code) << text << ": " << error;
    return code.value_or(LevelCode{});
}

std::string ReadError(const std::string& text)
{
    std::string error;
    EXPECT_FALSE(LevelCode::Read(text, error)) << text << " was read";
    return error;
}

const LevelCode kNineByNine = LevelCode::Made(9, 9, 10, 2, 6, 0x12345ABCDEull);

} // namespace

TEST(LevelCode, EveryFieldComesBackFromTheText)
{
    const LevelCode cases[] = {
        kNineByNine,
        LevelCode::Made(3, 3, 1, 0, 0, 0),
        LevelCode::Made(16, 16, 31, 31, 31, (std::uint64_t{1} << 40) - 1),
        LevelCode::Made(12, 5, 9, 5, 17, 987654321),
        LevelCode::Shipped(0),
        LevelCode::Shipped(224),
        LevelCode::Shipped(LevelCode::kMaxShipped),
    };
    for (const LevelCode& code : cases) {
        const std::string text = code.Text();
        SCOPED_TRACE(text);
        EXPECT_EQ(code.Fault(), "");
        EXPECT_EQ(Read(text), code);
        EXPECT_EQ(text.size(), code.kind == LevelCode::Kind::Made ? 19u : 7u) << "groups of four, joined by dashes";
        EXPECT_EQ(text.find_first_of("ILOU"), std::string::npos);
    }
}

TEST(LevelCode, ReadingForgivesCaseSpacingAndLookAlikes)
{
    const std::string text = kNineByNine.Text();
    std::string typed;
    for (char c : text) {
        if (c == '-')
            continue;
        typed += c == '0' ? 'o' : c == '1' ? 'l' : static_cast<char>(std::tolower(c));
    }
    EXPECT_EQ(Read(typed), kNineByNine);
    EXPECT_EQ(Read(" " + text.substr(0, 4) + " " + text.substr(5) + " "), kNineByNine);
}

TEST(LevelCode, EveryMistypedCharacterIsCaught)
{
    static constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    for (const LevelCode& code : {kNineByNine, LevelCode::Shipped(57)}) {
        const std::string text = code.Text();
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] == '-')
                continue;
            for (char c : kAlphabet) {
                if (c == text[at])
                    continue;
                std::string damaged = text;
                damaged[at] = c;
                std::string error;
                EXPECT_FALSE(LevelCode::Read(damaged, error)) << damaged;
            }
        }
    }
}

TEST(LevelCode, ADamagedCodeIsRefusedWithThePartThatIsWrong)
{
    const std::string good = kNineByNine.Text();
    std::string mistyped = good;
    mistyped[10] = mistyped[10] == 'Q' ? 'R' : 'Q';
    std::string swapped = good;
    std::swap(swapped[5], swapped[6]);
    LevelCode narrow = kNineByNine;
    narrow.width = 2;
    LevelCode upsideDown = kNineByNine;
    upsideDown.mostRating = 1;
    LevelCode tiny = LevelCode::Made(3, 3, 5, 0, 0, 1);

    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "the code is empty"},
        {" - ", "the code is empty"},
        {"1", "the code is too short to be a level's"},
        {good.substr(0, 6) + "U" + good.substr(7), "character 7 of the code, 'U', is not one of the code's letters and digits"},
        {good + "!", "character 20 of the code, '!', is not one of the code's letters and digits"},
        {"2" + good.substr(1), "the code's version is 2; this game reads version 1 codes"},
        {"1Q" + good.substr(2), "the code's second character, 'Q', is neither M (a made level) nor S (a shipped one)"},
        {good.substr(0, 14), "the code has 12 characters; a made level's code has 16"},
        {LevelCode::Shipped(3).Text() + "0", "the code has 7 characters; a shipped level's code has 6"},
        {mistyped, "the code's check character does not match: a character is mistyped or two are swapped"},
        {swapped, "the code's check character does not match: a character is mistyped or two are swapped"},
        {narrow.Text(), "the code's board width is 2, outside 3 to 16"},
        {upsideDown.Text(), "the code's most rating is 1, outside 2 to 31"},
        {tiny.Text(), "the code's pair count is 5, outside 1 to 4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadError(c.text), c.error) << "'" << c.text << "'";
}

TEST(DailyLevel, DatesReadWriteAndCountDays)
{
    using Date = DailyLevel::Date;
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
        EXPECT_EQ(date->DayText(), c.shortText.substr(4));
    }
    for (const char* bad : {"2026-02-29", "2026-13-01", "2026-1-01", "2026-12-3x", "20261230", "2026-12-00"})
        EXPECT_FALSE(Date::Read(bad)) << bad;
}

TEST(DailyLevel, TheCodeComesFromTheDateAloneAndRotatesThroughTheWeek)
{
    const DailyLevel::Date wednesday = *DailyLevel::Date::Read("2026-12-30");
    const LevelCode code = DailyLevel::CodeFor(wednesday, 17);
    EXPECT_EQ(code.width * 100 + code.height, 708) << "Wednesday's board";
    EXPECT_EQ(code.Text(), "1M78-7467-3F57-NC58");
    EXPECT_EQ(code, DailyLevel::CodeFor(wednesday, 17));
    EXPECT_NE(code.seed, DailyLevel::CodeFor(DailyLevel::Date::FromDayNumber(wednesday.dayNumber() + 7), 17).seed);

    // Monday to Sunday: the board grows and the band rises.
    int lastArea = 0;
    int lastBand = 0;
    for (long day = 20822; day < 20822 + 7; ++day) {
        const LevelCode daily = DailyLevel::CodeFor(DailyLevel::Date::FromDayNumber(day), 17);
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
    const DailyLevel::Date today = *DailyLevel::Date::Read("2027-01-01");
    const struct {
        const char* date;
        bool playable;
    } cases[] = {{"2027-01-01", true}, {"2026-12-31", true}, {"2026-12-30", false}, {"2027-01-02", false}};
    for (const auto& c : cases)
        EXPECT_EQ(DailyLevel::Playable(*DailyLevel::Date::Read(c.date), today), c.playable) << c.date;
}
