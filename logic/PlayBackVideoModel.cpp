#include "logic/PlayBackVideoModel.h"

PlayBackVideoModel::PlayBackVideoModel(QObject* parent)
    : VideoModel(parent)
{ }

PlayBackVideoModel::~PlayBackVideoModel() = default;

void PlayBackVideoModel::refreshCheckedState()
{
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {CheckStateRole});
}

void PlayBackVideoModel::setAllUnchecked()
{
    m_checked.clear();
    refreshCheckedState();
}

QVariant PlayBackVideoModel::data(const QModelIndex& index, int role) const
{
    if (role != CheckStateRole)
        return VideoModel::data(index, role);
    const CTreeNodeInfo* node = index.isValid() ? nodeAt(index.row()) : nullptr;
    if (!node)
        return QVariant();
    return int(m_checked.contains(node) ? Qt::Checked : Qt::Unchecked);
}

bool PlayBackVideoModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != CheckStateRole)
        return VideoModel::setData(index, value, role);
    const CTreeNodeInfo* node = index.isValid() ? nodeAt(index.row()) : nullptr;
    if (!node)
        return false;
    if (value.toInt() == Qt::Checked)
        m_checked.insert(node);
    else
        m_checked.remove(node);
    Q_EMIT dataChanged(index, index, {CheckStateRole});
    return true;
}

LocalPlayBackVideoModel::LocalPlayBackVideoModel(QObject* parent)
    : PlayBackVideoModel(parent)
{ }

LocalPlayBackVideoModel::~LocalPlayBackVideoModel() = default;

PlayBackVideoModel* qvPlayBackVideoModel()
{
    static PlayBackVideoModel model;
    return &model;
}

LocalPlayBackVideoModel* qvLocalPlayBackVideoModel()
{
    static LocalPlayBackVideoModel model;
    return &model;
}
