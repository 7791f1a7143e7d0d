/*
 * Turns a text script into input events sorted by frame and hands them out as frames pass. Load
 * reads a file of bounded size and gives its text to Parse, which splits it into lines and words
 * and has ParseLine check each event. The first bad line ends the parse with a message holding the
 * file name and line number. TakeFrame then walks the sorted list through next_, which moves only
 * forward, so frames should be asked for in rising order.
 */
#include "app/InputScript.h"

#include "engine/input/Input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

// Longest script line and largest frame we accept; a script is typed or generated, never huge.
// 16 MiB is over a million events, hours of play at one event a frame, in under 200 MB.
constexpr size_t kMaxLine = 512;
constexpr long kMaxFrame = 100'000'000;
constexpr size_t kMaxBytes = 16u << 20;

// The views point into the text behind `line` and last only as long as it does. A carriage return
// counts as a blank, so files with CRLF line ends parse the same.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
            ++j;
        if (j > i)
            words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// The whole word must be used up: "12a" stops at the "a", so ptr is not end and it is refused. A
// value that does not fit T fails through ec.
template <class T>
bool Number(std::string_view word, T& out)
{
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

bool Action(std::string_view word, ScriptEvent::Action& out)
{
    if (word == "down")
        out = ScriptEvent::Action::Down;
    else if (word == "move")
        out = ScriptEvent::Action::Move;
    else if (word == "up")
        out = ScriptEvent::Action::Up;
    else
        return false;
    return true;
}

// Reads one line into `event`; returns what is wrong, empty when the line is good.
std::string ParseLine(const std::vector<std::string_view>& w, ScriptEvent& event)
{
    // Reads w[0] unchecked, so the caller must pass at least one word; Parse skips blank lines
    // first.
    if (!Number(w[0], event.frame) || event.frame < 0 || event.frame > kMaxFrame)
        return "'" + std::string(w[0]) + "' is not a frame number (0 to " + std::to_string(kMaxFrame) + ")";
    if (w.size() < 2)
        return "an event is missing after the frame number";
    const std::string_view what = w[1];
    if (what == "down" || what == "move" || what == "up") {
        event.kind = ScriptEvent::Kind::Pointer;
        Action(what, event.action);
        if (w.size() != 4)
            return "a pointer event takes X and Y";
        // from_chars accepts "inf" and "nan" for floating-point types. The range test below would
        // let a NaN through, since comparing it with a limit is false.
        if (!Number(w[2], event.x) || !Number(w[3], event.y) || !std::isfinite(event.x) || !std::isfinite(event.y))
            return "X and Y must be numbers";
        if (std::fabs(event.x) > 1e6f || std::fabs(event.y) > 1e6f)
            return "X and Y are far off any screen";
        return {};
    }
    if (what == "cell") {
        event.kind = ScriptEvent::Kind::Cell;
        if (w.size() != 5 || !Action(w[2], event.action))
            return "a cell event is 'cell down|move|up CX CY'";
        if (!Number(w[3], event.cellX) || !Number(w[4], event.cellY))
            return "CX and CY must be whole numbers";
        return {};
    }
    if (what == "key") {
        event.kind = ScriptEvent::Kind::Key;
        if (w.size() != 3)
            return "a key event takes one key name";
        event.name = std::string(w[2]);
        constexpr std::string_view kControl = "Control+";
        event.control = event.name.starts_with(kControl);
        // The prefix is cut before the lookup, so `name` holds the bare key name and `control`
        // alone records the modifier.
        if (event.control)
            event.name.erase(0, kControl.size());
        if (engine::KeyCodeFromName(event.name) == engine::KeyCode::None)
            return "unknown key '" + event.name + "'";
        return {};
    }
    if (what == "button") {
        event.kind = ScriptEvent::Kind::Button;
        if (w.size() != 3)
            return "a button event takes one button name";
        event.name = std::string(w[2]);
        return {};
    }
    if (what == "text" || what == "clipboard") {
        event.kind = what == "text" ? ScriptEvent::Kind::Text : ScriptEvent::Kind::Clipboard;
        if (w.size() < 3)
            return "a " + std::string(what) + " event takes the text";
        // Words are joined by single spaces, so "5 text a    b" gives "a b": runs of blanks and
        // tabs are not kept.
        for (std::size_t i = 2; i < w.size(); ++i)
            event.name += (i > 2 ? " " : "") + std::string(w[i]);
        return {};
    }
    return "unknown event '" + std::string(what) + "' (down, move, up, cell, key, button, text or clipboard)";
}

} // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& fileName, std::string& error)
{
    InputScript script;
    script.fileName_ = fileName;
    // Room for every line that may hold an event, made once: growing by doubling would
    // hold the old and the new array at once.
    size_t candidates = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t end = std::min(text.find('\n', i), text.size());
        const size_t first = text.find_first_not_of(" \t\r", i);
        // On a blank line `first` stops at the newline, which is `end`, or is npos at the end of
        // the text. Both fail first < end, so text[first] is not read.
        candidates += first < end && text[first] != '#';
        i = end + 1;
    }
    script.events_.reserve(candidates);
    int lineNo = 0;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        ++lineNo;
        at = end + 1;
        const auto w = Words(line);
        if (w.empty() || w[0].front() == '#') {
            if (end == text.size())
                break;
            continue;
        }
        // Tested after the skip above, so comment lines may be of any length.
        if (line.size() > kMaxLine) {
            error = fileName + ":" + std::to_string(lineNo) + ": the line is longer than " + std::to_string(kMaxLine) +
                    " characters";
            return std::nullopt;
        }
        ScriptEvent event;
        event.line = lineNo;
        if (std::string why = ParseLine(w, event); !why.empty()) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
        script.events_.push_back(std::move(event));
        if (end == text.size())
            break;
    }
    // By frame, lines of one frame in their order; sorted in place, with no second array.
    std::sort(script.events_.begin(), script.events_.end(), [](const ScriptEvent& a, const ScriptEvent& b) {
        // std::sort does not keep equal elements in order, so the line number breaks ties; each
        // line gives at most one event, so no two compare equal.
        return a.frame != b.frame ? a.frame < b.frame : a.line < b.line;
    });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    if (size > kMaxBytes) {
        error = path + ": the script is larger than 16 MiB";
        return std::nullopt;
    }
    std::string all(static_cast<size_t>(size), '\0');
    in.read(all.data(), static_cast<std::streamsize>(all.size()));
    // The file may have shrunk since its size was taken; cutting to the bytes really read keeps
    // the zero filling from being taken for content below.
    all.resize(static_cast<size_t>(in.gcount()));
    if (all.find('\0') != std::string::npos) {
        error = path + ": the script is not text";
        return std::nullopt;
    }
    return Parse(all, path, error);
}

std::vector<ScriptEvent> InputScript::TakeFrame(long frame)
{
    std::vector<ScriptEvent> due;
    // Takes overdue events too, so a skipped frame loses none: with events at frames 3 and 5,
    // TakeFrame(4) returns the first and TakeFrame(9) the second.
    while (next_ < events_.size() && events_[next_].frame <= frame)
        due.push_back(events_[next_++]);
    return due;
}
