// The run's trace: one JSON object per line, written and flushed as things happen, so that
// what a killed run reported is on disk.
//
//   {"frame": 0, "event": "display", "renderer": "opengles2", "gpu": true}
//   {"frame": 12, "event": "scene", "name": "Game"}
//   {"frame": 40, "event": "status", "status": "Gaming"}
//   {"frame": 41, "event": "sound", "name": "Star"}
//   {"frame": 60, "event": "pause", "paused": true}
//   {"frame": 90, "event": "stored", "key": "StarCount:GroupID0LevelID0", "value": 3}
//   {"frame": 95, "event": "notice", "text": "Progress cannot be saved: the disk is full."}
//   {"frame": 130, "event": "screen", "levels": [[770.5, 262.0], ...]}
//   {"frame": 160, "event": "screen", "lines": [...], "code": "1S00-6S", "level": [{"item": ..., "line": ...}]}
//   {"frame": 190, "event": "resume", "level": "Level 37", "code": "1S01-4B", "lines": [[[0, 0], [0, 1]], []], "clock": 1234, ...}
//   {"frame": 200, "event": "making", "kind": "9 × 9 medium", "done": false}
//   {"frame": 201, "event": "frame", "ms": 6.4}
//   {"frame": 900, "event": "final", "level": 1, "pairs": [...], "completeLine": 1, ...}
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

class Trace {
public:
    Trace() = default;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace();

    // False, with `error` saying why, when the file cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool isOpen() const { return file_ != nullptr; }

    // What draws the frames: SDL's renderer (empty offscreen), and whether the GPU does the drawing.
    void Display(const std::string& renderer, bool gpu);
    void Scene(const std::string& name);
    void Status(const std::string& status);
    void Pause(bool paused);
    void Sound(const std::string& name);
    // `kind` is the store's: "int" values are written as numbers, "string" ones as text.
    void Stored(const std::string& key, const std::string& kind, const std::string& value);
    // Where the things a player presses show (PlayDriver's screen listener).
    void Screen(nlohmann::ordered_json where);
    // A line shown to the player over the scenes.
    void Notice(const std::string& text);
    void Final(nlohmann::ordered_json tally);
    // A play left unfinished was taken up again: its level, lines (a list of cells per
    // pair), clock in hundredths, undo steps, and the steps and lines its hints took.
    void Resume(const std::string& level, const std::string& code, nlohmann::ordered_json lines, int clock,
                int undoSteps, int hintSteps, int hintLines);
    // A level being made began or ended; while it is made, each frame's work in milliseconds
    // of the real clock.
    void Making(const std::string& kind, bool done);
    void FrameTime(double ms);

private:
    void Write(const char* event, nlohmann::ordered_json fields);

    std::FILE* file_ = nullptr;
};
