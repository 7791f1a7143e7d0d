/*
 * Turns a civil date into a day count and back, and builds a day's level code on that count. The
 * weekday picks a row of kWeek, the count goes into the seed, and LevelMaking makes the code from
 * both. Comparing days and checking typed dates rest on the same two conversions, so dayNumber and
 * FromDayNumber must stay exact inverses.
 */
#include "generator/DailyLevel.h"

#include <array>
#include <chrono>
#include <cstdio>

#include "generator/LevelMaking.h"
#include "generator/LevelRecipe.h"

namespace {

struct DayKind {
    int width, height;
    LevelMaking::Difficulty difficulty;
};

// Monday first.
constexpr std::array<DayKind, 7> kWeek = {{
    {6, 6, LevelMaking::Difficulty::Easy},
    {7, 7, LevelMaking::Difficulty::Easy},
    {7, 8, LevelMaking::Difficulty::Medium},
    {8, 8, LevelMaking::Difficulty::Medium},
    {8, 9, LevelMaking::Difficulty::Medium},
    {9, 9, LevelMaking::Difficulty::Hard},
    {9, 10, LevelMaking::Difficulty::Hard},
}};

// The seed of every day's level is drawn from this one.
constexpr std::uint64_t kDailySeed = 0xDA117C0DE5EEDull;

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

} // namespace

// The civil-calendar conversions of the proleptic Gregorian calendar, in whole days.
long DailyLevel::Date::dayNumber() const
{
    // Years are counted from March, so that a leap day falls at the end of its year: January and
    // February belong to the year before.
    const long y = year - (month <= 2 ? 1 : 0);
    // Division truncates towards zero, so the shift by 399 makes negative years round down and
    // keeps yoe within 0 to 399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1970-01-01, era 4 and doe 135080 add up to 719468,
    // which leaves 0.
    return era * 146097 + doe - 719468;
}

DailyLevel::Date DailyLevel::Date::FromDayNumber(long days)
{
    days += 719468;
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const long doe = days - era * 146097;
    // Takes out the leap days counted so far, so that dividing by 365 cannot run into the next
    // year.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    Date date;
    date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    date.year = static_cast<int>(yoe + era * 400 + (date.month <= 2 ? 1 : 0));
    return date;
}

// Day -4 gives -1 after the shift and the remainder, and adding 7 makes it 6, a Sunday.
int DailyLevel::Date::weekday() const
{
    // 1970-01-01 was a Thursday.
    const long d = (dayNumber() + 3) % 7;
    return static_cast<int>(d < 0 ? d + 7 : d);
}

std::string DailyLevel::Date::Text() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string DailyLevel::Date::ShortText() const { return std::string(kWeekdays[weekday()]) + " " + DayText(); }

std::string DailyLevel::Date::DayText() const { return std::to_string(day) + " " + kMonths[month - 1]; }

std::optional<DailyLevel::Date> DailyLevel::Date::Read(std::string_view text)
{
    Date date;
    char rest = 0;
    const std::string s(text);
    // A fourth conversion would mean text left over after the day.
    if (s.size() != 10 || std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &date.year, &date.month, &date.day, &rest) != 3 ||
        s[4] != '-' || s[7] != '-' || date.month < 1 || date.month > 12 || date.day < 1)
        return std::nullopt;
    // A day past the month's end comes back as another date.
    if (FromDayNumber(date.dayNumber()) != date)
        return std::nullopt;
    return date;
}

DailyLevel::Date DailyLevel::Date::TodayUtc()
{
    const auto now = std::chrono::system_clock::now();
    return FromDayNumber(std::chrono::floor<std::chrono::days>(now).time_since_epoch().count());
}

LevelCode DailyLevel::CodeFor(const Date& date, int itemCount)
{
    const DayKind& kind = kWeek[static_cast<std::size_t>(date.weekday())];
    // Consecutive dates have consecutive day numbers, so each date has its own index under the one
    // seed.
    const std::uint64_t seed = LevelRecipe::LevelSeed(kDailySeed, static_cast<int>(date.dayNumber()));
    return LevelMaking::ForBoard(kind.width, kind.height, kind.difficulty, seed, itemCount);
}

bool DailyLevel::Playable(const Date& date, const Date& today)
{
    // Day numbers make yesterday work across month ends: 1 March against 29 February gives 1. A
    // future date gives a negative age and is refused.
    const long age = today.dayNumber() - date.dayNumber();
    return age == 0 || age == 1;
}
