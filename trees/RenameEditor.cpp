#include "trees/RenameEditor.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace RenameEditor {

QLineEdit* create(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^.{1,%1}$").arg(MaxNameLength)), edit));
    return edit;
}

void setText(QWidget* editor, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setText(text);
}

} // namespace RenameEditor
