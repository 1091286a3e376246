#pragma once
// A row's strip of square icon slots: slot i at (left + step * i, top) from the row's
// origin, size x size. The one hit test of the delegates' row buttons.
#include "logic/QvLogic.h"

#include <QPoint>
#include <QRect>

namespace RowIconSlots {

struct Strip {
    int left;
    int step;
    int top;
    int size;
    int count;

    constexpr QRect rect(const QPoint& origin, int slot) const
    {
        return QRect(origin.x() + left + step * slot, origin.y() + top, size, size);
    }
    // The same strip at the logic library's scale factor (the design strip at factor 1).
    Strip scaled() const
    {
        return {QvLogic::scaled(left), QvLogic::scaled(step), QvLogic::scaled(top), QvLogic::scaled(size), count};
    }
    // The first slot, from 0 up, whose square holds pos; -1 for none.
    int hitTest(const QPoint& origin, const QPoint& pos) const
    {
        for (int i = 0; i < count; ++i) {
            if (rect(origin, i).contains(pos))
                return i;
        }
        return -1;
    }
};

// The device and carousel rows: three 16 x 16 slots, slot i with its left edge at
// x = 191 - 25 * i in view coordinates (the row's own x is ignored), its top at the row's
// top + 12.
constexpr Strip DeviceRow {191, -25, 12, 16, 3};

constexpr QRect slotRect(int rowTop, int slot) { return DeviceRow.rect(QPoint(0, rowTop), slot); }
inline int hitTest(const QPoint& rowTopLeft, const QPoint& pos)
{
    return DeviceRow.hitTest(QPoint(0, rowTopLeft.y()), pos);
}

} // namespace RowIconSlots
