#include "generator/LevelCode.h"

#include <algorithm>

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kBase = 32;
constexpr std::size_t kMadeLength = 16;
constexpr std::size_t kShippedLength = 6;
constexpr int kSeedDigits = LevelCode::kSeedBits / 5;
constexpr int kShippedDigits = 3;
constexpr char kMadeMark = 'M';
constexpr char kShippedMark = 'S';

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

// Luhn mod 32 over the values, from the last one back, doubling every other from `doubleFirst`.
int LuhnSum(const std::string& values, bool doubleFirst)
{
    int sum = 0;
    bool twice = doubleFirst;
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        int addend = ValueOf(*it) * (twice ? 2 : 1);
        addend = addend / kBase + addend % kBase;
        sum += addend;
        twice = !twice;
    }
    return sum % kBase;
}

char CheckCharacter(const std::string& body) { return kAlphabet[static_cast<std::size_t>((kBase - LuhnSum(body, true)) % kBase)]; }

void AppendNumber(std::string& out, std::uint64_t value, int digits)
{
    for (int i = digits - 1; i >= 0; --i)
        out += kAlphabet[static_cast<std::size_t>((value >> (5 * i)) & 31)];
}

std::uint64_t NumberAt(const std::string& values, std::size_t from, int digits)
{
    std::uint64_t n = 0;
    for (int i = 0; i < digits; ++i)
        n = n * kBase + static_cast<std::uint64_t>(ValueOf(values[from + static_cast<std::size_t>(i)]));
    return n;
}

std::string InRange(const char* what, int value, int low, int high)
{
    if (value >= low && value <= high)
        return {};
    return std::string("the code's ") + what + " is " + std::to_string(value) + ", outside " + std::to_string(low) +
           " to " + std::to_string(high);
}

} // namespace

LevelCode LevelCode::Made(int width, int height, int pairs, int leastRating, int mostRating, std::uint64_t seed)
{
    LevelCode code;
    code.width = width;
    code.height = height;
    code.pairs = pairs;
    code.leastRating = leastRating;
    code.mostRating = mostRating;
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

std::string LevelCode::Fault() const
{
    if (kind == Kind::Shipped)
        return InRange("catalogue position", shipped, 0, kMaxShipped);
    for (std::string fault : {InRange("board width", width, kMinSide, kMaxSide),
                              InRange("board height", height, kMinSide, kMaxSide),
                              InRange("pair count", pairs, 1, std::min(kMaxPairs, width * height / 2)),
                              InRange("least rating", leastRating, 0, kMaxRating),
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
    body += kAlphabet[kVersion];
    if (kind == Kind::Shipped) {
        body += kShippedMark;
        AppendNumber(body, static_cast<std::uint64_t>(shipped), kShippedDigits);
    } else {
        body += kMadeMark;
        for (int field : {width, height, pairs, leastRating, mostRating})
            body += kAlphabet[static_cast<std::size_t>(field)];
        AppendNumber(body, seed, kSeedDigits);
    }
    body += CheckCharacter(body);
    std::string grouped;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (i && i % 4 == 0)
            grouped += '-';
        grouped += body[i];
    }
    return grouped;
}

std::optional<LevelCode> LevelCode::Read(std::string_view text, std::string& error)
{
    std::string values;
    std::size_t position = 0;
    for (char c : text) {
        ++position;
        if (c == '-' || c == ' ')
            continue;
        if (ValueOf(c) < 0) {
            error = "character " + std::to_string(position) + " of the code, '" + std::string(1, c) +
                    "', is not one of the code's letters and digits";
            return std::nullopt;
        }
        values += kAlphabet[static_cast<std::size_t>(ValueOf(c))];
    }
    if (values.size() < 2) {
        error = values.empty() ? "the code is empty" : "the code is too short to be a level's";
        return std::nullopt;
    }
    if (ValueOf(values[0]) != kVersion) {
        error = "the code's version is " + std::to_string(ValueOf(values[0])) + "; this game reads version " +
                std::to_string(kVersion) + " codes";
        return std::nullopt;
    }
    const bool made = values[1] == kMadeMark;
    if (!made && values[1] != kShippedMark) {
        error = std::string("the code's second character, '") + values[1] + "', is neither " + kMadeMark +
                " (a made level) nor " + kShippedMark + " (a shipped one)";
        return std::nullopt;
    }
    const std::size_t length = made ? kMadeLength : kShippedLength;
    if (values.size() != length) {
        error = "the code has " + std::to_string(values.size()) + " characters; a " + (made ? "made" : "shipped") +
                " level's code has " + std::to_string(length);
        return std::nullopt;
    }
    if (LuhnSum(values, false) != 0) {
        error = "the code's check character does not match: a character is mistyped or two are swapped";
        return std::nullopt;
    }
    LevelCode code;
    if (made) {
        code.width = ValueOf(values[2]);
        code.height = ValueOf(values[3]);
        code.pairs = ValueOf(values[4]);
        code.leastRating = ValueOf(values[5]);
        code.mostRating = ValueOf(values[6]);
        code.seed = NumberAt(values, 7, kSeedDigits);
    } else {
        code.kind = Kind::Shipped;
        code.shipped = static_cast<int>(NumberAt(values, 2, kShippedDigits));
    }
    error = code.Fault();
    if (!error.empty())
        return std::nullopt;
    return code;
}
