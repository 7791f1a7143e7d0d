// Scripted input for offscreen runs: one event per line, each at a frame number.
//
//   FRAME down|move|up X Y            the pointer, in pixels from the bottom-left corner
//   FRAME cell down|move|up CX CY     the pointer at board cell (CX, CY) as the play camera shows it
//   FRAME key NAME                    a key pressed and released (Escape, Q, E, ...); Control+NAME
//                                     with Control held
//   FRAME button NAME                 a click on the named button of the current scene
//   FRAME text TEXT                   text typed, as the platform's text events bring it
//   FRAME clipboard TEXT              TEXT put on the clipboard, as another program would
//
// Blank lines and lines starting with '#' are ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptEvent {
    enum class Kind { Pointer, Cell, Key, Button, Text, Clipboard };
    enum class Action { Down, Move, Up };

    long frame = 0;
    Kind kind = Kind::Pointer;
    Action action = Action::Move;
    float x = 0, y = 0;  // pixels for Pointer
    int cellX = 0, cellY = 0;
    std::string name;    // key, button or text
    bool control = false; // a key pressed with Control
    int line = 0;        // where it came from, for messages
};

class InputScript {
public:
    // Parses a whole script; on the first bad line, `error` says where and why and the
    // result is empty.
    static std::optional<InputScript> Parse(std::string_view text, const std::string& fileName, std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    // The events, ordered by frame (stable: lines of one frame keep their order).
    const std::vector<ScriptEvent>& events() const { return events_; }
    // The events of one frame, advancing through the script.
    std::vector<ScriptEvent> TakeFrame(long frame);
    long lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }
    // The name it was read under, for messages.
    const std::string& fileName() const { return fileName_; }

private:
    std::vector<ScriptEvent> events_;
    std::string fileName_;
    size_t next_ = 0;
};
