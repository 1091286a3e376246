#pragma once
// Time source of the web page host's stall watchdog and the interval of its tick, replaceable
// so that tests drive both without waiting in real time.
#include <QtGlobal>
#include <functional>

namespace WebPageClock {
using Now = std::function<qint64()>; // wall-clock seconds
// Installs now (an empty one restores the system clock); returns the one it replaces.
Now setNow(Now now);
qint64 now();
// Interval of hosts opened from now on; a value below 1 restores 300 ms.
void setTickInterval(int ms);
int tickInterval();
} // namespace WebPageClock
