// The engine's log: one text line at a time, to standard error and to any listener.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Debug {
public:
    static void Log(const std::string& line);

    // Receives every line as well; tests and the trace use it. Empty to remove.
    using Listener = std::function<void(const std::string&)>;
    static void set_listener(Listener listener);
    // Lines still go to listeners but not to standard error (quiet test runs).
    static void set_quiet(bool quiet);
};

} // namespace engine
