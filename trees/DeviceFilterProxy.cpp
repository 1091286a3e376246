/*
 * Decides which rows of a flat, tree-ordered model pass a text filter while keeping the ancestors
 * of a match. The first row asked about triggers build(), which works out all rows in one pass;
 * later rows are looked up in that table. Model signals throw the table away through forget() and,
 * once the change is done, refilter() has the rows tested again.
 */
#include "trees/DeviceFilterProxy.h"

#include "logic/CTreeNodeInfo.h"

#include <QRegularExpression>

DeviceFilterProxy::DeviceFilterProxy(QObject* parent)
    : QSortFilterProxyModel(parent)
{ }

void DeviceFilterProxy::setSourceModel(QAbstractItemModel* source)
{
    // Also keeps a model that is set twice from being connected twice.
    if (QAbstractItemModel* old = sourceModel())
        disconnect(old, nullptr, this, nullptr);
    // Has to precede the base call, which resets the proxy and can have rows of the new model
    // tested at once.
    forget();
    QSortFilterProxyModel::setSourceModel(source);
    if (!source)
        return;
    // Before the base class maps a reset or a move, so it reads the new rows.
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &DeviceFilterProxy::forget);
    connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, &DeviceFilterProxy::forget);
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, &DeviceFilterProxy::forget);
    connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &DeviceFilterProxy::forget);
    connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, &DeviceFilterProxy::forget);
    // After it: a changed row may keep or drop the rows above it.
    connect(source, &QAbstractItemModel::dataChanged, this, &DeviceFilterProxy::refilter);
    // The base class connected its own slots in the call above, so for the same signal they run
    // before refilter().
    connect(source, &QAbstractItemModel::rowsInserted, this, &DeviceFilterProxy::refilter);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &DeviceFilterProxy::refilter);
    connect(source, &QAbstractItemModel::rowsMoved, this, &DeviceFilterProxy::refilter);
    connect(source, &QAbstractItemModel::layoutChanged, this, &DeviceFilterProxy::refilter);
}

void DeviceFilterProxy::forget()
{
    m_built = false;
    m_shown.clear();
}

void DeviceFilterProxy::refilter()
{
    forget();
    if (!filterRegularExpression().pattern().isEmpty())
        invalidateRowsFilter();
}

void DeviceFilterProxy::build() const
{
    const QAbstractItemModel* source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    m_shown.assign(size_t(rows), false);
    m_builtFor = filterRegularExpression();
    m_built = true;
    // Rows come in tree order, so a row's ancestors are the chain of rows still open above it.
    std::vector<std::pair<const CTreeNodeInfo*, int>> open;
    for (int row = 0; row < rows; ++row) {
        const auto* node = static_cast<const CTreeNodeInfo*>(source->index(row, 0).internalPointer());
        const CTreeNodeInfo* parent = node ? node->GetParentNode() : nullptr;
        // A parent that is not among the open rows empties the chain, and the row then starts a
        // new tree.
        while (!open.empty() && open.back().first != parent)
            open.pop_back();
        if (QSortFilterProxyModel::filterAcceptsRow(row, QModelIndex())) {
            m_shown[size_t(row)] = true;
            // Stops at the first ancestor already shown, since everything above it was marked with
            // it. With group 0, device 1 and channels 2 and 3, a match on row 3 marks 3, 1 and 0
            // and leaves 2 hidden.
            for (auto it = open.rbegin(); it != open.rend() && !m_shown[size_t(it->second)]; ++it)
                m_shown[size_t(it->second)] = true;
        }
        if (node)
            open.emplace_back(node, row);
    }
}

bool DeviceFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (sourceParent.isValid())
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    // One copy of the shared expression per row; compared by its shared data first.
    const QRegularExpression filter = filterRegularExpression();
    if (filter.pattern().isEmpty())
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    // A changed expression sends no source model signal, so it is noticed here by comparison.
    if (!m_built || m_builtFor != filter)
        build();
    return sourceRow >= 0 && size_t(sourceRow) < m_shown.size() && m_shown[size_t(sourceRow)];
}
