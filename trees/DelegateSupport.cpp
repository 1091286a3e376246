/*
 * Carries a row's name into a rename editor and back into the model. The caller's persistent index
 * ties the two halves together: filling the editor sets it to the row, and committing clears it.
 */
#include "trees/DelegateSupport.h"
#include "trees/RenameEditor.h"
#include "trees/TreeRowPaint.h"

#include "controls/QvLogging.h"
#include "logic/CTreeNodeInfo.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>

namespace DelegateSupport {

QString removeEmoji(const QString& text)
{
    // Built once, on the first call. Each alternative matches one code point, so a character
    // stored as two UTF-16 units is removed as a whole.
    static const QRegularExpression emoji(QStringLiteral(
        "[\\x{1F600}-\\x{1F64F}]|[\\x{1F300}-\\x{1F5FF}]|[\\x{1F680}-\\x{1F6FF}]|[\\x{2600}-\\x{26FF}]|"
        "[\\x{1F700}-\\x{1F77F}]|[\\x{1F780}-\\x{1F7FF}]|[\\x{1F800}-\\x{1F8FF}]|[\\x{1F900}-\\x{1F9FF}]|"
        "[\\x{1FA00}-\\x{1FA6F}]|[\\x{1FA70}-\\x{1FAFF}]"));
    QString out = text;
    out.remove(emoji);
    return out;
}

void setRenameEditorData(QWidget* editor, const QModelIndex& index, QPersistentModelIndex& editing)
{
    if (!index.isValid())
        return;
    editing = index;
    QString text = index.data(Qt::DisplayRole).toString();
    const CTreeNodeInfo* node = TreeRowPaint::nodeOf(TreeRowPaint::sourceIndex(index));
    const TREE_NODE_TYPE type = node ? node->GetTreeNodeType() : TREE_NODE_TYPE_UNKNOWN;
    if (type == TREE_NODE_TYPE_DEVICE_GROUP || type == TREE_NODE_TYPE_DEVICE) {
        // Cuts only the last pair of brackets at the very end: "Gate (old)(3/8)" becomes "Gate
        // (old)". Other row types keep theirs, as it may belong to the name.
        static const QRegularExpression countSuffix(QStringLiteral("\\([^()]*\\)$"));
        text.remove(countSuffix);
    }
    RenameEditor::setText(editor, text);
}

void commitRename(const QStyledItemDelegate& delegate, QWidget* editor, QAbstractItemModel* model,
                  const QModelIndex& index, QPersistentModelIndex& editing)
{
    if (auto* lineEdit = qobject_cast<QLineEdit*>(editor)) {
        const QString text = lineEdit->text();
        qCDebug(lcTrees).noquote().nospace() << "text " << text;
        const QString name = removeEmoji(text);
        if (model && index.isValid() && name != model->data(index, Qt::EditRole).toString())
            model->setData(index, name, Qt::EditRole);
    } else {
        // The qualified call skips virtual dispatch, so a delegate whose own setModelData calls
        // commitRename does not recurse.
        delegate.QStyledItemDelegate::setModelData(editor, model, index);
    }
    editing = QPersistentModelIndex();
}

} // namespace DelegateSupport
