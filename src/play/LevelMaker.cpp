/*
 * Turns level codes into playable levels and hands them to the game scene. Catalogue levels and
 * shared boards are settled at once; generated levels run as a background job, whose end either
 * plays the level or leaves a failure text for a screen to take. g_making is both the shared state
 * of that job and the busy flag, so a second making cannot start beside it. Play records the made
 * level in _playing, which the title, code and next-level functions read. Where a text is
 * returned, empty means no refusal and anything else is the reason.
 */
#include "play/LevelMaker.h"

#include "generator/LevelMaking.h"
#include "play/GameController.h"
#include "play/SceneGate.h"
#include "progress/GameCatalogue.h"

#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"
#include "engine/runtime/BackgroundJobs.h"

#include <memory>
#include <utility>

namespace {

// One making, shared by its job's slices and its end.
struct Making {
    Making(const LevelCode& code, LevelMaker::Purpose purpose, std::optional<DailyLevel::Date> date)
        : making(code, GameCatalogue::items().items()), code(code), purpose(purpose), date(date)
    {
    }

    LevelMaking making;
    LevelCode code;
    LevelMaker::Purpose purpose;
    std::optional<DailyLevel::Date> date;
};

// Set from Begin until the job ends, is cancelled or the runtime resets; g_job has a meaning just
// while this is set.
std::shared_ptr<Making> g_making;
engine::BackgroundJobs::Id g_job = 0;
// Why the last making ended with no level, until a screen takes it.
std::string g_failure;

// Nothing being made or played; the runtime's reset drops the making's job itself.
const engine::ResetRegistry::Entry kReset{[] {
    g_making.reset();
    g_job = 0;
    g_failure.clear();
    LevelMaker::Forget();
}};

std::uint64_t FreshSeed()
{
    // Two draws of 20 bits: the code's whole seed.
    const auto high = static_cast<std::uint64_t>(engine::Random::Range(0, 1 << 20));
    const auto low = static_cast<std::uint64_t>(engine::Random::Range(0, 1 << 20));
    // The low draw fills the bottom 20 bits: high 3 and low 5 give 3 × 1048576 + 5 = 3145733.
    return high << 20 | low;
}

std::string NoLevelLine(const LevelCode& code)
{
    return "no " + LevelMaker::KindText(code) + " level could be made from " + code.Text();
}

} // namespace

// Runs the generator to its end before returning, where Begin spreads it over a job. It leaves
// _playing alone; the caller hands the result to Play.
std::optional<LevelMaker::Made> LevelMaker::MakeNow(const LevelCode& code, Purpose purpose,
                                                    std::optional<DailyLevel::Date> date, std::string& error)
{
    Made made;
    if (code.kind == LevelCode::Kind::Shipped) {
        error = "the code " + code.Text() + " names a shipped level, not a made one";
        return std::nullopt;
    }
    if (code.kind == LevelCode::Kind::Board) {
        made.level = code.BoardLevel(GameCatalogue::items().items(), error);
        if (!made.level)
            return std::nullopt;
    } else {
        // An empty refusal means that the code can be tried. The generator may still find no
        // level, which gets its own text below.
        error = LevelMaking::Refusal(code, GameCatalogue::items().itemCount());
        if (!error.empty())
            return std::nullopt;
        made.level = LevelMaking(code, GameCatalogue::items().items()).Run();
        if (!made.level) {
            error = NoLevelLine(code);
            return std::nullopt;
        }
    }
    made.code = code;
    made.purpose = purpose;
    made.date = date;
    return made;
}

// Null has two meanings that callers tell apart by the error: left empty, the code is not in the
// catalogue and may be made; filled, it names a shipped level that does not exist.
std::shared_ptr<GameLevel> LevelMaker::CatalogueLevelOf(const LevelCode& code, std::string& error)
{
    const GameLevelManger& catalogue = *GameCatalogue::levels();
    if (code.kind == LevelCode::Kind::Board)
        return code.FindIn(catalogue, GameCatalogue::items().items());
    if (code.kind != LevelCode::Kind::Shipped)
        return nullptr;
    std::shared_ptr<GameLevel> level = catalogue.GetLevelByID(code.shipped);
    // Codes count levels from 0 and players from 1: shipped 36 is named as level 37.
    if (!level)
        error = "the code names level " + std::to_string(code.shipped + 1) + ", and there are " +
                std::to_string(catalogue.levelCount());
    return level;
}

// Works the daily codes out again and compares, so a daily level opened by its bare code is still
// played as that day's.
std::optional<DailyLevel::Date> LevelMaker::DailyOf(const LevelCode& code)
{
    const DailyLevel::Date today = DailyLevel::Date::TodayUtc();
    for (const DailyLevel::Date& date : {today, DailyLevel::Date::FromDayNumber(today.dayNumber() - 1)})
        if (DailyLevel::CodeFor(date, GameCatalogue::items().itemCount()) == code)
            return date;
    return std::nullopt;
}

std::string LevelMaker::Open(const LevelCode& code)
{
    std::string error;
    if (std::shared_ptr<GameLevel> level = CatalogueLevelOf(code, error)) {
        GameController::set_assetGameLevel(std::move(level));
        SceneGate::Load("Game");
        return {};
    }
    // A shipped code without its level ends here, before anything tries to generate from it.
    if (!error.empty())
        return error;
    // A board code carries the board itself, so it needs no search and no job.
    if (code.kind == LevelCode::Kind::Board) {
        std::optional<Made> made = MakeNow(code, Purpose::Shared, std::nullopt, error);
        if (!made)
            return error;
        Play(std::move(*made));
        SceneGate::Load("Game");
        return {};
    }
    const std::optional<DailyLevel::Date> date = DailyOf(code);
    return Begin(code, date ? Purpose::Daily : Purpose::Shared, date);
}

void LevelMaker::Play(Made made)
{
    GameLevel& level = *made.level;
    // Progress goes by the date for a daily level and by the code for other made levels.
    level.madeProgress = made.date ? DailyProgress(*made.date) : MadeProgress(made.code);
    level.m_isUnlock = true;
    // No catalogue place: star times from the board, no first-run hand.
    level.set_levelID(-1);
    level.LoadData();
    _playing = std::move(made);
    // Read from _playing, as the move above has emptied `made`.
    GameController::set_assetGameLevel(_playing->level);
}

std::string LevelMaker::Begin(const LevelCode& code, Purpose purpose, std::optional<DailyLevel::Date> date)
{
    // A request during a making is ignored, and the running one goes on; the empty answer does not
    // mean that this code was started.
    if (g_making)
        return {};
    if (std::string refusal = LevelMaking::Refusal(code, GameCatalogue::items().itemCount()); !refusal.empty())
        return refusal;
    // Both callbacks hold a share, so the generator outlives g_making when Cancel lets go of it
    // while a slice is still running.
    const auto making = std::make_shared<Making>(code, purpose, date);
    g_making = making;
    g_job = engine::BackgroundJobs::Start([making](const std::atomic<bool>&) { return making->making.Step(); },
                                          [making] {
                                              // Released first, so that busy() is false on either
                                              // outcome and before the scene loads.
                                              g_making.reset();
                                              if (!making->making.level()) {
                                                  // Begin has long returned by now, so the reason
                                                  // waits here for TakeFailure.
                                                  g_failure = NoLevelLine(making->code);
                                                  return;
                                              }
                                              Play({making->making.level(), making->code, making->purpose,
                                                    making->date});
                                              SceneGate::Load("Game");
                                          });
    return {};
}

std::string LevelMaker::BeginEndless(int width, int height, LevelMaking::Difficulty difficulty)
{
    return Begin(LevelMaking::ForBoard(width, height, difficulty, FreshSeed(), GameCatalogue::items().itemCount()),
          Purpose::Endless);
}

std::string LevelMaker::BeginDaily(const DailyLevel::Date& date)
{
    const DailyLevel::Date today = DailyLevel::Date::TodayUtc();
    if (!DailyLevel::Playable(date, today))
        return "The daily level of " + date.Text() + " cannot be played on " + today.Text() +
               ": only today's and yesterday's";
    return Begin(DailyLevel::CodeFor(date, GameCatalogue::items().itemCount()), Purpose::Daily, date);
}

std::string LevelMaker::BeginNext()
{
    if (!_playing)
        return {};
    const LevelCode& code = _playing->code;
    // A code whose ratings match no named difficulty goes on as Medium, at the same board size.
    return BeginEndless(code.width, code.height,
                 LevelMaking::DifficultyOf(code).value_or(LevelMaking::Difficulty::Medium));
}

bool LevelMaker::busy() { return g_making != nullptr; }

std::string LevelMaker::busyText() { return g_making ? KindText(g_making->code) : std::string(); }

// Empties the text as it hands it over, so one failure is reported once.
std::string LevelMaker::TakeFailure() { return std::exchange(g_failure, {}); }

void LevelMaker::Cancel()
{
    if (!g_making)
        return;
    engine::BackgroundJobs::Cancel(g_job);
    g_making.reset();
}

// Compares the level object itself, not its code. Opening a catalogue level leaves _playing as it
// was, so without this test that level would take the made one's title and code.
const LevelMaker::Made* LevelMaker::Playing(const GameLevel* level)
{
    return _playing && level && _playing->level.get() == level ? &*_playing : nullptr;
}

// A made level answers with the code it came from, another with its board's code, and with its
// catalogue number when the board cannot be written as a code. A board code still finds its level
// after the catalogue is reordered.
std::string LevelMaker::CodeOf(const GameLevel& level)
{
    if (const Made* made = Playing(&level))
        return made->code.Text();
    std::string fault;
    if (const std::optional<LevelCode::Board> board = LevelCode::Board::Of(level, GameCatalogue::items().items(), fault))
        return LevelCode::OfBoard(*board).Text();
    return LevelCode::Shipped(level.levelID()).Text();
}

std::string LevelMaker::KindText(const LevelCode& code)
{
    const std::string board = std::to_string(code.width) + " × " + std::to_string(code.height);
    // Board codes are worded by size alone, such as "6 × 8 shared". A rating range outside the
    // named difficulties is spelled out: "5 × 7, rating 20 to 40".
    if (code.kind == LevelCode::Kind::Board)
        return board + " shared";
    if (const std::optional<LevelMaking::Difficulty> band = LevelMaking::DifficultyOf(code))
        return board + " " + LevelMaking::DifficultyName(*band);
    return board + ", rating " + std::to_string(code.leastRating) + " to " + std::to_string(code.mostRating);
}

std::string LevelMaker::TitleOf(const GameLevel& level)
{
    const Made* made = Playing(&level);
    if (!made)
        return "Level " + std::to_string(level.levelID() + 1);
    if (made->date)
        return "Daily " + made->date->DayText();
    return KindText(made->code);
}

int LevelMaker::DailyStreak(const DailyLevel::Date& today)
{
    const auto won = [](long day) {
        // A bare level given the day's progress is enough to read its stars, so no daily level has
        // to be made.
        GameLevel probe;
        probe.madeProgress = DailyProgress(DailyLevel::Date::FromDayNumber(day));
        return probe.GetStar() > 0;
    };
    long day = today.dayNumber();
    // A daily level not yet won today does not break the streak. With today 100 unwon, 99 and 98
    // won and 97 not, counting starts at 99 and gives 2.
    if (!won(day))
        --day;
    int streak = 0;
    while (won(day - streak))
        ++streak;
    return streak;
}
