/*
 * Offers the daily levels of today and yesterday with the player's results and streak. Refresh
 * works out every text from the UTC date and LevelMaker's records, at the start and at each
 * opening of the panel, and nothing is cached in between. The two day buttons pass their date to
 * LevelMaker::BeginDaily, show the text it returns as a notice and close the panel.
 */
#include "screens/LevelUI_DailyEntry.h"

#include "effects/SaveNotice.h"
#include "generator/DailyLevel.h"
#include "play/LevelMaker.h"
#include "progress/GameCatalogue.h"
#include "toolkit/Vesk_GameTool.h"

namespace {

using Date = DailyLevel::Date;

// Going through the day number spares any care for the ends of months and years.
Date Yesterday(const Date& today) { return Date::FromDayNumber(today.dayNumber() - 1); }

// "3 stars, best 00:41:20", or "not won yet".
std::string Result(const Date& date)
{
    // A throwaway level that carries only the day's stored progress, so that GetStar and
    // GetBestTime can read the result from it. No stars counts as not won, and no time is given
    // then.
    GameLevel record;
    record.madeProgress = LevelMaker::DailyProgress(date);
    const int stars = record.GetStar();
    if (stars == 0)
        return "not won yet";
    return std::to_string(stars) + (stars == 1 ? " star" : " stars") + ", best " +
           Vesk_GameTool::TimeString(record.GetBestTime(), 3);
}

std::string StreakText(int days)
{
    if (days == 0)
        return "No streak yet";
    return "Streak: " + std::to_string(days) + (days == 1 ? " day" : " days") + " in a row";
}

} // namespace

void LevelUI_DailyEntry::Start()
{
    if (openButton)
        openButton->SetNewListener(this, &LevelUI_DailyEntry::openButton_OnClick);
    if (closeButton)
        closeButton->SetNewListener(this, &LevelUI_DailyEntry::closeButton_OnClick);
    if (todayButton)
        todayButton->SetNewListener(this, &LevelUI_DailyEntry::todayButton_OnClick);
    if (yesterdayButton)
        yesterdayButton->SetNewListener(this, &LevelUI_DailyEntry::yesterdayButton_OnClick);
    // Fills the entry's title and result too, which would otherwise stay unset until the panel is
    // first opened.
    Refresh();
    if (dailyUI)
        dailyUI->SetActive(false);
}

void LevelUI_DailyEntry::Refresh()
{
    // Taken once, so that all the texts below speak of the same day even if midnight UTC passes
    // meanwhile.
    const Date today = Date::TodayUtc();
    const int streak = LevelMaker::DailyStreak(today);
    if (entryTitle)
        entryTitle->set_text("Daily " + today.ShortText());
    // A streak of 1 reads "1-day streak" here and "Streak: 1 day in a row" in the panel.
    if (entryResult)
        entryResult->set_text(streak > 0 ? std::to_string(streak) + "-day streak" : "a new level every day");
    const auto show = [](const engine::Ref<engine::Text>& title, const engine::Ref<engine::Text>& result,
                         const std::string& day, const Date& date) {
        if (title)
            title->set_text(day + ", " + date.ShortText() + ": " +
                            LevelMaker::KindText(DailyLevel::CodeFor(date, GameCatalogue::items().itemCount())));
        if (result)
            result->set_text(Result(date));
    };
    show(todayText, todayResult, "Today", today);
    show(yesterdayText, yesterdayResult, "Yesterday", Yesterday(today));
    if (streakText)
        streakText->set_text(StreakText(streak));
}

void LevelUI_DailyEntry::openButton_OnClick(engine::GameObject*)
{
    // Refreshed before showing, so that a level won or a day begun since the last time is counted.
    Refresh();
    if (dailyUI)
        dailyUI->SetActive(true);
}

void LevelUI_DailyEntry::closeButton_OnClick(engine::GameObject*)
{
    if (dailyUI)
        dailyUI->SetActive(false);
}

void LevelUI_DailyEntry::todayButton_OnClick(engine::GameObject*)
{
    SaveNotice::Tell(LevelMaker::BeginDaily(Date::TodayUtc()));
    // The panel closes whatever text BeginDaily returned.
    if (dailyUI)
        dailyUI->SetActive(false);
}

void LevelUI_DailyEntry::yesterdayButton_OnClick(engine::GameObject*)
{
    SaveNotice::Tell(LevelMaker::BeginDaily(Yesterday(Date::TodayUtc())));
    if (dailyUI)
        dailyUI->SetActive(false);
}
