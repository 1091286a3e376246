#pragma once
// What the device-list delegates share about renaming a row: the text put into the editor and
// the name written back.
#include <QModelIndex>
#include <QString>

class QAbstractItemModel;
class QPersistentModelIndex;
class QStyledItemDelegate;
class QWidget;

namespace DelegateSupport {
// Removes the emoji of the ranges the device names may not hold.
QString removeEmoji(const QString& text);

// Fills the editor with the index's name (a device's or group's trailing "(...)" removed)
// and records the index as the one being edited; an invalid index is ignored.
void setRenameEditorData(QWidget* editor, const QModelIndex& index, QPersistentModelIndex& editing);
// Writes the line edit's name, emoji removed, through the model when it changed; any other
// editor goes to the base delegate. The edited index is cleared.
void commitRename(const QStyledItemDelegate& delegate, QWidget* editor, QAbstractItemModel* model,
                  const QModelIndex& index, QPersistentModelIndex& editing);
} // namespace DelegateSupport
