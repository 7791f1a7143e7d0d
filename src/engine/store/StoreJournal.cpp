#include "engine/store/StoreJournal.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

constexpr const char* kHeading = "crystal-link unsaved progress 1";
constexpr const char* kOps[] = {"set", "raise", "add", "delete", "delete-all"};

// Tabs, line ends and backslashes in a field are written as \t, \n and \\.
std::string Escape(const std::string& text)
{
    std::string out;
    for (const char c : text) {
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
std::string EncodeJournal(const std::vector<StoreChange>& changes)
{
    std::string text = std::string(kHeading) + "\n";
    for (const StoreChange& change : changes)
        text += std::string(kOps[static_cast<int>(change.op)]) + "\t" + (change.isInt ? "int" : "string") + "\t" +
                Escape(change.key) + "\t" + (change.isInt ? std::to_string(change.number) : Escape(change.text)) +
                "\n";
    return text;
}

std::optional<std::vector<StoreChange>> DecodeJournal(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeading)
        return std::nullopt;
    std::vector<StoreChange> changes;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() != 4 || (fields[1] != "int" && fields[1] != "string"))
            return std::nullopt;
        int op = 0;
        while (op < 5 && fields[0] != kOps[op])
            ++op;
        const std::optional<std::string> key = Unescape(fields[2]);
        if (op == 5 || !key)
            return std::nullopt;
        StoreChange change{static_cast<StoreChange::Op>(op), *key, fields[1] == "int", "", 0};
        if (change.isInt) {
            errno = 0;
            char* end = nullptr;
            change.number = std::strtoll(fields[3].c_str(), &end, 10);
            if (errno != 0 || fields[3].empty() || end != fields[3].c_str() + fields[3].size())
                return std::nullopt;
        } else {
            const std::optional<std::string> value = Unescape(fields[3]);
            if (!value)
                return std::nullopt;
            change.text = *value;
        }
        changes.push_back(std::move(change));
    }
    // A journal cut short (no line end on its last line) was not written whole.
    if (!text.empty() && text.back() != '\n')
        return std::nullopt;
    return changes;
}

} // namespace engine
