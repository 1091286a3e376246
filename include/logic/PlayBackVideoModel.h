#pragma once
#include "NodeTreeModel.h"

#include <QSet>

// The playback page's channel tree with three-state check marks on role 256 (Qt::UserRole):
// 0 unchecked, 1 partly checked, 2 checked. Marks are kept per channel GUID, so they survive
// a refill; a parent's mark follows its channels.
class QVLOGIC_EXPORT PlayBackVideoModel : public NodeTreeModel {
    Q_OBJECT
public:
    static constexpr int CheckStateRole = Qt::UserRole;
    enum CheckState { Unchecked = 0, PartlyChecked = 1, Checked = 2 };

    explicit PlayBackVideoModel(QObject* parent = nullptr);
    ~PlayBackVideoModel() override;

    void reSetDeviceTreeNode(CTreeNodeInfo* root);
    // Recomputes every parent's mark from its channels and repaints every row.
    void refreshCheckedState();
    void setAllUnchecked();
    // The checked leaf rows (channels, or devices without channels), in tree order.
    QList<CTreeNodeInfo*> checkedNodes() const;

    // Role 256 takes 0 or 2 (1 is refused: a partial mark only follows from the children)
    // and marks the row's whole subtree; other roles rename as the base model does.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

Q_SIGNALS:
    // The set of checked leaves changed.
    void checkedChanged();

protected:
    QVariant nodeData(CTreeNodeInfo* node, int role) const override;
    void rebuilt() override;

private:
    static QString keyOf(const CTreeNodeInfo* node);
    int computeState(const Item* item);
    // A parent's mark from its children's marks as they stand.
    int childrenState(const Item* item) const;
    void markLeaves(const Item* item, bool checked);
    void collectChecked(const Item* item, QList<CTreeNodeInfo*>& out) const;

    QSet<QString> m_checked;
    QHash<const CTreeNodeInfo*, int> m_state;
};

// Local recordings: the same tree and marks, its own instance.
class QVLOGIC_EXPORT LocalPlayBackVideoModel : public PlayBackVideoModel {
    Q_OBJECT
public:
    explicit LocalPlayBackVideoModel(QObject* parent = nullptr);
    ~LocalPlayBackVideoModel() override;
};

QVLOGIC_EXPORT PlayBackVideoModel* qvPlayBackVideoModel();
QVLOGIC_EXPORT LocalPlayBackVideoModel* qvLocalPlayBackVideoModel();
