/*
 * Holds one process-wide time source and tick length, which the setters replace and the getters
 * read afresh on each call.
 */
#include "web/WebPageClock.h"

#include <QDateTime>

namespace {
constexpr int kTickMs = 300;

struct ClockState {
    WebPageClock::Now now;
    int tickMs = kTickMs;
};

ClockState& state()
{
    // Built on first use, so callers running during static initialisation find it ready.
    static ClockState s;
    return s;
}
} // namespace

WebPageClock::Now WebPageClock::setNow(Now now)
{
    Now old = std::move(state().now);
    state().now = std::move(now);
    return old;
}

qint64 WebPageClock::now()
{
    const Now& n = state().now;
    // Calling an empty std::function throws, hence the test first.
    return n ? n() : QDateTime::currentSecsSinceEpoch();
}

void WebPageClock::setTickInterval(int ms) { state().tickMs = ms < 1 ? kTickMs : ms; }

int WebPageClock::tickInterval() { return state().tickMs; }
