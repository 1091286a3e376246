/*
 * Gives milliseconds from an installed clock or, with none, from a steady timer started at its
 * first use.
 */
#include "controls/ElapsedClock.h"

#include <QElapsedTimer>

namespace {

QvElapsedClock::Clock& installed()
{
    static QvElapsedClock::Clock clock;
    return clock;
}

} // namespace

qint64 QvElapsedClock::nowMs()
{
    if (const Clock& clock = installed())
        return clock();
    static const QElapsedTimer steady = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return steady.elapsed();
}

// Returns the clock it replaces, so a caller can put it back; an empty one restores the timer.
QvElapsedClock::Clock QvElapsedClock::setClock(Clock clock)
{
    Clock previous = std::move(installed());
    installed() = std::move(clock);
    return previous;
}
