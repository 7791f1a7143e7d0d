// Solves a level step by step with the techniques a person uses, simplest first, so that every
// step can be said in one sentence (StepWords) and shown on the board: the hint's next step,
// the author's solving path and the difficulty rating.
//
// Between steps, what anyone sees at a glance is kept without a step of its own: a cell that
// has all its line sides takes no more, a line's cells are its pair's, two pairs' cells are
// never joined, a line never closes on itself, and a joined pair takes no other cell.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "solver/LinkGraph.h"
#include "solver/LinkPuzzle.h"

// The techniques in the order they are looked for.
enum class Technique : std::uint8_t {
    // A token with one free neighbour: its line starts there.
    TokenOneWay,
    // A line's loose end with one way on.
    EndOneWay,
    // An empty cell with only two open sides: a line passes through it that way.
    NarrowCell,
    // Cells that only one pair can reach are that pair's.
    OnlyOneReaches,
    // Cells that a pair cannot reach are not its.
    OutOfReach,
    // A cell that every way between a pair's tokens passes through is that pair's.
    Gap,
    // Cells that only one pair can fill: any other line would have to leave them the way it
    // came in.
    OnlyOneFits,
    // One way of a side leads, by the techniques above, to a contradiction.
    Contradiction,
    // One way of a side leads to a contradiction only after contradiction steps of its own.
    LookAhead,
};

// How hard a technique is, from 1 (a glance at one cell) to kTopRung.
int Rung(Technique technique);
inline constexpr int kTopRung = 5;
// A short name for the author's listings: "token-one-way", "gap", ...
std::string_view TechniqueName(Technique technique);

// What makes a position impossible.
struct Conflict {
    enum class Kind : std::uint8_t {
        None,
        // A line's loose end with no way on.
        DeadEnd,
        // A token with no free neighbour left.
        WalledIn,
        // Empty cells that can no longer get a line through them.
        Unfillable,
        // A cell with more line sides than it can take.
        Crowded,
        // Two pairs' lines joined.
        LinesMeet,
        // A line closed on itself.
        Loop,
        // A pair's tokens can no longer be joined.
        TokensCut,
        // Cells that no pair can reach.
        Unreachable,
        // A cell that two pairs must both pass through.
        SharedGap,
    };
    Kind kind = Kind::None;
    // The pair it concerns (DeadEnd and WalledIn when known, TokensCut, SharedGap), or -1.
    int pair = -1;
    // The cells that show it.
    std::vector<int> cells;
};

// A line side between two neighbouring cells, decided on or off.
struct SideDecision {
    int a = -1;
    int b = -1;
    bool on = false;
};

struct TechniqueStep {
    Technique technique = Technique::TokenOneWay;
    // The pair it concerns, or -1 when the line's pair is not known yet.
    int pair = -1;
    // The cells whose line or pair it decides.
    std::vector<int> cells;
    // The line sides it decides.
    std::vector<SideDecision> sides;
    // The cells that make it true.
    std::vector<int> reason;
    // Contradiction and LookAhead: the way tried (the opposite of the side decided) and where it
    // ran into a contradiction.
    SideDecision tried;
    Conflict conflict;
};

// The techniques a level needs when solved from an empty board.
struct TechniqueRating {
    bool solved = false;
    // The rung of the hardest technique used, 0 when no step was needed.
    int hardest = 0;
    // Steps on that rung.
    int stepsAtHardest = 0;
    int steps = 0;
    // One number to order by: the hardest rung first, then its steps; far above them a level
    // these techniques cannot finish.
    int score() const { return (solved ? 0 : 10000) + hardest * 1000 + stepsAtHardest; }
};

// Difficulty bands on the technique scale, the same at every board size.
enum class TechniqueBand : std::uint8_t {
    // Decided by the first rung alone: forced moves, no thinking.
    Forced,
    // Nothing past who can reach where and the gaps lines must pass.
    Easy,
    // A few steps of "if this, then a contradiction".
    Medium,
    // Many of them, or look-ahead.
    Hard,
    // Not finished by these techniques.
    Unsolved,
};
TechniqueBand BandOf(const TechniqueRating& rating);
std::string_view BandName(TechniqueBand band);

class TechniqueSolver {
public:
    static constexpr int kMaxPairs = LinkGraph::kMaxPairs;

    explicit TechniqueSolver(const LinkPuzzle& puzzle);

    struct Solution {
        bool solved = false;
        std::vector<TechniqueStep> steps;
        // Each pair's line from token a as far as the steps decided it.
        std::vector<std::vector<int>> lines;
        // Set when the board turned out to be impossible.
        Conflict conflict;
    };
    // Every step from an empty board until the level is decided or no technique applies.
    Solution Solve() const;
    TechniqueRating Rate() const;
    // The rating of steps already taken.
    static TechniqueRating RatingOf(const Solution& solution);

    struct Next {
        enum class Outcome : std::uint8_t {
            // steps holds the next steps.
            Step,
            // Every line is decided already.
            Solved,
            // The given lines cannot be part of a solution; conflict says why.
            Contradictory,
            // No technique applies.
            Stuck,
        };
        Outcome outcome = Outcome::Stuck;
        // The next step first, then as many as it takes until one adds to a line a player can
        // draw (the earlier ones decide only pairs of cells, sides ruled out or line pieces
        // that the drawn lines do not reach yet), or until the search's budget runs out.
        std::vector<TechniqueStep> steps;
        // Whether the last step adds to a line a player can draw.
        bool drawable = false;
        Conflict conflict;
        // Each pair's line after the steps as far as it is decided, from the token its given
        // line starts at (without one, from the token with the longer decided run): what a
        // player can draw.
        std::vector<std::vector<int>> lines;
    };
    // The next steps from the given lines: per pair (in the puzzle's order) a path of cells
    // from one of its tokens, empty for none. Lines are taken as they are: a path that breaks
    // the rules makes the position contradictory.
    Next NextStep(const std::vector<std::vector<int>>& lines) const;

    // The independent measure of difficulty: the share of the usable cells whose lines the
    // first rung alone leaves undecided on an empty board (0 when it decides everything).
    double OpenShareAtStart() const;

    // The trials one look-ahead step may try, trials inside trials included.
    static constexpr int kLookAheadBudget = 4000;
    // The trials one call of NextStep may try, so that a hint comes in time.
    static constexpr int kHintBudget = 6000;

private:
    using enum LinkGraph::Known;
    using State = LinkGraph::State;
    enum class Found : std::uint8_t { Nothing, Changed, Failed };

    int EdgeBetween(int a, int b) const;
    // The glance rules between steps; false with conflict set on a contradiction.
    bool Settle(State& state, Conflict& conflict) const;
    // Each technique below the trials: with step set, it takes the first instance it finds and
    // describes it; without, every instance.
    // Cells to look at first for a step: where the player's lines can grow.
    using Focus = std::vector<std::uint8_t>;
    Found Forced(State& state, TechniqueStep* step, const Focus* focus) const;
    Found Reach(State& state, TechniqueStep* step, Conflict& conflict) const;
    // Pair k's cut cells and blind alleys, from one depth-first walk over the cells it may use.
    struct Walk {
        std::vector<int> order;
        std::vector<int> low;
        std::vector<int> last;
        std::vector<int> parent;
        std::vector<int> byOrder;
        std::vector<std::uint8_t> cut;
        // Cells the line could enter through one cell only, and so never leave.
        std::vector<std::uint8_t> alley;
        // Whether the walk from token a reached token b.
        bool joined = false;
    };
    // False when the walk from token a does not reach token b.
    bool Blocks(const State& state, std::size_t pair, Walk& walk) const;
    // Walks every pair; when nothing changes, the walks serve Alleys on the same state.
    Found Gaps(State& state, TechniqueStep* step, Conflict& conflict, std::vector<Walk>& walks) const;
    // Blind alleys: with a step, cells that only one pair can fill; without, every pair's.
    Found Alleys(State& state, TechniqueStep* step, Conflict& conflict, const std::vector<Walk>& walks) const;
    // Every technique below the trials (below LookAhead when deep) until nothing changes;
    // rounds counts its passes, and each trial inside takes one from budget when given.
    bool Propagate(State& state, Conflict& conflict, bool deep, int* rounds = nullptr, int* budget = nullptr) const;
    // Trying sides each way; Nothing also when the budget runs out.
    Found Trial(State& state, TechniqueStep* step, Conflict& conflict, bool deep, int* budget, const Focus* focus) const;
    // The simplest step from a settled state, applied; Nothing when none applies (or the
    // budget of trials, when given, runs out).
    Found FindStep(State& state, TechniqueStep& step, Conflict& conflict, const Focus* focus, int* budget) const;
    bool Solved(const State& state) const;
    // Pair k's line from `from` along the decided sides.
    std::vector<int> LineFrom(const State& state, int from) const;
    // The line a player can draw for the pair: from the token its given line starts at, or
    // without one from the token whose decided run is longer.
    std::vector<int> Drawn(const State& state, const std::vector<std::vector<int>>& given, std::size_t pair) const;
    // How many cells those lines hold together: what a hint's steps must add to.
    int Drawable(const State& state, const std::vector<std::vector<int>>& given) const;
    int PairOf(const State& state, int cell) const;
    // The cells next to a set of cells, not in it.
    std::vector<int> Around(const std::vector<int>& set) const;
    // Whether no line side of the cell is decided on.
    bool Empty(const State& state, int cell) const;

    LinkPuzzle puzzle_;
    LinkGraph graph_;
};
