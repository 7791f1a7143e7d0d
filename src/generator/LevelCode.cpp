/*
 * Writes levels as short typed codes and reads them back. A code names a recipe for a made level,
 * a position in the catalogue, or a whole board packed into one large number. Text appends a check
 * character and groups the result; Read undoes this, testing the check first, then the kind, the
 * length or spelling, and finally the ranges through Fault. DigitsOf and BoardOfNumber must handle
 * the same digits with the same radixes in the same order, or board codes stop reading back.
 * BoardLevel turns a read board into a playable level by solving it, and FindIn looks for the same
 * board in a catalogue.
 */
#include "generator/LevelCode.h"

#include <algorithm>

#include "progress/GameLevelManger.h"
#include "solver/LinkPuzzle.h"
#include "solver/SolutionCounter.h"

namespace {

// A character's place is its value from 0 to 31. I, L, O and U are left out; ValueOf reads the
// first three as 1, 1 and 0, while U is refused.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kBase = 32;
constexpr int kSeedDigits = LevelCode::kSeedBits / 5;
constexpr int kShippedDigits = 3;
constexpr char kMadeMark = 'M';
constexpr char kShippedMark = 'S';
constexpr char kBoardMark = 'B';
// The first character of a version-1 code.
constexpr char kFirstVersion = '1';
// Characters after the kind's letter, check included.
constexpr std::size_t kMadeLength = 1 + 5 + kSeedDigits + 1;
// The lengths count the characters without dashes, from the kind's letter to the check: 1 + 3 + 1
// = 5 here, and 6 with version 1's leading character.
constexpr std::size_t kShippedLength = 1 + kShippedDigits + 1;
// Version 1 put the version before the same fields and its check after them.
constexpr std::size_t kFirstMadeLength = kMadeLength + 1;
constexpr std::size_t kFirstShippedLength = kShippedLength + 1;

constexpr std::string_view kBadCheck = "the code's check character does not match: a character is mistyped or two are swapped";

// The value of a code character, forgiving case and the look-alikes; -1 for any other.
int ValueOf(char c)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O')
        c = '0';
    if (c == 'I' || c == 'L')
        c = '1';
    const std::size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The remainder keeps the low five bits, so callers can pass a shifted number without masking it.
char CharacterOf(std::uint64_t value) { return kAlphabet[static_cast<std::size_t>(value % kBase)]; }

// Version 1's check: Luhn mod 32 over the values, from the last one back, doubling every other
// from `doubleFirst`.
int LuhnSum(const std::string& values, bool doubleFirst)
{
    int sum = 0;
    bool twice = doubleFirst;
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        int addend = ValueOf(*it) * (twice ? 2 : 1);
        // Adds the two base-32 digits of the addend: 20 doubled is 40, which is 1 and 8, so it
        // counts as 9.
        addend = addend / kBase + addend % kBase;
        sum += addend;
        twice = !twice;
    }
    return sum % kBase;
}

// The values as a polynomial over the field of 32 elements (x^5 + x^2 + 1), evaluated at x by
// Horner's rule. x is primitive: its powers run through all 31 non-zero elements before they repeat.
int FieldSum(const std::string& values)
{
    int sum = 0;
    for (char c : values) {
        sum <<= 1;
        // When the shift reaches the bit for x^5, the XOR clears it and puts x^2 + 1 in its place:
        // 16 becomes 32, then 5. The sum therefore stays within 0 to 31. One changed character
        // always changes the sum, and so does swapping two different neighbours.
        if (sum & kBase)
            sum ^= 0b100101;
        sum ^= ValueOf(c);
    }
    return sum;
}

// The character that makes FieldSum of body + it zero: the body's sum times x.
char CheckCharacter(const std::string& body) { return kAlphabet[static_cast<std::size_t>(FieldSum(body + '0'))]; }

// Writes the most significant digit first at a fixed width, so 33 in three digits is 011. Bits
// beyond the width are dropped, which makes the range checks in Fault matter before a code is
// written.
void AppendNumber(std::string& out, std::uint64_t value, int digits)
{
    for (int i = digits - 1; i >= 0; --i)
        out += CharacterOf(value >> (5 * i));
}

// The inverse of AppendNumber. The caller must have checked the length, and the characters must be
// from the alphabet, because ValueOf's -1 would corrupt the number.
std::uint64_t NumberAt(const std::string& values, std::size_t from, int digits)
{
    std::uint64_t n = 0;
    for (int i = 0; i < digits; ++i)
        n = n * kBase + static_cast<std::uint64_t>(ValueOf(values[from + static_cast<std::size_t>(i)]));
    return n;
}

// An empty string means the value is in range; Fault passes this convention on to its callers.
std::string InRange(const char* what, int value, int low, int high)
{
    if (value >= low && value <= high)
        return {};
    return std::string("the code's ") + what + " is " + std::to_string(value) + ", outside " + std::to_string(low) +
           " to " + std::to_string(high);
}

// Multiplying before dividing keeps each step whole, because after step i the value is itself a
// binomial coefficient: Choose(5, 2) goes 4, then 4 * 5 / 2 = 10. The 0 for k above n is relied on
// by BoardOfNumber, whose search for an item stops there at the latest.
std::uint64_t Choose(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    std::uint64_t c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
    return c;
}

// A whole number of any size in 32-bit limbs, least significant first, built and taken apart
// one mixed-radix digit at a time.
class Number {
public:
    // Multiplies the number by radix and adds digit. The 64-bit step cannot overflow while radix
    // and digit fit in 32 bits. Pushing 0 onto an empty number leaves it empty, so leading zeros
    // leave no trace.
    void Push(std::uint64_t radix, std::uint64_t digit)
    {
        std::uint64_t carry = digit;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t v = limb * radix + carry;
            limb = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    // Divides by radix, from the top limb down, and returns the remainder, which undoes the latest
    // Push with that radix. An empty number gives 0.
    std::uint64_t Pop(std::uint64_t radix)
    {
        std::uint64_t rest = 0;
        for (auto it = limbs_.rbegin(); it != limbs_.rend(); ++it) {
            const std::uint64_t v = rest << 32 | *it;
            *it = static_cast<std::uint32_t>(v / radix);
            rest = v % radix;
        }
        // Dropping the zero limbs at the top keeps zero() a plain test for emptiness.
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
        return rest;
    }
    bool zero() const { return limbs_.empty(); }

private:
    std::vector<std::uint32_t> limbs_;
};

// The board as mixed-radix digits, first digit first: width, height, pair count, holes (their
// number, then each one's step past the last), the items (the highest one's place, then which
// of those below it the others are, as a combination), then each pair's two cells as a
// combination of the cells still free. Each radix is the number of values the digit can take
// there, so no number is wasted.
struct Digit {
    // The value must be below its radix, or it spills into the neighbouring digit and the number
    // reads back as another board.
    std::uint64_t radix;
    std::uint64_t value;
};

int CellCount(int width, int height) { return width * height; }

// Each pair needs two cells, so 5 x 5 with 5 pairs leaves room for 0 to 15 holes, a radix of 16.
std::uint64_t HoleCountRadix(int cells, int pairs) { return static_cast<std::uint64_t>(cells - 2 * pairs + 1); }

// Expects a board in the order Board::Of gives: holes ascending, pairs ascending by item, and the
// lower cell of each pair first. It needs at least one pair.
std::vector<Digit> DigitsOf(const LevelCode::Board& board)
{
    std::vector<Digit> digits;
    const int cells = CellCount(board.width, board.height);
    const int pairs = static_cast<int>(board.pairs.size());
    const int sides = LevelCode::kMaxSide - LevelCode::kMinSide + 1;
    digits.push_back({static_cast<std::uint64_t>(sides), static_cast<std::uint64_t>(board.width - LevelCode::kMinSide)});
    digits.push_back({static_cast<std::uint64_t>(sides), static_cast<std::uint64_t>(board.height - LevelCode::kMinSide)});
    digits.push_back({LevelCode::kMaxPairs, static_cast<std::uint64_t>(pairs - 1)});
    const int holes = static_cast<int>(board.holes.size());
    digits.push_back({HoleCountRadix(cells, pairs), static_cast<std::uint64_t>(holes)});
    int next = 0;
    for (int i = 0; i < holes; ++i) {
        const int left = holes - i - 1;
        // The radix leaves room for the holes still to come. On 25 cells, holes 3 and 7 become 3
        // of 24, then 3 of 21, counted from cell 4.
        digits.push_back({static_cast<std::uint64_t>(cells - left - next), static_cast<std::uint64_t>(board.holes[i] - next)});
        next = board.holes[i] + 1;
    }
    const int top = board.pairs.back().item;
    // With distinct items the highest is at least pairs - 1, so the digit starts at 0 for the
    // lowest possible set.
    digits.push_back({static_cast<std::uint64_t>(LevelCode::kMaxItems - pairs + 1), static_cast<std::uint64_t>(top + 1 - pairs)});
    // Ranks the items below the top one as a combination. For items 1, 4 and 6 the rank is
    // Choose(1, 1) + Choose(4, 2) = 7, out of Choose(6, 2) = 15.
    std::uint64_t rank = 0;
    for (int k = 0; k + 1 < pairs; ++k)
        rank += Choose(board.pairs[k].item, k + 1);
    digits.push_back({Choose(top, pairs - 1), rank});
    std::vector<int> free;
    for (int cell = 0; cell < cells; ++cell)
        if (!std::binary_search(board.holes.begin(), board.holes.end(), cell))
            free.push_back(cell);
    for (const LevelCode::Board::Pair& pair : board.pairs) {
        const auto at = [&](int cell) { return static_cast<int>(std::lower_bound(free.begin(), free.end(), cell) - free.begin()); };
        const int i = at(pair.a);
        const int j = at(pair.b);
        const int n = static_cast<int>(free.size());
        // Numbers the cell pairs in the order 0-1, 0-2 and so on, by place among the free cells.
        // With n = 5, places 1 and 3 give 4 + 1 = 5, out of 10.
        digits.push_back({Choose(n, 2), static_cast<std::uint64_t>(i * (2 * n - i - 1) / 2 + (j - i - 1))});
        // The later place goes first; erasing i first would shift j by one. The shrinking list
        // also gives the next pair a smaller radix.
        free.erase(free.begin() + j);
        free.erase(free.begin() + i);
    }
    return digits;
}

// The board of a number, or none when a digit is out of its range (a number no board gives).
std::optional<LevelCode::Board> BoardOfNumber(Number number)
{
    LevelCode::Board board;
    const int sides = LevelCode::kMaxSide - LevelCode::kMinSide + 1;
    board.width = static_cast<int>(number.Pop(static_cast<std::uint64_t>(sides))) + LevelCode::kMinSide;
    board.height = static_cast<int>(number.Pop(static_cast<std::uint64_t>(sides))) + LevelCode::kMinSide;
    const int pairs = static_cast<int>(number.Pop(LevelCode::kMaxPairs)) + 1;
    const int cells = CellCount(board.width, board.height);
    // Without this test the hole count's radix could fall to zero or below, and the free cells
    // could run out before the pairs do.
    if (2 * pairs > cells)
        return std::nullopt;
    const int holes = static_cast<int>(number.Pop(HoleCountRadix(cells, pairs)));
    int next = 0;
    for (int i = 0; i < holes; ++i) {
        const int left = holes - i - 1;
        board.holes.push_back(next + static_cast<int>(number.Pop(static_cast<std::uint64_t>(cells - left - next))));
        next = board.holes.back() + 1;
    }
    const int top = static_cast<int>(number.Pop(static_cast<std::uint64_t>(LevelCode::kMaxItems - pairs + 1))) + pairs - 1;
    std::uint64_t rank = number.Pop(Choose(top, pairs - 1));
    std::vector<int> items(static_cast<std::size_t>(pairs), top);
    // The combination of the rank, its largest member first.
    int below = top;
    for (int k = pairs - 2; k >= 0; --k) {
        --below;
        // Finds the largest item whose binomial still fits in the rank. Rank 7 below item 6 gives
        // 4, since Choose(4, 2) = 6 fits and Choose(5, 2) = 10 does not; the remaining 1 then
        // gives item 1.
        while (Choose(below, k + 1) > rank)
            --below;
        items[static_cast<std::size_t>(k)] = below;
        rank -= Choose(below, k + 1);
    }
    std::vector<int> free;
    for (int cell = 0; cell < cells; ++cell)
        if (!std::binary_search(board.holes.begin(), board.holes.end(), cell))
            free.push_back(cell);
    for (int item : items) {
        const int n = static_cast<int>(free.size());
        std::uint64_t rest = number.Pop(Choose(n, 2));
        int i = 0;
        // Steps over the pairs that begin at each earlier place. With n = 5, rest 5 passes the
        // four beginning at 0, and the remaining 1 gives places 1 and 3.
        while (rest >= static_cast<std::uint64_t>(n - i - 1)) {
            rest -= static_cast<std::uint64_t>(n - i - 1);
            ++i;
        }
        const int j = i + 1 + static_cast<int>(rest);
        board.pairs.push_back({item, free[static_cast<std::size_t>(i)], free[static_cast<std::size_t>(j)]});
        free.erase(free.begin() + j);
        free.erase(free.begin() + i);
    }
    // Anything left after the last digit means the number is larger than a board of this shape can
    // give.
    if (!number.zero())
        return std::nullopt;
    return board;
}

std::string BoardPayload(const LevelCode::Board& board)
{
    const std::vector<Digit> digits = DigitsOf(board);
    Number number;
    // Pushed last to first, so that the first digit is the first to come off. BoardOfNumber needs
    // the width, height and pair count before it can work out the later radixes.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
        number.Push(it->radix, it->value);
    std::string payload;
    while (!number.zero())
        payload += CharacterOf(number.Pop(kBase));
    // Pop yields the lowest digit first, while Read pushes characters from the highest, so the
    // text has to be turned round.
    std::reverse(payload.begin(), payload.end());
    return payload;
}

// Puts a dash after every fourth character but not at the end. Read skips dashes, so the grouping
// carries no meaning.
std::string Grouped(const std::string& body)
{
    std::string grouped;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (i && i % 4 == 0)
            grouped += '-';
        grouped += body[i];
    }
    return grouped;
}

// A made or position code's fields after its kind's letter at `from`.
LevelCode FieldsAt(const std::string& values, std::size_t from, bool made)
{
    // Reads at fixed offsets without bounds checks, so Read compares the length first. The made
    // branch leaves kind at its default, as Made does.
    LevelCode code;
    if (made) {
        code.width = ValueOf(values[from]);
        code.height = ValueOf(values[from + 1]);
        code.pairs = ValueOf(values[from + 2]);
        code.leastRating = ValueOf(values[from + 3]);
        code.mostRating = ValueOf(values[from + 4]);
        code.seed = NumberAt(values, from + 5, kSeedDigits);
    } else {
        code.kind = LevelCode::Kind::Shipped;
        code.shipped = static_cast<int>(NumberAt(values, from, kShippedDigits));
    }
    return code;
}

std::string LengthFault(std::size_t length, const char* kind, std::size_t expected)
{
    return "the code has " + std::to_string(length) + " characters; a " + kind + " level's code has " +
           std::to_string(expected);
}

} // namespace

// Reduces a level to a form that does not depend on the order of its pairs or of a pair's two
// tokens, so equal puzzles compare equal. On failure it returns none and says why in fault; on
// success fault ends up empty.
std::optional<LevelCode::Board> LevelCode::Board::Of(const GameLevel& level, const std::vector<ItemPtr>& items,
                                                      std::string& fault)
{
    Board board;
    board.width = level.xCount();
    board.height = level.yCount();
    if (board.width < kMinSide || board.height < kMinSide || board.width > kMaxSide || board.height > kMaxSide) {
        fault = "a board code holds boards from 3 x 3 to 16 x 16, not " + std::to_string(board.width) + " x " +
                std::to_string(board.height);
        return std::nullopt;
    }
    for (const LatticePtr& cell : level.latticeMatrix().getAllLattice())
        if (cell->isNull)
            board.holes.push_back(cell->x() + cell->y() * board.width);
    // DigitsOf stores the steps between holes and searches them by halves, and both need ascending
    // order.
    std::sort(board.holes.begin(), board.holes.end());
    for (const TargetPointPtr& point : level.targetPoints) {
        // An item is known by its place in the list, so reordering that list changes what existing
        // board codes mean.
        const auto at = std::find(items.begin(), items.end(), point->item);
        if (at == items.end() || at - items.begin() >= kMaxItems || !point->lattice01Coord || !point->lattice02Coord) {
            fault = "a board code holds pairs with both tokens and one of the item catalogue's first " +
                    std::to_string(kMaxItems) + " items";
            return std::nullopt;
        }
        const int a = point->lattice01Coord->x + point->lattice01Coord->y * board.width;
        const int b = point->lattice02Coord->x + point->lattice02Coord->y * board.width;
        board.pairs.push_back({static_cast<int>(at - items.begin()), std::min(a, b), std::max(a, b)});
    }
    std::sort(board.pairs.begin(), board.pairs.end(), [](const Pair& p, const Pair& q) { return p.item < q.item; });
    LevelCode code = OfBoard(board);
    // Catches what the loops above let through, such as a level with no pairs or two pairs of one
    // item.
    fault = code.Fault();
    if (!fault.empty())
        return std::nullopt;
    return board;
}

LevelCode LevelCode::Made(int width, int height, int pairs, int leastRating, int mostRating, std::uint64_t seed)
{
    LevelCode code;
    code.width = width;
    code.height = height;
    code.pairs = pairs;
    code.leastRating = leastRating;
    code.mostRating = mostRating;
    // Keeps the low kSeedBits bits, so any 64-bit seed can be passed. The other fields are taken
    // as given and left to Fault.
    code.seed = seed & ((std::uint64_t{1} << kSeedBits) - 1);
    return code;
}

LevelCode LevelCode::Shipped(int position)
{
    LevelCode code;
    code.kind = Kind::Shipped;
    code.shipped = position;
    return code;
}

LevelCode LevelCode::OfBoard(Board board)
{
    LevelCode code;
    code.kind = Kind::Board;
    code.width = board.width;
    code.height = board.height;
    code.pairs = static_cast<int>(board.pairs.size());
    // The move comes last because the size and pair count are read from the same board.
    code.board = std::move(board);
    return code;
}

// Returns the first broken rule, or an empty string. The order matters: the pair count is checked
// to be at least 1, and to match the board, before the last pair is looked at.
std::string LevelCode::Fault() const
{
    if (kind == Kind::Shipped)
        return InRange("catalogue position", shipped, 0, kMaxShipped);
    for (std::string fault : {InRange("board width", width, kMinSide, kMaxSide),
                              InRange("board height", height, kMinSide, kMaxSide),
                              InRange("pair count", pairs, 1, std::min(kMaxPairs, width * height / 2))}) {
        if (!fault.empty())
            return fault;
    }
    if (kind == Kind::Board) {
        // The cells of a board that Board::Of or a number gave are in order and apart; what is
        // left to check is that the fields agree and that the items are distinct and in order.
        if (board.width != width || board.height != height || static_cast<int>(board.pairs.size()) != pairs)
            return "the code's board does not have its size and pair count";
        for (std::size_t k = 1; k < board.pairs.size(); ++k)
            if (board.pairs[k].item == board.pairs[k - 1].item)
                return "the code's board has two pairs of one item";
        if (board.pairs.back().item >= kMaxItems)
            return InRange("item", board.pairs.back().item, 0, kMaxItems - 1);
        return {};
    }
    for (std::string fault : {InRange("least rating", leastRating, 0, kMaxRating),
                              InRange("most rating", mostRating, leastRating, kMaxRating)}) {
        if (!fault.empty())
            return fault;
    }
    if (seed >> kSeedBits)
        return "the code's seed does not fit in " + std::to_string(kSeedBits) + " bits";
    return {};
}

std::string LevelCode::Text() const
{
    std::string body;
    if (kind == Kind::Board) {
        body = kBoardMark + BoardPayload(board);
        // Never a version-1 code's length, so that no mistyped first character turns one
        // kind into the other.
        if (body.size() + 1 == kFirstMadeLength || body.size() + 1 == kFirstShippedLength)
            body.insert(1, 1, '0');
    } else if (kind == Kind::Shipped) {
        body += kShippedMark;
        AppendNumber(body, static_cast<std::uint64_t>(shipped), kShippedDigits);
    } else {
        body += kMadeMark;
        // Each field gets one character, so a value of 32 or more would wrap; Fault is what rules
        // such values out.
        for (int field : {width, height, pairs, leastRating, mostRating})
            body += CharacterOf(static_cast<std::uint64_t>(field));
        AppendNumber(body, seed, kSeedDigits);
    }
    return Grouped(body + CheckCharacter(body));
}

// Made levels are written in version 1's form, which Read still accepts; for the other kinds this
// is the same as Text.
std::string LevelCode::StoreText() const
{
    if (kind != Kind::Made)
        return Text();
    std::string body(1, kFirstVersion);
    body += kMadeMark;
    for (int field : {width, height, pairs, leastRating, mostRating})
        body += CharacterOf(static_cast<std::uint64_t>(field));
    AppendNumber(body, seed, kSeedDigits);
    // The body's last character is doubled because the check will stand after it, undoubled, which
    // is how Read sums the whole code. The outer remainder turns 32 into 0 when the sum is already
    // 0.
    return Grouped(body + kAlphabet[static_cast<std::size_t>((kBase - LuhnSum(body, true)) % kBase)]);
}

// Returns none with the reason in error, or the code with error empty.
std::optional<LevelCode> LevelCode::Read(std::string_view text, std::string& error)
{
    std::string values;
    std::size_t position = 0;
    for (char c : text) {
        // Counts dashes and spaces too, so the number in the message matches what the player
        // typed.
        ++position;
        if (c == '-' || c == ' ')
            continue;
        if (ValueOf(c) < 0) {
            error = "character " + std::to_string(position) + " of the code, '" + std::string(1, c) +
                    "', is not one of the code's letters and digits";
            return std::nullopt;
        }
        // Stores the alphabet's own character, so lower case and look-alikes are gone before the
        // checks and comparisons below.
        values += kAlphabet[static_cast<std::size_t>(ValueOf(c))];
    }
    if (values.size() < 2) {
        error = values.empty() ? "the code is empty" : "the code is too short to be a level's";
        return std::nullopt;
    }
    // The check comes before the kind: a mistyped first character is a mistyped code.
    const bool first = values[0] == kFirstVersion;
    if (first ? LuhnSum(values, false) != 0 : FieldSum(values) != 0) {
        error = kBadCheck;
        return std::nullopt;
    }
    const char mark = values[first ? 1 : 0];
    const std::size_t from = first ? 2 : 1;
    LevelCode code;
    if (mark == kBoardMark && !first) {
        std::optional<Board> board;
        Number number;
        // Stops one short of the end, because the last character is the check and not part of the
        // number.
        for (std::size_t i = from; i + 1 < values.size(); ++i)
            number.Push(kBase, static_cast<std::uint64_t>(ValueOf(values[i])));
        board = BoardOfNumber(number);
        code = board ? OfBoard(std::move(*board)) : LevelCode{};
        // Writing the board again must give the same characters. This refuses second spellings of
        // one board, such as extra leading zeros, which the number itself cannot show.
        if (!board || code.Text() != Grouped(values)) {
            error = "the code is a board's, but no board is written so";
            return std::nullopt;
        }
    } else if (mark == kMadeMark || mark == kShippedMark) {
        const bool made = mark == kMadeMark;
        const std::size_t length = first ? (made ? kFirstMadeLength : kFirstShippedLength)
                                         : (made ? kMadeLength : kShippedLength);
        // Must come before FieldsAt, which would otherwise read past the end of a short code.
        if (values.size() != length) {
            error = LengthFault(values.size(), made ? "made" : "shipped", length);
            return std::nullopt;
        }
        code = FieldsAt(values, from, made);
    } else {
        error = std::string("the code begins with '") + values.substr(0, from) +
                "', which begins no level's code this game reads (it may come from a newer game)";
        return std::nullopt;
    }
    error = code.Fault();
    if (!error.empty())
        return std::nullopt;
    return code;
}

// Rebuilds the level from the board and solves it to fill in the lines, since the code carries
// only the tokens and holes. It is for codes of the board kind, as it needs at least one pair.
std::shared_ptr<GameLevel> LevelCode::BoardLevel(const std::vector<ItemPtr>& items, std::string& error) const
{
    // Pairs are in item order, so checking the last one covers the rest.
    if (board.pairs.back().item >= static_cast<int>(items.size())) {
        error = "the code's board has item " + std::to_string(board.pairs.back().item + 1) + ", and this game has " +
                std::to_string(items.size());
        return nullptr;
    }
    auto level = std::make_shared<GameLevel>();
    level->SetXYCount(width, height);
    // Undoes x + y * width: on a board 5 wide, cell 7 is x 2, y 1.
    const auto coord = [this](int cell) { return LatticeCoord(cell % width, cell / width); };
    for (int hole : board.holes)
        level->GetLattice(coord(hole))->isNull = true;
    for (const Board::Pair& pair : board.pairs) {
        const TargetPointPtr point = level->AddTargetPoint();
        point->item = items[static_cast<std::size_t>(pair.item)];
        point->lattice01Coord = coord(pair.a);
        point->lattice02Coord = coord(pair.b);
        // The item is set on the cells as well as on the target point, and this must happen before
        // the solver reads the level.
        level->GetLattice(coord(pair.a))->SetItemPoint(point->item);
        level->GetLattice(coord(pair.b))->SetItemPoint(point->item);
    }
    const SolutionCounter::Solved solved = SolutionCounter(LinkPuzzle::FromLevel(*level)).Solve();
    // Only a count of zero refuses the board, and complete tells a search that finished from one
    // that gave up. More than one solution is let through.
    if (solved.solutions == 0) {
        error = solved.complete ? "the code's board has no solution" : "the code's board is too large to solve";
        return nullptr;
    }
    // Line k goes to target point k, so the pairs must have been added in the board's order.
    for (std::size_t k = 0; k < solved.lines.size(); ++k)
        for (int cell : solved.lines[k])
            level->targetPoints[k]->lineLatticeCoords.push_back(coord(cell));
    level->m_isUnlock = true;
    return level;
}

// Goes through the levels by ascending ID and returns the first whose board equals this code's, or
// null. The lines play no part in the comparison.
std::shared_ptr<GameLevel> LevelCode::FindIn(const GameLevelManger& catalogue, const std::vector<ItemPtr>& items) const
{
    for (int id = 0; id < catalogue.levelCount(); ++id) {
        std::shared_ptr<GameLevel> level = catalogue.GetLevelByID(id);
        std::string fault;
        // A level that no board code can hold gives none, which never equals a board, so it is
        // passed over and its fault dropped.
        if (level && Board::Of(*level, items, fault) == board)
            return level;
    }
    return nullptr;
}
