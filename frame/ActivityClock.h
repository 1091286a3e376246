#pragma once
// The idle monitor's clock: monotonic milliseconds, replaceable so tests need not wait.
#include <QtGlobal>

namespace ActivityClock {
using Source = qint64 (*)();
qint64 now();
// Null puts the monotonic clock back.
void setSource(Source source);
} // namespace ActivityClock
