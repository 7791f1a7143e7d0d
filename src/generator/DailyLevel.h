// The daily level: one a day, the same for every player, its code made from the UTC date
// alone. Its board and difficulty follow the day of the week, from a small easy board on
// Monday to a large hard one on Sunday.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generator/LevelCode.h"

class DailyLevel {
public:
    // A day of the civil calendar.
    struct Date {
        int year = 1970;
        int month = 1;
        int day = 1;

        // Days since 1970-01-01.
        long dayNumber() const;
        static Date FromDayNumber(long days);
        // YYYY-MM-DD.
        std::string Text() const;
        // "Wed 30 Dec", and "30 Dec".
        std::string ShortText() const;
        std::string DayText() const;
        // Monday is 0.
        int weekday() const;
        // None for anything but a real date written YYYY-MM-DD.
        static std::optional<Date> Read(std::string_view text);
        static Date TodayUtc();

        auto operator<=>(const Date&) const = default;
    };

    // The day's code; `itemCount` is the item catalogue's size, as for any made level.
    static LevelCode CodeFor(const Date& date, int itemCount);
    // Whether the daily of `date` may be played on `today`: today's and yesterday's, no other.
    static bool Playable(const Date& date, const Date& today);
};
