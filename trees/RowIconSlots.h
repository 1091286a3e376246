#pragma once
// The three 16 x 16 icon slots of a tree row, shared by the device and carousel delegates:
// slot i has its left edge at x = 191 - 25 * i in view coordinates (the row's own x is
// ignored) and its top at the row's top + 12.
#include <QPoint>
#include <QRect>

namespace RowIconSlots {
constexpr int Count = 3;
constexpr int Size = 16;
constexpr int FirstLeft = 191;
constexpr int Step = 25;
constexpr int TopOffset = 12;

constexpr QRect slotRect(int rowTop, int slot)
{
    return QRect(FirstLeft - Step * slot, rowTop + TopOffset, Size, Size);
}

// The first slot, from 0 up, whose square holds pos; -1 for none.
inline int hitTest(const QPoint& rowTopLeft, const QPoint& pos)
{
    for (int i = 0; i < Count; ++i) {
        if (slotRect(rowTopLeft.y(), i).contains(pos))
            return i;
    }
    return -1;
}
} // namespace RowIconSlots
