/*
 * Writes a run's events to a file, one JSON object per line. The public reporting methods each
 * build their own fields and pass them to Write, which puts the frame number and the event's name
 * in front and flushes the line. Until Open has succeeded Write does nothing, so callers may
 * report without asking whether a trace is kept.
 */
#include "app/Trace.h"

#include "engine/core/Time.h"

#include <cerrno>
#include <cstring>

Trace::~Trace()
{
    if (file_)
        std::fclose(file_);
}

bool Trace::Open(const std::string& path, std::string& error)
{
    // Mode "w" empties a file that is already there.
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

void Trace::Write(const char* event, nlohmann::ordered_json fields)
{
    if (!file_)
        return;
    nlohmann::ordered_json line;
    line["frame"] = engine::Time::frameCount();
    line["event"] = event;
    // Added after frame and event, in the order given. A field with either of those names would
    // replace the value set above, so callers must not use them.
    for (auto& [key, value] : fields.items())
        line[key] = value;
    const std::string text = line.dump() + "\n";
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

void Trace::Display(const std::string& renderer, bool gpu) { Write("display", {{"renderer", renderer}, {"gpu", gpu}}); }

void Trace::Scene(const std::string& name) { Write("scene", {{"name", name}}); }

void Trace::Status(const std::string& status) { Write("status", {{"status", status}}); }

void Trace::Pause(bool paused) { Write("pause", {{"paused", paused}}); }

void Trace::Sound(const std::string& name) { Write("sound", {{"name", name}}); }

// A value of kind "int" must begin with a number that fits a long long, since std::stoll throws
// otherwise.
void Trace::Stored(const std::string& key, const std::string& kind, const std::string& value)
{
    nlohmann::ordered_json fields{{"key", key}};
    if (kind == "int")
        fields["value"] = std::stoll(value);
    else
        fields["value"] = value;
    Write("stored", std::move(fields));
}

void Trace::Screen(nlohmann::ordered_json where) { Write("screen", std::move(where)); }

void Trace::Notice(const std::string& text) { Write("notice", {{"text", text}}); }

void Trace::Final(nlohmann::ordered_json tally) { Write("final", std::move(tally)); }

void Trace::Resume(const std::string& level, const std::string& code, nlohmann::ordered_json lines, int clock,
                   int undoSteps, int hintSteps, int hintLines)
{
    Write("resume", {{"level", level}, {"code", code}, {"lines", std::move(lines)}, {"clock", clock},
                     {"undoSteps", undoSteps}, {"hintSteps", hintSteps}, {"hintLines", hintLines}});
}

void Trace::Making(const std::string& kind, bool done) { Write("making", {{"kind", kind}, {"done", done}}); }

void Trace::FrameTime(double ms) { Write("frame", {{"ms", ms}}); }
