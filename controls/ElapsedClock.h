#pragma once
// The monotonic clock the elapsed-time badges count from. Tests install a clock of their own
// to run hours in an instant.
#include <QtGlobal>
#include <functional>

namespace QvElapsedClock {
// Milliseconds since an arbitrary fixed start.
qint64 nowMs();

using Clock = std::function<qint64()>;
// Replaces the clock (an empty one restores the steady clock); returns the one it replaces.
Clock setClock(Clock clock);
} // namespace QvElapsedClock
