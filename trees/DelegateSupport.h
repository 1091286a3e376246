#pragma once
// What the device-list delegates share: reaching the node behind a (proxy) index, and the
// rename editor.
#include <QModelIndex>
#include <QString>

class CTreeNodeInfo;
class QAbstractItemModel;
class QMouseEvent;
class QObject;
class QWidget;

namespace DelegateSupport {
constexpr int MaxNameLength = 21;

// The source index of a QSortFilterProxyModel's index; any other index as it is.
QModelIndex sourceIndex(const QModelIndex& index);
// The node of a source index; null for an invalid one.
CTreeNodeInfo* nodeOf(const QModelIndex& sourceIndex);

// Shows text at the event's global position for the delegate's parent widget.
void showToolTip(const QMouseEvent* event, const QString& text, const QObject* delegate);

// Removes the emoji of the ranges the device names may not hold.
QString removeEmoji(const QString& text);

QWidget* createRenameEditor(QWidget* parent);
// Fills the editor with the index's name (a device's or group's trailing "(...)" removed).
void setRenameEditorData(QWidget* editor, const QModelIndex& index);
// Writes the editor's name through the model; false when the editor is not a line edit.
bool commitRename(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index);
} // namespace DelegateSupport
