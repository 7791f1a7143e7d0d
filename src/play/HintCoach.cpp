#include "play/HintCoach.h"

#include "solver/SolutionCounter.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr int kNone = -1;

// The board as the player's lines leave it, cells by list index: what is taken, and which
// pair may still end a line on each cell.
struct Position {
    int width = 0;
    int height = 0;
    std::vector<int> coveredBy; // the pair whose line covers the cell, kNone
    std::vector<int> endOf;     // the open pair one of whose two ends the cell is, kNone
    std::vector<bool> free;     // usable, on no line and no token: a line must pass through it
    std::vector<std::pair<int, int>> ends; // each pair's two open ends; kNone for a joined pair

    bool On(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    template <class F>
    void ForNeighbours(int c, F&& call) const
    {
        const int x = c % width, y = c / width;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
            if (On(x + dx, y + dy))
                call(x + dx + (y + dy) * width);
    }
};

Position Read(const LinkPuzzle& puzzle, const LineRules::Lines& lines)
{
    Position p;
    p.width = puzzle.width;
    p.height = puzzle.height;
    const auto cells = static_cast<size_t>(puzzle.cellCount());
    p.coveredBy.assign(cells, kNone);
    p.endOf.assign(cells, kNone);
    p.free.assign(cells, false);
    std::vector<bool> token(cells, false);
    for (const LinkPuzzle::Pair& pair : puzzle.pairs)
        for (const int t : {pair.a, pair.b})
            if (t >= 0)
                token[static_cast<size_t>(t)] = true;
    for (size_t k = 0; k < puzzle.pairs.size(); ++k) {
        const LinkPuzzle::Pair& pair = puzzle.pairs[k];
        const std::vector<LatticeCoord> none;
        const std::vector<LatticeCoord>& line = k < lines.size() ? lines[k] : none;
        for (const LatticeCoord& c : line)
            p.coveredBy[static_cast<size_t>(puzzle.Index(c.x, c.y))] = static_cast<int>(k);
        int from = pair.a, head = pair.a;
        if (!line.empty()) {
            from = puzzle.Index(line.front().x, line.front().y);
            head = puzzle.Index(line.back().x, line.back().y);
        }
        const int other = from == pair.a ? pair.b : pair.a;
        if (line.size() >= 2 && head == other) {
            p.ends.emplace_back(kNone, kNone);
            continue;
        }
        p.ends.emplace_back(head, other);
        for (const int end : {head, other})
            p.endOf[static_cast<size_t>(end)] = static_cast<int>(k);
    }
    for (int c = 0; c < puzzle.cellCount(); ++c)
        p.free[static_cast<size_t>(c)] =
            puzzle.usable(c) && !token[static_cast<size_t>(c)] && p.coveredBy[static_cast<size_t>(c)] == kNone;
    return p;
}

std::string CellsText(size_t count)
{
    if (count == 1)
        return "This cell can no longer be reached.";
    if (count == 2)
        return "These two cells can no longer be reached.";
    return "These " + std::to_string(count) + " cells can no longer be reached.";
}

} // namespace

void HintCoach::Begin(const GameLevel& level)
{
    _puzzle = LinkPuzzle::FromLevel(level);
    _names.clear();
    _solution.clear();
    _shown.reset();
    _shownFor.clear();
    _cost = HintCost::ForPairs(static_cast<int>(level.targetPoints.size()));
    for (const TargetPointPtr& pair : level.targetPoints)
        _names.push_back(pair && pair->item ? pair->item->itemName : std::string("This pair"));

    // The stored lines, each read from token a; a level without them is solved here once.
    bool stored = _puzzle.wellFormed();
    for (size_t k = 0; stored && k < level.targetPoints.size(); ++k) {
        const TargetPointInfo& pair = *level.targetPoints[k];
        std::vector<LatticeCoord> line = pair.lineLatticeCoords;
        if (line.size() >= 2 && pair.lattice01Coord && line.back().Equal(pair.lattice01Coord))
            std::reverse(line.begin(), line.end());
        stored = line.size() >= 2 && line.front().Equal(pair.lattice01Coord) && line.back().Equal(pair.lattice02Coord);
        _solution.push_back(std::move(line));
    }
    if (stored)
        return;
    _solution.clear();
    if (!_puzzle.wellFormed())
        return;
    const SolutionCounter::Solved solved = SolutionCounter(_puzzle).Solve();
    for (const std::vector<int>& cells : solved.lines) {
        std::vector<LatticeCoord> line;
        for (const int c : cells)
            line.push_back(_puzzle.Coord(c));
        _solution.push_back(std::move(line));
    }
}

std::vector<LatticeCoord> HintCoach::SolutionFrom(size_t pair, LatticeCoord from) const
{
    std::vector<LatticeCoord> line = pair < _solution.size() ? _solution[pair] : std::vector<LatticeCoord>{};
    if (!line.empty() && !line.front().Equal(from))
        std::reverse(line.begin(), line.end());
    return line;
}

bool HintCoach::Agrees(size_t pair, const std::vector<LatticeCoord>& line) const
{
    if (line.empty())
        return true;
    const std::vector<LatticeCoord> solution = SolutionFrom(pair, line.front());
    return line.size() <= solution.size() && std::equal(line.begin(), line.end(), solution.begin());
}

std::optional<HintCoach::Advice> HintCoach::Advise(const LineRules::Lines& lines) const
{
    if (_solution.size() != _puzzle.pairs.size() || _solution.empty())
        return std::nullopt;
    if (std::optional<Advice> lost = LostBoard(lines))
        return lost;
    for (size_t k = 0; k < _solution.size(); ++k) {
        if (k < lines.size() && !Agrees(k, lines[k])) {
            Advice rethink;
            rethink.kind = Advice::Kind::Rethink;
            rethink.pair = k;
            rethink.reasons = lines[k];
            rethink.sentence = "Rethink the " + NameOf(k) + " line: the board cannot be finished with it as it is.";
            rethink.offer = "Hint again to take it up.";
            return rethink;
        }
    }
    return NextStep(lines);
}

std::optional<HintCoach::Advice> HintCoach::LostBoard(const LineRules::Lines& lines) const
{
    if (!_puzzle.wellFormed())
        return std::nullopt;
    const Position p = Read(_puzzle, lines);
    const int cells = _puzzle.cellCount();
    Advice lost;
    lost.kind = Advice::Kind::Lost;
    std::vector<int> cause;

    // A region of cells on no line needs a pair with both ends beside it.
    std::vector<int> region(static_cast<size_t>(cells), kNone);
    for (int start = 0; start < cells && cause.empty(); ++start) {
        if (!p.free[static_cast<size_t>(start)] || region[static_cast<size_t>(start)] != kNone)
            continue;
        std::vector<int> members{start};
        region[static_cast<size_t>(start)] = start;
        std::vector<int> beside(_puzzle.pairs.size(), 0); // bit 1: first end beside, bit 2: second
        for (size_t q = 0; q < members.size(); ++q)
            p.ForNeighbours(members[q], [&](int n) {
                if (p.free[static_cast<size_t>(n)] && region[static_cast<size_t>(n)] == kNone) {
                    region[static_cast<size_t>(n)] = start;
                    members.push_back(n);
                }
                if (const int k = p.endOf[static_cast<size_t>(n)]; k != kNone)
                    beside[static_cast<size_t>(k)] |= (n == p.ends[static_cast<size_t>(k)].first ? 1 : 2);
            });
        if (std::none_of(beside.begin(), beside.end(), [](int b) { return b == 3; })) {
            cause = members;
            lost.sentence = CellsText(members.size());
        }
    }
    // Each of them needs two sides: neighbours it could share a line with.
    for (int c = 0; c < cells && cause.empty(); ++c) {
        if (!p.free[static_cast<size_t>(c)])
            continue;
        int ways = 0;
        p.ForNeighbours(c, [&](int n) { ways += p.free[static_cast<size_t>(n)] || p.endOf[static_cast<size_t>(n)] != kNone; });
        if (ways < 2) {
            cause = {c};
            lost.sentence = "No line can pass through this cell any more.";
        }
    }
    // Each open pair's ends must still meet through cells on no line.
    for (size_t k = 0; k < p.ends.size() && cause.empty(); ++k) {
        const int from = p.ends[k].first, to = p.ends[k].second;
        if (from == kNone)
            continue;
        std::vector<bool> seen(static_cast<size_t>(cells), false);
        std::vector<int> queue{from};
        seen[static_cast<size_t>(from)] = true;
        bool met = false;
        for (size_t q = 0; q < queue.size() && !met; ++q)
            p.ForNeighbours(queue[q], [&](int n) {
                met = met || n == to;
                if (p.free[static_cast<size_t>(n)] && !seen[static_cast<size_t>(n)]) {
                    seen[static_cast<size_t>(n)] = true;
                    queue.push_back(n);
                }
            });
        if (!met) {
            cause = {from, to};
            lost.sentence = "The " + NameOf(k) + " line can no longer reach its other token.";
        }
    }
    if (cause.empty())
        return std::nullopt;
    for (const int c : cause)
        lost.reasons.push_back(_puzzle.Coord(c));

    // The line at fault: of those that leave the solution, the one that comes nearest the cause.
    int nearest = std::numeric_limits<int>::max();
    for (size_t k = 0; k < lines.size() && k < _solution.size(); ++k) {
        if (Agrees(k, lines[k]))
            continue;
        for (const LatticeCoord& c : lines[k])
            for (const LatticeCoord& r : lost.reasons)
                if (const int d = std::abs(c.x - r.x) + std::abs(c.y - r.y); d < nearest) {
                    nearest = d;
                    lost.pair = k;
                }
    }
    if (nearest == std::numeric_limits<int>::max())
        return std::nullopt; // lines that all agree with the solution cannot lose the board
    lost.offer = "Hint again to take up the " + NameOf(lost.pair) + " line.";
    return lost;
}

std::vector<LatticeCoord> HintCoach::LineAfter(const Advice& advice, const LineRules::Lines& lines) const
{
    if (advice.kind != Advice::Kind::Step || advice.pair >= _solution.size())
        return {};
    const std::vector<LatticeCoord>& now = advice.pair < lines.size() ? lines[advice.pair] : _solution[advice.pair];
    // Drawn from the token the line starts at; a line not yet begun starts where it draws least.
    const auto reach = [&](const std::vector<LatticeCoord>& line) {
        size_t last = 0;
        for (const LatticeCoord& d : advice.decided)
            for (size_t i = 0; i < line.size(); ++i)
                if (line[i].Equal(d))
                    last = std::max(last, i);
        return last + 1;
    };
    std::vector<LatticeCoord> line;
    if (!now.empty()) {
        line = SolutionFrom(advice.pair, now.front());
    } else {
        line = _solution[advice.pair];
        std::vector<LatticeCoord> reversed(line.rbegin(), line.rend());
        if (reach(reversed) < reach(line))
            line = std::move(reversed);
    }
    line.resize(std::max(reach(line), now.size()));
    return line;
}

bool HintCoach::Press(LineRules& rules)
{
    const LineRules::Lines lines = rules.CurrentLines();
    if (_shown && _shownFor == lines)
        return Take(rules);
    _shown = Advise(lines);
    _shownFor = lines;
    if (!_shown)
        return false;
    ++_cost.stepsShown;
    return true;
}

bool HintCoach::Take(LineRules& rules)
{
    const LineRules::Lines lines = rules.CurrentLines();
    if (!_shown || _shownFor != lines)
        return false;
    const Advice advice = *std::exchange(_shown, std::nullopt);
    const TargetPointPtr& pair = rules.tally().targetPoints.at(advice.pair);
    if (!rules.Lay(pair, LineAfter(advice, lines)))
        return false;
    if (advice.kind == Advice::Kind::Step && rules.IsComplete(*pair))
        ++_cost.linesJoined;
    return true;
}

void HintCoach::Forget(const LineRules::Lines& lines)
{
    if (_shown && _shownFor != lines)
        _shown.reset();
}

std::optional<HintCoach::Advice> HintCoach::NextStep(const LineRules::Lines& /*lines*/) const
{
    return std::nullopt;
}
