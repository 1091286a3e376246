#pragma once
// Message boxes for text from outside the client (a device page's alert): the text is shown
// as it stands, never read as rich text, so it cannot put links, pictures or markup into a
// client dialog. The library's own texts keep the boxes of QvMessageBox.
#include "QvMessageBox.h"

namespace QvMessageBoxPlain {
// QvMessageBox::information with the text shown as plain text.
QvMessageBox::StandardButton information(QWidget* parent, const QString& text, const QString& title,
                                         QvMessageBox::StandardButtons buttons,
                                         QvMessageBox::StandardButton defaultButton);
} // namespace QvMessageBoxPlain
