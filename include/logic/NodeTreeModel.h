#pragma once
#include "CTreeNodeInfo.h"
#include "QvLogicGlobal.h"

#include <QAbstractItemModel>
#include <QHash>
#include <memory>
#include <vector>

// Item model over the children of a CTreeNodeInfo root (the root itself is not a row). Each
// index's internal pointer is its node. The model keeps its own snapshot of the tree, holding
// the nodes it shows, so a node removed from the tree stays valid until the next reset.
class QVLOGIC_EXPORT NodeTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit NodeTreeModel(QObject* parent = nullptr);
    ~NodeTreeModel() override;

    // Refills from root's subtree; a null root empties the model.
    void resetRoot(CTreeNodeInfo* root);
    CTreeNodeInfo* rootNode() const { return m_root; }

    CTreeNodeInfo* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOfNode(const CTreeNodeInfo* node, int column = 0) const;
    // The first row, in tree order, whose node GUID is guid; invalid when none or guid is empty.
    QModelIndex findByGUID(const QString& guid) const;
    // Removes the row and its node from the client's trees; false for an invalid index.
    bool removeNodeAt(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    struct Item {
        std::shared_ptr<CTreeNodeInfo> node;
        Item* parent = nullptr;
        int row = 0;
        std::vector<Item*> children;
    };

    // Which nodes become rows; a refused node's subtree is left out.
    virtual bool acceptsNode(const CTreeNodeInfo* node) const;
    // Children of a row: by default the node's own; a flat model lifts them up.
    virtual void collectChildren(const CTreeNodeInfo* node, std::vector<std::shared_ptr<CTreeNodeInfo>>& out) const;
    virtual QVariant nodeData(CTreeNodeInfo* node, int role) const;
    virtual int rowHeight(const CTreeNodeInfo* node) const;
    // Called when a reset has rebuilt the rows, before views hear of it.
    virtual void rebuilt();
    // Called after a rename through setData.
    virtual void nodeRenamed(CTreeNodeInfo* node);

    const Item* itemOf(const CTreeNodeInfo* node) const { return m_items.value(node); }
    const Item* rootItem() const { return &m_top; }
    // Emits dataChanged for every row below parent (parent excluded), branch by branch.
    void emitSubtreeChanged(const Item* parent, const QList<int>& roles);

private:
    void addChildren(Item* item, const std::vector<std::shared_ptr<CTreeNodeInfo>>& kids);
    QModelIndex indexOfItem(const Item* item, int column) const;

    CTreeNodeInfo* m_root = nullptr;
    Item m_top;
    std::vector<std::unique_ptr<Item>> m_storage;
    QHash<const CTreeNodeInfo*, Item*> m_items;
};
