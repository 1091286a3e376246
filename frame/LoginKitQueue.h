#pragma once
// One login-kit call at a time. A call's waits turn the event loop (without user input), so
// a timer or a queued signal may call the kit while a call runs: such a call is kept with
// the inputs it was given and runs later from the event loop, one call per pass and a pass
// without one between two, so that user input runs between them, in the order the calls
// came. No call therefore holds its
// caller for longer than its own budget and file work, however many calls come meanwhile.
// Once the application's event loop has returned (from its aboutToQuit on) and until a call
// comes while an event loop runs, kept calls run at once after the call they waited for,
// all in one budget (past it they do their file work and warn which users' passwords the
// store missed); at the application's destruction they do their file work only.
#include <array>
#include <functional>

class QObject;
class StoreSession;

namespace LoginKitQueue {

using Call = std::function<void(StoreSession&)>;

// What a reading call fills: its name and its widgets. A call that writes has none.
struct Reads {
    const char* what = nullptr;
    std::array<const QObject*, 4> widgets {};
    bool operator==(const Reads& other) const;
};

// Runs call now, each with a budget of its own, or keeps it while another call runs or
// earlier calls wait their turn. A call off the application's thread is refused (warned).
// A reading call replaces a kept one of the same name and widgets, which it would
// overwrite anyway: it goes to the back, the earlier one is dropped, so a timer that
// reads keeps one call at most. Past the bound of kept reads (LoginConstants::
// kMaxKeptReads) a read is refused (warned); a call that writes is always kept.
void run(Call call, const Reads& reads = {});
// Calls kept and not yet run.
int pending();

} // namespace LoginKitQueue
