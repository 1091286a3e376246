#pragma once
// One login-kit call at a time. A call's waits turn the event loop (without user input), so
// a timer or a queued signal may call the kit while a call runs: such a call is kept with
// the inputs it was given and runs later from the event loop, one call per pass so that
// user input runs between them, in the order the calls came. No call therefore holds its
// caller for longer than its own budget and file work, however many calls come meanwhile.
#include <functional>

class StoreSession;

namespace LoginKitQueue {

using Call = std::function<void(StoreSession&)>;

// Runs call now, each with a budget of its own, or keeps it while another call runs or
// earlier calls wait their turn. A call off the application's thread, or one past the
// kept calls' bound (LoginConstants::kMaxKeptCalls), is refused (warned).
void run(Call call);
// Calls kept and not yet run.
int pending();

} // namespace LoginKitQueue
