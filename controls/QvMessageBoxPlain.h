#pragma once
// Message boxes for text from outside the client (a device page's alert): the text is shown
// as it stands, never read as rich text, so it cannot put links, pictures or markup into a
// client dialog. The library's own texts keep the boxes of QvMessageBox.
#include "QvMessageBox.h"

#include <functional>

namespace QvMessageBoxPlain {
// QvMessageBox::information with the text shown as plain text; prepare, when given, is handed
// the box before it runs (to place it, or to close it from outside).
QvMessageBox::StandardButton information(QWidget* parent, const QString& text, const QString& title,
                                         QvMessageBox::StandardButtons buttons,
                                         QvMessageBox::StandardButton defaultButton,
                                         const std::function<void(QvMessageBox*)>& prepare = {});
} // namespace QvMessageBoxPlain
