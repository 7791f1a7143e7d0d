// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP from a closed terminal),
// caught so that the game ends through its normal exit, saves flushed, rather than at once.
#pragma once

namespace engine {

// From now on the three signals only mark that the game should end; a second one of them
// ends the program at once, as if they had not been caught.
void CatchEndSignals();
// The signal that asked the game to end, 0 when none has.
int CaughtEndSignal();
// "SIGTERM", "SIGINT", "SIGHUP", or the number.
const char* EndSignalName(int signal);

} // namespace engine
