#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace QvNotification {
// Top-left of a window of size that sits in the lower-right corner of the available area.
inline QPoint lowerRightCorner(const QRect& available, const QSize& size)
{
    return QPoint(available.x() + available.width() - size.width(), available.y() + available.height() - size.height());
}
// The folder of a file path written with either separator, for the toast and the picture tip
// alike: the part before the last separator, a root with its separator ("/", "C:\\"); a path
// without one is its own folder.
QString folderOf(const QString& path);
} // namespace QvNotification
