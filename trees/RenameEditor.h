#pragma once
// The in-place rename editor of the tree delegates: a line edit taking 1 to 21 characters.
#include <QString>

class QLineEdit;
class QWidget;

namespace RenameEditor {
constexpr int MaxNameLength = 21;
QLineEdit* create(QWidget* parent);
// Puts text into a line edit editor, with the edit menu off; other editors are left alone.
void setText(QWidget* editor, const QString& text);
} // namespace RenameEditor
