#pragma once
// What the benches share: one user-visible step timed, and the median of the rounds.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <vector>

namespace BenchSupport {
// The median of the rounds' nanoseconds, in ms; 0 for no rounds.
inline double medianMs(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    return ns.empty() ? 0 : ns[ns.size() / 2] / 1e6;
}

// The work, then the event loop until the layouts have settled and painted, as one step a user
// sees (a keystroke, a tab inserted).
inline qint64 timed(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    QCoreApplication::processEvents();
    return t.nsecsElapsed();
}
} // namespace BenchSupport
