/*
 * Writes the kept changes as tab-separated text and reads them back. The text is a heading with
 * the version, then a line with the store's count of writes when there is one, then four fields
 * for each change. Decoding takes the lines in that same order; a whole line that is malformed
 * makes it give back nothing, so a damaged journal is never applied in part. Both directions share
 * the table of operations and the escape rules, which have to stay matched.
 */
#include "engine/store/StoreJournal.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace engine {

namespace {

// The heading names the journal's version; version 1 had no count of writes and no lower.
constexpr const char* kHeadingStem = "crystal-link unsaved progress ";
constexpr int kVersion = 2;
constexpr const char* kAfter = "after\t";
// Indexed by the value of StoreChange::Op when writing, and turned back into it by position when
// reading. The order must follow the enum, and kOpCount must grow with it.
constexpr const char* kOps[] = {"set", "raise", "add", "delete", "delete-all", "lower"};
constexpr int kOpCount = 6;

// The version a heading names; 0 when the line is no heading.
int VersionOf(const std::string& heading)
{
    const std::string stem = kHeadingStem;
    if (heading.size() <= stem.size() || heading.compare(0, stem.size(), stem) != 0)
        return 0;
    const std::string number = heading.substr(stem.size());
    // Six digits at most keep the number within an int for atoi; a heading ending in "2x" gives 0.
    if (number.find_first_not_of("0123456789") != std::string::npos || number.size() > 6)
        return 0;
    return std::atoi(number.c_str());
}

// The whole text as a decimal number; none when it is empty, has anything after the digits or
// overflows.
std::optional<long long> Number(const std::string& text)
{
    // strtoll leaves errno as it was on success, so an older error would pass for an overflow.
    errno = 0;
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || text.empty() || end != text.c_str() + text.size())
        return std::nullopt;
    return number;
}

// Tabs, line ends and backslashes in a field are written as \t, \n and \\.
std::string Escape(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        // The backslash is escaped too, so a key with a real backslash before a "t" does not come
        // back with a tab.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// Undoes Escape; none for a backslash at the end or before a character Escape never puts there.
std::optional<std::string> Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        const char c = text[i];
        if (c == '\\')
            out += '\\';
        else if (c == 't')
            out += '\t';
        else if (c == 'n')
            out += '\n';
        else
            return std::nullopt;
    }
    return out;
}

// Empty fields are kept, so a change with an empty text still gives four. Splitting comes before
// unescaping, when a tab inside a key is still a backslash and a "t".
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

} // namespace

// Each line: the operation, "int" or "string", the key, the value.
std::string EncodeJournal(const Journal& journal)
{
    std::string text = kHeadingStem + std::to_string(kVersion) + "\n";
    if (journal.after)
        text += kAfter + std::to_string(*journal.after) + "\n";
    for (const StoreChange& change : journal.changes)
        text += std::string(kOps[static_cast<int>(change.op)]) + "\t" + (change.isInt ? "int" : "string") + "\t" +
                Escape(change.key) + "\t" + (change.isInt ? std::to_string(change.number) : Escape(change.text)) +
                "\n";
    return text;
}

bool IsLaterJournal(const std::string& text)
{
    return VersionOf(text.substr(0, text.find('\n'))) > kVersion;
}

// A heading alone is a valid journal with no changes; text without a single line end is cut to
// nothing and gives none.
std::optional<Journal> DecodeJournal(const std::string& text)
{
    // Only whole lines count.
    std::istringstream in(text.substr(0, text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1));
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    const int version = VersionOf(line);
    if (version < 1 || version > kVersion)
        return std::nullopt;
    Journal journal;
    bool first = true;
    while (std::getline(in, line)) {
        // The exchange clears `first` whatever the line holds, so a count is taken only right
        // below the heading. Further down, or in version 1, such a line has two fields and fails
        // the check for four.
        if (std::exchange(first, false) && version >= 2 && line.starts_with(kAfter)) {
            journal.after = Number(line.substr(std::string(kAfter).size()));
            if (!journal.after)
                return std::nullopt;
            continue;
        }
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() != 4 || (fields[1] != "int" && fields[1] != "string"))
            return std::nullopt;
        int op = 0;
        while (op < kOpCount && fields[0] != kOps[op])
            ++op;
        const std::optional<std::string> key = Unescape(fields[2]);
        if (op == kOpCount || !key)
            return std::nullopt;
        // `op` is below kOpCount here, so the cast gives a real operation: "lower" is found at 5,
        // which is Op::Lower.
        StoreChange change{static_cast<StoreChange::Op>(op), *key, fields[1] == "int", "", 0};
        if (change.isInt) {
            const std::optional<long long> number = Number(fields[3]);
            if (!number)
                return std::nullopt;
            change.number = *number;
        } else {
            const std::optional<std::string> value = Unescape(fields[3]);
            if (!value)
                return std::nullopt;
            change.text = *value;
        }
        journal.changes.push_back(std::move(change));
    }
    return journal;
}

} // namespace engine
