/*
 * Draws rows as the base delegate does and edits them in the shared RenameEditor, filled with the
 * display text as it stands: no trailing "(...)" is cut off, unlike in
 * DelegateSupport::setRenameEditorData().
 */
#include "QvViewTreeView.h"

#include "trees/RenameEditor.h"

#include <QLineEdit>

ListItemDelegate::ListItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

ListItemDelegate::~ListItemDelegate() = default;

void ListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
}

QWidget* ListItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return RenameEditor::create(parent);
}

void ListItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    RenameEditor::setText(editor, index.data(Qt::DisplayRole).toString());
}
