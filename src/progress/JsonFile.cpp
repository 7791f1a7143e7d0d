/*
 * Parses JSON text under limits, checks single fields of the result, and lays a document out as
 * text. On the way in, ReadText bounds the file size, Parse feeds the text through BoundedSax, and
 * callers then pick fields with Required and the typed checks, whose faults all go through Fail.
 * On the way out, Emit walks the document and uses Compact for whatever fits on a line. Nothing is
 * kept between calls.
 */
#include "progress/JsonFile.h"

#include "engine/core/WholeFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>
#include <vector>

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// Compared with string sizes, so it counts bytes: a line with accented letters looks shorter than
// its count.
constexpr std::size_t kLineWidth = 100;

// Builds the document while refusing what the plain parser would accept silently.
class BoundedSax {
public:
    explicit BoundedSax(json& root) : root_(root) {}

    const std::string& error() const { return error_; }

    bool null() { return Add(json(nullptr)); }
    bool boolean(bool value) { return Add(json(value)); }
    bool number_integer(json::number_integer_t value) { return Add(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return Add(json(value)); }
    bool number_float(json::number_float_t value, const std::string&) { return Add(json(value)); }
    bool string(std::string& value) { return Add(json(std::move(value))); }
    bool binary(json::binary_t&) { return Fail("binary values are not JSON text"); }

    bool start_object(std::size_t) { return Open(json::object()); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_array() { return Close(); }

    bool key(std::string& name)
    {
        // A key arrives only inside an open object, so the stack is not empty. Without this test a
        // second value would silently replace the first.
        json& object = *stack_.back();
        if (object.contains(name))
            return Fail("key \"" + name + "\" appears twice in one object");
        key_ = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex)
    {
        // The library's text reads "[json.exception.parse_error.101] parse error at line ...".
        std::string text = ex.what();
        // Cuts the bracketed exception id, so the message starts at the readable part. Text
        // without such an id is kept whole.
        const std::size_t close = text.find("] ");
        if (close != std::string::npos)
            text = text.substr(close + 2);
        return Fail(text);
    }

private:
    bool Fail(const std::string& message)
    {
        // The first fault wins. Returning false makes the parser stop.
        if (error_.empty())
            error_ = message;
        return false;
    }

    // Puts a value where the parser stands: the root when nothing is open, else the end of the
    // open array or the slot of the last key. The pointer returned lets Open descend into what was
    // just placed.
    json* Place(json value)
    {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // key_ is used up before a nested object can overwrite it, so one string is enough for all
        // depths.
        json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }

    bool Add(json value)
    {
        Place(std::move(value));
        return true;
    }

    bool Open(json container)
    {
        // Tested before the container is placed: with a limit of 64 the 64th level opens and the
        // 65th is refused. This also bounds the recursion of Compact and Emit for a document that
        // came from Parse.
        if (static_cast<int>(stack_.size()) >= JsonFile::kMaxDepth)
            return Fail("nested deeper than " + std::to_string(JsonFile::kMaxDepth) + " levels");
        stack_.push_back(Place(std::move(container)));
        return true;
    }

    bool Close()
    {
        stack_.pop_back();
        return true;
    }

    json& root_;
    // The open containers, outermost first. The pointers stay good because only the innermost
    // container grows, and its earlier children are closed and off the stack by then.
    std::vector<json*> stack_;
    std::string key_;
    std::string error_;
};

// Finds the shortest text for a float by trying 1 to 9 significant digits until one reads back
// equal. The double nearest to 0.3f is 0.300000012, yet one digit gives "0.3", which already reads
// back as the same float.
std::string FloatText(double value)
{
    // JSON has no text for infinity or NaN.
    if (!std::isfinite(value))
        return "null";
    const float target = static_cast<float>(value);
    char buffer[32];
    // Nine significant digits are enough for any float, so the last try holds the value even if no
    // shorter one did.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(target));
        if (std::strtof(buffer, nullptr) == target)
            break;
    }
    // "1" becomes "1.0", so that the number is read back as a float and not as an integer. "1e+10"
    // has an exponent and stays as it is.
    std::string text = buffer;
    if (text.find_first_of(".eE") == std::string::npos)
        text += ".0";
    return text;
}

std::string ScalarText(const ordered_json& value)
{
    if (value.is_number_float())
        return FloatText(value.get<double>());
    return value.dump();
}

// The one-line form, whatever its length. Emit measures this text to decide whether to break, so
// the two must agree on how scalars and keys are written.
std::string Compact(const ordered_json& value)
{
    if (value.is_object()) {
        if (value.empty())
            return "{}";
        std::string text = "{ ";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first)
                text += ", ";
            first = false;
            text += json(key).dump() + ": " + Compact(item);
        }
        return text + " }";
    }
    if (value.is_array()) {
        std::string text = "[";
        bool first = true;
        for (const auto& item : value) {
            if (!first)
                text += ", ";
            first = false;
            text += Compact(item);
        }
        return text + "]";
    }
    return ScalarText(value);
}

// Scalars, or arrays of scalars: such elements are filled several to a line.
bool IsSmall(const ordered_json& value)
{
    if (value.is_object())
        return false;
    if (value.is_array()) {
        for (const auto& item : value) {
            if (item.is_structured())
                return false;
        }
    }
    return true;
}

// Writes a value whose first character lands at `column`. `indent` is that of the line it starts
// on, and closing brackets return to it. `forceBreak` holds for this value only; nested values
// break when they do not fit.
void Emit(std::string& out, const ordered_json& value, std::size_t indent, std::size_t column, bool forceBreak)
{
    const std::string compact = Compact(value);
    // Scalars and empty containers cannot be broken, so they go out in one piece even past the
    // width.
    if (!value.is_structured() || value.empty() || (!forceBreak && column + compact.size() <= kLineWidth)) {
        out += compact;
        return;
    }
    const std::string inner(indent + 2, ' ');
    if (value.is_object()) {
        out += "{\n";
        // Counts the members still to come, since the iteration gives no index: the last one
        // brings it to 0 and gets no comma.
        std::size_t left = value.size();
        for (const auto& [key, item] : value.items()) {
            const std::string head = json(key).dump() + ": ";
            out += inner + head;
            Emit(out, item, indent + 2, indent + 2 + head.size(), false);
            out += --left > 0 ? ",\n" : "\n";
        }
        out += std::string(indent, ' ') + "}";
        return;
    }
    bool allSmall = true;
    for (const auto& item : value)
        allSmall = allSmall && IsSmall(item);
    out += "[\n";
    if (allSmall) {
        std::string line;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string piece = Compact(value[i]) + (i + 1 < value.size() ? "," : "");
            // The 1 is the space before the piece. With an indent of 4, a line of 90 and a piece
            // of 6 the sum is 101, so the line is written out first. A piece too long for any line
            // still gets one of its own, as an empty line is never flushed.
            if (!line.empty() && inner.size() + line.size() + 1 + piece.size() > kLineWidth) {
                out += inner + line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + piece;
        }
        out += inner + line + "\n";
    } else {
        for (std::size_t i = 0; i < value.size(); ++i) {
            out += inner;
            Emit(out, value[i], indent + 2, indent + 2, false);
            out += i + 1 < value.size() ? ",\n" : "\n";
        }
    }
    out += std::string(indent, ' ') + "]";
}

} // namespace

std::string JsonFile::ReadText(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        throw CatalogueError(path + ": cannot read: " + ec.message());
    if (static_cast<long long>(size) > kMaxBytes)
        throw CatalogueError(path + ": " + std::to_string(size) + " bytes is more than the " +
                             std::to_string(kMaxBytes) + " a catalogue file may have");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CatalogueError(path + ": cannot open: " + std::strerror(errno));
    // Read straight into the one string that is kept.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // The file may have shrunk since its size was taken; the string is cut to what was really
    // read.
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A short read sets the fail and end flags but not bad, so only a real read error throws here.
    if (in.bad())
        throw CatalogueError(path + ": cannot read: " + std::strerror(errno));
    return text;
}

void JsonFile::WriteText(const std::string& path, const std::string& text)
{
    std::string error;
    if (!engine::WriteWholeFile(path, text, error))
        throw CatalogueError(error);
}

json JsonFile::Parse(const std::string& text, const std::string& name)
{
    // Checked here as well as in ReadText, because text can reach Parse without coming from a
    // file.
    if (static_cast<long long>(text.size()) > kMaxBytes)
        throw CatalogueError(name + ": more than " + std::to_string(kMaxBytes) + " bytes");
    json root;
    BoundedSax sax(root);
    // The two flags are strict, which refuses text after the document, and ignore_comments, which
    // is off, so a comment is a fault.
    const bool ok = json::sax_parse(text, &sax, json::input_format_t::json, true, false);
    if (!ok)
        throw CatalogueError(name + ": " + (sax.error().empty() ? std::string("not valid JSON") : sax.error()));
    return root;
}

std::string JsonFile::Write(const ordered_json& value)
{
    std::string out;
    // The outermost value is broken even when it would fit on one line, so a small file has the
    // same shape as a large one.
    Emit(out, value, 0, 0, true);
    out += "\n";
    return out;
}

void JsonFile::Fail(const std::string& prefix, const std::string& field, const std::string& what)
{
    throw CatalogueError(prefix + field + ": " + what);
}

void JsonFile::RefuseUnknownKeys(const json& object, std::initializer_list<std::string_view> known,
                                 const std::string& prefix, const std::string& fieldPrefix)
{
    for (const auto& [key, value] : object.items()) {
        bool isKnown = false;
        for (std::string_view name : known)
            isKnown = isKnown || key == name;
        if (!isKnown)
            Fail(prefix, fieldPrefix + key, "unknown key");
    }
}

const json& JsonFile::Required(const json& object, const char* key, const std::string& prefix,
                               const std::string& fieldPrefix)
{
    // On a value that is not an object, find gives end() and the fault would read "missing";
    // callers test is_object first to give the better message. The reference returned points into
    // `object`, which must outlive it.
    const auto found = object.find(key);
    if (found == object.end())
        Fail(prefix, fieldPrefix + key, "missing");
    return *found;
}

int JsonFile::WholeNumber(const json& value, const std::string& prefix, const std::string& field)
{
    constexpr long long kMin = std::numeric_limits<int>::min();
    constexpr long long kMax = std::numeric_limits<int>::max();
    // Comes first because is_number_integer is true for unsigned numbers too, and one above the
    // signed 64-bit range would wrap to a negative there.
    if (value.is_number_unsigned()) {
        if (value.get<json::number_unsigned_t>() > static_cast<json::number_unsigned_t>(kMax))
            Fail(prefix, field, value.dump() + " is out of range");
        return static_cast<int>(value.get<json::number_unsigned_t>());
    }
    if (value.is_number_integer()) {
        const long long n = value.get<json::number_integer_t>();
        if (n < kMin || n > kMax)
            Fail(prefix, field, value.dump() + " is out of range");
        return static_cast<int>(n);
    }
    if (value.is_number_float()) {
        // Integers too long for 64 bits arrive as floats.
        const double d = value.get<double>();
        // A whole value beyond 32 bits is called out of range. The rest, 2.5 but also 2.0, gets
        // the "whole number" message: a decimal point is refused whatever follows it.
        if (std::trunc(d) == d && (d < static_cast<double>(kMin) || d > static_cast<double>(kMax)))
            Fail(prefix, field, value.dump() + " is out of range");
        Fail(prefix, field, "must be a whole number, not " + value.dump());
    }
    Fail(prefix, field, "must be a whole number");
}

// Returns a reference into `value`, with no copy; it holds only as long as the parsed document
// does.
const std::string& JsonFile::Text(const json& value, const std::string& prefix, const std::string& field)
{
    if (!value.is_string())
        Fail(prefix, field, "must be a string");
    return value.get_ref<const std::string&>();
}

bool JsonFile::Flag(const json& value, const std::string& prefix, const std::string& field)
{
    if (!value.is_boolean())
        Fail(prefix, field, "must be true or false");
    return value.get<bool>();
}
