#include "solver/SolutionCounter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

// Crossings of the frontier: one per column (the edge up out of the column's last decided
// cell) and one more for the edge right out of the cell decided last.
constexpr int kMaxSlots = 34;

// The sides of a cell, in the sweep's own orientation.
enum Side : std::uint8_t { kLeft = 1, kDown = 2, kRight = 4, kUp = 8 };

struct SweepCell {
    enum Kind : std::uint8_t { Plain, Hole, Token } kind = Plain;
    // The pair (from 1) of a token cell.
    std::uint8_t pair = 0;
    bool right = false;
    bool up = false;
    // The cell's index in the puzzle.
    int original = 0;
};

// The board as the sweep walks it: along its shorter side, so the frontier stays narrow. A
// label is 0 for no line, 1..pairs for a piece that reaches that pair's token, and above that
// a loose piece, named by the order in which its crossings first appear.
struct Sweep {
    int width = 0;
    int height = 0;
    bool transposed = false;
    int pairs = 0;
    int slots = 0;
    std::uint8_t newPiece = 0;
    int bits = 0;
    int perWord = 0;
    int words = 0;
    // Where each crossing's label sits in a packed state.
    std::array<std::uint8_t, kMaxSlots> word{};
    std::array<std::uint8_t, kMaxSlots> shift{};
    std::vector<SweepCell> cells;

    explicit Sweep(const LinkPuzzle& puzzle)
    {
        transposed = puzzle.width > puzzle.height;
        width = transposed ? puzzle.height : puzzle.width;
        height = transposed ? puzzle.width : puzzle.height;
        pairs = static_cast<int>(puzzle.pairs.size());
        slots = width + 1;
        const int label = pairs + slots / 2 + 1;
        bits = label <= 255 ? std::bit_width(static_cast<unsigned>(label)) : 0;
        newPiece = static_cast<std::uint8_t>(std::min(label, 255));
        perWord = bits > 0 ? 64 / bits : 1;
        words = (slots + perWord - 1) / perWord;
        for (int s = 0; s < std::min(slots, kMaxSlots); ++s) {
            word[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(s / perWord);
            shift[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(s % perWord * bits);
        }
        cells.resize(static_cast<std::size_t>(width * height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                cell(x, y).original = transposed ? puzzle.Index(y, x) : puzzle.Index(x, y);
        }
        for (SweepCell& c : cells)
            c.kind = puzzle.usable(c.original) ? SweepCell::Plain : SweepCell::Hole;
        for (int k = 0; k < pairs; ++k) {
            for (const int token : {puzzle.pairs[static_cast<std::size_t>(k)].a, puzzle.pairs[static_cast<std::size_t>(k)].b}) {
                SweepCell& c = cells[static_cast<std::size_t>(SweepIndex(token, puzzle.width))];
                c.kind = SweepCell::Token;
                c.pair = static_cast<std::uint8_t>(k + 1);
            }
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                cell(x, y).right = x + 1 < width && cell(x + 1, y).kind != SweepCell::Hole;
                cell(x, y).up = y + 1 < height && cell(x, y + 1).kind != SweepCell::Hole;
            }
        }
    }

    SweepCell& cell(int x, int y) { return cells[static_cast<std::size_t>(x + y * width)]; }
    int SweepIndex(int original, int puzzleWidth) const
    {
        const int x = original % puzzleWidth;
        const int y = original / puzzleWidth;
        return transposed ? y + x * width : x + y * width;
    }
    // The puzzle cell on the given side of sweep cell i.
    int Neighbour(int i, Side side) const
    {
        const int step = side == kLeft ? -1 : side == kRight ? 1 : side == kDown ? -width : width;
        return cells[static_cast<std::size_t>(i + step)].original;
    }

    // The piece `from` at its other crossing becomes `to`; false when it has none.
    bool Relabel(std::uint8_t* lab, std::uint8_t from, std::uint8_t to) const
    {
        for (int s = 0; s < slots; ++s) {
            if (lab[s] == from) {
                lab[s] = to;
                return true;
            }
        }
        return false;
    }
    // Two pieces meet in a cell: two ends of one pair close its line, two pairs never meet,
    // a loose piece takes the other's label, and a loose piece meeting itself would be a loop.
    bool Join(std::uint8_t* lab, std::uint8_t a, std::uint8_t b) const
    {
        if (a <= pairs && b <= pairs)
            return a == b;
        if (a <= pairs)
            return Relabel(lab, b, a);
        if (b <= pairs)
            return Relabel(lab, a, b);
        return a != b && Relabel(lab, b, a);
    }

    // Calls emit(labels, sides) for each way to decide sweep cell i after the frontier `in`.
    template <class Emit>
    void Successors(int i, const std::uint8_t* in, Emit&& emit) const
    {
        const SweepCell& c = cells[static_cast<std::size_t>(i)];
        const int x = i % width;
        const std::uint8_t left = in[width];
        const std::uint8_t down = in[x];
        const int entered = (left ? kLeft : 0) | (down ? kDown : 0);
        std::uint8_t lab[kMaxSlots];
        const auto fresh = [&] {
            std::memcpy(lab, in, static_cast<std::size_t>(slots));
            lab[width] = 0;
            lab[x] = 0;
        };
        const auto leave = [&](std::uint8_t piece) {
            if (c.right) {
                fresh();
                lab[width] = piece;
                emit(lab, entered | kRight);
            }
            if (c.up) {
                fresh();
                lab[x] = piece;
                emit(lab, entered | kUp);
            }
        };
        if (c.kind == SweepCell::Hole) {
            if (!left && !down) {
                fresh();
                emit(lab, 0);
            }
        } else if (c.kind == SweepCell::Token) {
            // A token has exactly one side on its line.
            if (left && down)
                return;
            if (left || down) {
                fresh();
                if (Join(lab, static_cast<std::uint8_t>(left | down), c.pair))
                    emit(lab, entered);
            } else {
                leave(c.pair);
            }
        } else if (left && down) {
            fresh();
            if (Join(lab, left, down))
                emit(lab, entered);
        } else if (left || down) {
            leave(static_cast<std::uint8_t>(left | down));
        } else if (c.right && c.up) {
            fresh();
            lab[width] = newPiece;
            lab[x] = newPiece;
            emit(lab, kRight | kUp);
        }
    }

};

template <int N>
struct Key {
    std::array<std::uint64_t, N> w{};
    bool operator==(const Key&) const = default;
    std::uint64_t Hash() const
    {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (const std::uint64_t v : w) {
            h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            h *= 0xBF58476D1CE4E5B9ull;
        }
        return h ^ (h >> 31);
    }
};

// The frontier as a state: loose pieces renamed in order of first appearance, so that equal
// frontiers are equal keys, and the labels packed `bits` apiece.
template <int N>
Key<N> Pack(const Sweep& sweep, const std::uint8_t* lab)
{
    std::uint8_t name[256];
    std::memset(name + sweep.pairs + 1, 0, static_cast<std::size_t>(sweep.newPiece - sweep.pairs));
    std::uint8_t next = static_cast<std::uint8_t>(sweep.pairs + 1);
    Key<N> key;
    for (int s = 0; s < sweep.slots; ++s) {
        std::uint8_t l = lab[s];
        if (l > sweep.pairs) {
            if (!name[l])
                name[l] = next++;
            l = name[l];
        }
        key.w[sweep.word[s]] |= static_cast<std::uint64_t>(l) << sweep.shift[s];
    }
    return key;
}

template <int N>
void Unpack(const Sweep& sweep, const Key<N>& key, std::uint8_t* lab)
{
    const std::uint64_t mask = (1ull << sweep.bits) - 1;
    for (int s = 0; s < sweep.slots; ++s)
        lab[s] = static_cast<std::uint8_t>(key.w[sweep.word[s]] >> sweep.shift[s] & mask);
}

// The states of one frontier with their counts, in the order first reached.
template <int N>
class StateTable {
public:
    std::vector<Key<N>> keys;
    std::vector<std::uint64_t> counts;

    std::size_t size() const { return keys.size(); }

    void Clear()
    {
        keys.clear();
        counts.clear();
        std::fill(index_.begin(), index_.end(), -1);
    }

    // Adds `count` to the state's, saturating at cap.
    void Add(const Key<N>& key, std::uint64_t count, std::uint64_t cap)
    {
        if ((keys.size() + 1) * 2 > index_.size())
            Grow();
        std::size_t at = key.Hash() & (index_.size() - 1);
        while (index_[at] >= 0) {
            const auto found = static_cast<std::size_t>(index_[at]);
            if (keys[found] == key) {
                counts[found] = std::min(cap, counts[found] + count);
                return;
            }
            at = (at + 1) & (index_.size() - 1);
        }
        index_[at] = static_cast<std::int32_t>(keys.size());
        keys.push_back(key);
        counts.push_back(std::min(cap, count));
    }

    // The state's place in keys, or -1.
    std::int32_t Find(const Key<N>& key) const
    {
        if (index_.empty())
            return -1;
        std::size_t at = key.Hash() & (index_.size() - 1);
        while (index_[at] >= 0) {
            if (keys[static_cast<std::size_t>(index_[at])] == key)
                return index_[at];
            at = (at + 1) & (index_.size() - 1);
        }
        return -1;
    }

private:
    void Grow()
    {
        index_.assign(std::max<std::size_t>(64, index_.size() * 2), -1);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            std::size_t at = keys[k].Hash() & (index_.size() - 1);
            while (index_[at] >= 0)
                at = (at + 1) & (index_.size() - 1);
            index_[at] = static_cast<std::int32_t>(k);
        }
    }

    std::vector<std::int32_t> index_;
};

// What a state costs: its key, its count, its place in the table's index (kept at most half
// full) and, when kept for the way back, the ways ahead of it.
template <int N>
constexpr std::size_t BytesPerHeldState()
{
    return sizeof(Key<N>) + 2 * sizeof(std::uint64_t) + 4 * sizeof(std::int32_t);
}

template <int N>
SolutionCounter::Count CountWith(const Sweep& sweep, std::uint64_t cap, std::size_t limit)
{
    StateTable<N> current;
    StateTable<N> next;
    current.Add(Key<N>{}, 1, cap);
    std::uint8_t lab[kMaxSlots];
    for (int i = 0; i < static_cast<int>(sweep.cells.size()); ++i) {
        next.Clear();
        for (std::size_t k = 0; k < current.size(); ++k) {
            Unpack(sweep, current.keys[k], lab);
            const std::uint64_t count = current.counts[k];
            sweep.Successors(i, lab, [&](std::uint8_t* out, int) {
                next.Add(Pack<N>(sweep, out), count, cap);
            });
            if (next.size() > limit || (current.size() + next.size()) * BytesPerHeldState<N>() > SolutionCounter::kMemoryLimit)
                return {0, false};
        }
        std::swap(current, next);
    }
    const std::int32_t done = current.Find(Key<N>{});
    return {done >= 0 ? current.counts[static_cast<std::size_t>(done)] : 0, true};
}

// The sides of every sweep cell in the solution of the given rank (from 0) in the sweep's order.
template <int N>
std::vector<int> Extract(const Sweep& sweep, const std::vector<StateTable<N>>& layers,
                         const std::vector<std::vector<std::uint64_t>>& ahead, std::uint64_t rank)
{
    std::vector<int> sides(sweep.cells.size(), 0);
    std::size_t state = 0;
    std::uint8_t lab[kMaxSlots];
    for (std::size_t i = 0; i < sweep.cells.size(); ++i) {
        Unpack(sweep, layers[i].keys[state], lab);
        bool chosen = false;
        sweep.Successors(static_cast<int>(i), lab, [&](std::uint8_t* out, int taken) {
            if (chosen)
                return;
            const std::int32_t child = layers[i + 1].Find(Pack<N>(sweep, out));
            const std::uint64_t ways = child >= 0 ? ahead[i + 1][static_cast<std::size_t>(child)] : 0;
            if (rank < ways) {
                chosen = true;
                sides[i] = taken;
                state = static_cast<std::size_t>(child);
            } else {
                rank -= ways;
            }
        });
    }
    return sides;
}

// Each pair's line, traced from token a along the chosen sides; and each cell's pair (from 0, -1 none).
struct Traced {
    std::vector<std::vector<int>> lines;
    std::vector<int> owner;
    // The two puzzle cells each cell's line goes on to, -1 for none, the smaller first.
    std::vector<std::array<int, 2>> links;
};

Traced Trace(const Sweep& sweep, const LinkPuzzle& puzzle, const std::vector<int>& sides)
{
    Traced traced;
    traced.owner.assign(static_cast<std::size_t>(puzzle.cellCount()), -1);
    traced.links.assign(static_cast<std::size_t>(puzzle.cellCount()), {-1, -1});
    for (std::size_t i = 0; i < sweep.cells.size(); ++i) {
        std::array<int, 2>& link = traced.links[static_cast<std::size_t>(sweep.cells[i].original)];
        int n = 0;
        for (const Side side : {kLeft, kDown, kRight, kUp}) {
            if (sides[i] & side)
                link[static_cast<std::size_t>(n++)] = sweep.Neighbour(static_cast<int>(i), side);
        }
        if (link[0] > link[1])
            std::swap(link[0], link[1]);
    }
    for (std::size_t k = 0; k < puzzle.pairs.size(); ++k) {
        std::vector<int> line{puzzle.pairs[k].a};
        int previous = -1;
        for (int at = puzzle.pairs[k].a; at != puzzle.pairs[k].b;) {
            const std::array<int, 2>& link = traced.links[static_cast<std::size_t>(at)];
            const int next = link[0] >= 0 && link[0] != previous ? link[0] : link[1];
            previous = at;
            at = next;
            line.push_back(at);
        }
        for (const int cell : line)
            traced.owner[static_cast<std::size_t>(cell)] = static_cast<int>(k);
        traced.lines.push_back(std::move(line));
    }
    return traced;
}

template <int N>
SolutionCounter::Solved SolveWith(const Sweep& sweep, const LinkPuzzle& puzzle, std::size_t limit)
{
    constexpr std::uint64_t kCap = 2;
    const std::size_t n = sweep.cells.size();
    std::vector<StateTable<N>> layers(n + 1);
    layers[0].Add(Key<N>{}, 1, kCap);
    std::size_t held = 1;
    std::uint8_t lab[kMaxSlots];
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < layers[i].size(); ++k) {
            Unpack(sweep, layers[i].keys[k], lab);
            const std::uint64_t count = layers[i].counts[k];
            sweep.Successors(static_cast<int>(i), lab, [&](std::uint8_t* out, int) {
                layers[i + 1].Add(Pack<N>(sweep, out), count, kCap);
            });
            if (layers[i + 1].size() > limit || (held + layers[i + 1].size()) * BytesPerHeldState<N>() > SolutionCounter::kMemoryLimit)
                return {0, false, {}, {}};
        }
        held += layers[i + 1].size();
    }
    SolutionCounter::Solved solved;
    const std::int32_t done = layers[n].Find(Key<N>{});
    solved.solutions = done >= 0 ? layers[n].counts[static_cast<std::size_t>(done)] : 0;
    if (solved.solutions == 0)
        return solved;

    // How many ways (capped) lead from each state to the end.
    std::vector<std::vector<std::uint64_t>> ahead(n + 1);
    ahead[n].assign(layers[n].size(), 0);
    ahead[n][static_cast<std::size_t>(done)] = 1;
    for (std::size_t i = n; i-- > 0;) {
        ahead[i].assign(layers[i].size(), 0);
        for (std::size_t k = 0; k < layers[i].size(); ++k) {
            Unpack(sweep, layers[i].keys[k], lab);
            std::uint64_t ways = 0;
            sweep.Successors(static_cast<int>(i), lab, [&](std::uint8_t* out, int) {
                const std::int32_t child = layers[i + 1].Find(Pack<N>(sweep, out));
                if (child >= 0)
                    ways = std::min(kCap, ways + ahead[i + 1][static_cast<std::size_t>(child)]);
            });
            ahead[i][k] = ways;
        }
    }

    const Traced first = Trace(sweep, puzzle, Extract(sweep, layers, ahead, 0));
    solved.lines = first.lines;
    if (solved.solutions < 2)
        return solved;
    const Traced second = Trace(sweep, puzzle, Extract(sweep, layers, ahead, 1));
    for (int cell = 0; cell < puzzle.cellCount() && !solved.differingCell; ++cell) {
        if (first.owner[static_cast<std::size_t>(cell)] != second.owner[static_cast<std::size_t>(cell)])
            solved.differingCell = cell;
    }
    for (int cell = 0; cell < puzzle.cellCount() && !solved.differingCell; ++cell) {
        if (first.links[static_cast<std::size_t>(cell)] != second.links[static_cast<std::size_t>(cell)])
            solved.differingCell = cell;
    }
    return solved;
}

// Runs `work` with the narrowest key that holds the sweep's frontier.
template <class Result, class Work>
Result WithKey(const Sweep& sweep, Work&& work)
{
    switch (sweep.words) {
    case 1: return work.template operator()<1>();
    case 2: return work.template operator()<2>();
    case 3: return work.template operator()<3>();
    case 4: return work.template operator()<4>();
    default: return work.template operator()<8>();
    }
}

// Whether the sweep can run at all: a frontier of at most kMaxSlots crossings whose labels fit a byte.
bool Fits(const LinkPuzzle& puzzle, const Sweep& sweep)
{
    return puzzle.cellCount() > 0 && sweep.slots <= kMaxSlots && sweep.bits > 0 && sweep.words <= 8;
}

} // namespace

SolutionCounter::SolutionCounter(const LinkPuzzle& puzzle, std::size_t stateLimit) : puzzle_(puzzle), stateLimit_(stateLimit) {}

SolutionCounter::Count SolutionCounter::CountSolutions(std::uint64_t cap) const
{
    if (!puzzle_.wellFormed() || cap == 0)
        return {0, true};
    const Sweep sweep(puzzle_);
    if (!Fits(puzzle_, sweep))
        return {0, false};
    return WithKey<Count>(sweep, [&]<int N>() { return CountWith<N>(sweep, cap, stateLimit_); });
}

SolutionCounter::Solved SolutionCounter::Solve() const
{
    if (!puzzle_.wellFormed())
        return {};
    const Sweep sweep(puzzle_);
    if (!Fits(puzzle_, sweep))
        return {0, false, {}, {}};
    return WithKey<Solved>(sweep, [&]<int N>() { return SolveWith<N>(sweep, puzzle_, stateLimit_); });
}
