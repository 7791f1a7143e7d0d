// Levels made from codes, as endless and daily play make them: the time to a level ready to
// play, one level per iteration, each on its own code, for every kind the chooser offers and
// every weekday's daily level. The budget: median at most 30 ms and p90 at most 150 ms for
// each, on one core. The times are the thread's CPU time, what one free core would take,
// so that a busy machine does not stretch them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

#include "generator/DailyLevel.h"
#include "generator/LevelMaking.h"
#include "generator/LevelRecipe.h"

namespace {

constexpr int kItems = 17;

double ThreadMillis()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::vector<ItemPtr> Items()
{
    std::vector<ItemPtr> items;
    for (int i = 0; i < kItems; ++i)
        items.push_back(std::make_shared<Item>("item" + std::to_string(i), "", engine::Color(0.5f, 0.5f, 0.5f)));
    return items;
}

// Makes the level of code(k) for the k-th iteration; the counters give the times' median,
// p90 and most, and the median tries.
void Ready(benchmark::State& state, const std::function<LevelCode(int)>& code, const std::string& label)
{
    const std::vector<ItemPtr> items = Items();
    std::vector<double> millis;
    std::vector<int> tries;
    int index = 0;
    for (auto _ : state) {
        const LevelCode next = code(index++);
        const double started = ThreadMillis();
        LevelMaking making(next, items);
        const std::shared_ptr<GameLevel> level = making.Run();
        millis.push_back(ThreadMillis() - started);
        tries.push_back(making.tries());
        if (!level)
            state.SkipWithError("no level within the tries");
    }
    std::sort(millis.begin(), millis.end());
    std::sort(tries.begin(), tries.end());
    const auto at = [](const auto& sorted, double q) {
        return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
    };
    state.SetLabel(label);
    state.counters["median_ms"] = at(millis, 0.5);
    state.counters["p90_ms"] = at(millis, 0.9);
    state.counters["max_ms"] = millis.back();
    state.counters["median_tries"] = at(tries, 0.5);
}

// Arguments: the chooser's board (its index) and difficulty (0 easy, 1 medium, 2 hard).
void LevelReady(benchmark::State& state)
{
    const LevelMaking::Board board = LevelMaking::kEndlessBoards[static_cast<std::size_t>(state.range(0))];
    const auto difficulty = static_cast<LevelMaking::Difficulty>(state.range(1));
    Ready(
        state,
        [&](int k) { return LevelMaking::ForBoard(board.width, board.height, difficulty, LevelRecipe::LevelSeed(20261230, k), kItems); },
        std::to_string(board.width) + "x" + std::to_string(board.height) + " " + LevelMaking::DifficultyName(difficulty));
}

// Argument: the weekday, Monday 0; the dailies of that weekday in consecutive weeks.
void DailyReady(benchmark::State& state)
{
    const auto weekday = static_cast<int>(state.range(0));
    // 2027-01-04 is a Monday.
    const long monday = DailyLevel::Date{2027, 1, 4}.dayNumber();
    const char* names[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    Ready(
        state, [&](int k) { return DailyLevel::CodeFor(DailyLevel::Date::FromDayNumber(monday + weekday + 7 * k), kItems); },
        std::string("daily ") + names[weekday]);
}

void Kinds(benchmark::internal::Benchmark* b)
{
    for (std::size_t board = 0; board < LevelMaking::kEndlessBoards.size(); ++board)
        for (int difficulty = 0; difficulty < 3; ++difficulty)
            b->Args({static_cast<long>(board), difficulty});
}

} // namespace

BENCHMARK(LevelReady)->Apply(Kinds)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(DailyReady)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(40);

BENCHMARK_MAIN();
