#pragma once
// Painted parts are placed in design pixels, as the fixed sizes are: at the logic library's
// scale factor they keep their places inside a widget or row that is scaled alike. At factor 1
// every rectangle is the design one.
#include "logic/QvLogic.h"

#include <QRect>
#include <QString>

namespace DesignPixels {

inline QRect rect(int x, int y, int width, int height)
{
    return QRect(QvLogic::scaled(x), QvLogic::scaled(y), QvLogic::scaled(width), QvLogic::scaled(height));
}

inline QRect rect(const QRect& design) { return rect(design.x(), design.y(), design.width(), design.height()); }

// A length of a style sheet, the number before its "px".
inline QString px(int design) { return QString::number(QvLogic::scaled(design)); }

} // namespace DesignPixels
