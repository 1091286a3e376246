#pragma once
#include "QvLogicGlobal.h"

#include <QAbstractItemModel>
#include <QHash>
#include <memory>
#include <vector>

class CTreeNodeInfo;

// The live device list: the groups, devices and channels below a tree root, one row each in
// tree order (the device pane shows it as a list). Each index's internal pointer is its node;
// the model keeps the nodes alive until the next reload.
class QVLOGIC_EXPORT VideoModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit VideoModel(QObject* parent = nullptr);
    ~VideoModel() override;

    // Reloads the rows from root's subtree; a null root empties the list.
    void reSetDeviceTreeNode(CTreeNodeInfo* root);
    CTreeNodeInfo* rootNode() const { return m_root; }
    // The row of the node whose GetNodeGuid() is guid; invalid when there is none.
    QModelIndex findByGUID(const QString& guid, bool recursive) const;
    CTreeNodeInfo* nodeAt(int row) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Renames the node; an empty or blank name is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // The live tree changed (states, names); views repaint.
    void sig_update();
    // The client shows its device menu for ParamsMgr::currentDeviceGuid().
    void sig_popDeviceMenu();

private:
    void collect(CTreeNodeInfo* node);

    CTreeNodeInfo* m_root = nullptr;
    std::vector<std::shared_ptr<CTreeNodeInfo>> m_rows;
    QHash<QString, int> m_rowOfGuid;
};

QVLOGIC_EXPORT VideoModel* qvVideoModel();
