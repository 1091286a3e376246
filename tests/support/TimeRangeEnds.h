// The ends of the range of time a local QDateTime holds, for tests at the far past and future.
#pragma once
#include <QDateTime>
#include <QtNumeric>
#include <limits>

// The first (past) or last millisecond since the epoch that is a valid local time.
inline qint64 localEdgeMs(bool past)
{
    qint64 edge = past ? std::numeric_limits<qint64>::min() / 2 : std::numeric_limits<qint64>::max() / 2;
    for (qint64 step = qint64(1) << 62; step > 0; step /= 2) {
        qint64 next = 0;
        if (!(past ? qSubOverflow(edge, step, &next) : qAddOverflow(edge, step, &next))
            && QDateTime::fromMSecsSinceEpoch(next).isValid())
            edge = next;
    }
    return edge;
}
