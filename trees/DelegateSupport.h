#pragma once
// What the device-list delegates share: reaching the node behind a (proxy) index, and the
// rename editor.
#include <QModelIndex>
#include <QString>

#include "trees/RenameEditor.h"
#include "trees/TreeRowPaint.h"

class CTreeNodeInfo;
class QAbstractItemModel;
class QMouseEvent;
class QObject;
class QPersistentModelIndex;
class QStyledItemDelegate;
class QWidget;

namespace DelegateSupport {
// The source index behind a proxy and the node it carries, as every tree delegate reads them.
using TreeRowPaint::nodeOf;
using TreeRowPaint::sourceIndex;

// Shows text at the event's global position for the delegate's parent widget.
void showToolTip(const QMouseEvent* event, const QString& text, const QObject* delegate);

// Removes the emoji of the ranges the device names may not hold.
QString removeEmoji(const QString& text);

QWidget* createRenameEditor(QWidget* parent);
// Fills the editor with the index's name (a device's or group's trailing "(...)" removed)
// and records the index as the one being edited; an invalid index is ignored.
void setRenameEditorData(QWidget* editor, const QModelIndex& index, QPersistentModelIndex& editing);
// Writes the line edit's name, emoji removed, through the model when it changed; any other
// editor goes to the base delegate. The edited index is cleared.
void commitRename(const QStyledItemDelegate& delegate, QWidget* editor, QAbstractItemModel* model,
                  const QModelIndex& index, QPersistentModelIndex& editing);
} // namespace DelegateSupport
