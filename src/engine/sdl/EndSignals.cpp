#include "engine/sdl/EndSignals.h"

#include <csignal>
#include <initializer_list>

namespace engine {

namespace {

volatile std::sig_atomic_t g_caught = 0;

extern "C" void MarkEnd(int signal) { g_caught = signal; }

} // namespace

void CatchEndSignals()
{
    struct sigaction action {};
    action.sa_handler = MarkEnd;
    sigemptyset(&action.sa_mask);
    // The first asks; the handler is then reset, so a second ends the program at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int CaughtEndSignal() { return g_caught; }

const char* EndSignalName(int signal)
{
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

} // namespace engine
