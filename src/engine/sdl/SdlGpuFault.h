// A GPU call that failed (an upload, a draw): said once per kind of call in the run's log,
// with SDL's reason, and the frame goes on without what it would have drawn.
#pragma once

namespace engine {

// True when `result` (an SDL call's) is a failure; the first failure of `what` is logged.
bool SdlGpuFailed(int result, const char* what);

} // namespace engine
