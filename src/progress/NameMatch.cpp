#include "progress/NameMatch.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Letters to insert, delete or change to turn one text into the other.
std::size_t EditDistance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

bool NameMatch::Same(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

std::string NameMatch::Nearest(const std::string& name, const std::vector<std::string>& candidates)
{
    // Further than this, a name is another name rather than a slip of the keys.
    const std::size_t most = std::max<std::size_t>(2, name.size() / 3);
    std::string nearest;
    std::size_t best = most + 1;
    for (const std::string& candidate : candidates) {
        const std::size_t d = EditDistance(Lower(name), Lower(candidate));
        if (d < best) {
            nearest = candidate;
            best = d;
        }
    }
    return nearest;
}
