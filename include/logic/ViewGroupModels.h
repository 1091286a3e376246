#pragma once
#include "NodeTreeModel.h"
#include "ViewLayout.h"

// The saved views as a tree: view groups (7) with their views (8).
class QVLOGIC_EXPORT ViewGroupViewModel : public NodeTreeModel {
    Q_OBJECT
public:
    explicit ViewGroupViewModel(QObject* parent = nullptr);
    ~ViewGroupViewModel() override;

    void reSetViewGroupTreeNode(CTreeNodeInfo* root);
    // Deletes the view at index from the client's views; anything but a view row is refused (false).
    bool del(const QModelIndex& index);
    // Stores the layout of the view at index; anything but a view row is refused (false).
    bool setViewLayoutType(ZT_VIEW_LAYOUT_TYPE layoutType, ZT_VIEW_LAYOUT_TYPE_PROPERTY layoutTypeProperty,
                           const QModelIndex& index);
    // The stored layout of a view, -1 when none was stored.
    static int viewLayoutType(const QString& viewGuid);
    static int viewLayoutTypeProperty(const QString& viewGuid);

protected:
    bool acceptsNode(const CTreeNodeInfo* node) const override;
    void nodeRenamed(CTreeNodeInfo* node) override;
};

// The saved views as a flat list, filtered by the model itself.
class QVLOGIC_EXPORT ViewGroupListModel : public NodeTreeModel {
    Q_OBJECT
public:
    explicit ViewGroupListModel(QObject* parent = nullptr);
    ~ViewGroupListModel() override;

    // withGroups: the groups stay rows above their views; false lists the views alone.
    void reSetViewGroupTreeNode(CTreeNodeInfo* root, bool withGroups);
    // Keeps the rows whose name holds filter (literally, any letter case); empty shows all.
    void setFilter(const QString& filter);
    QString filter() const { return m_filter; }
    // The first row below parent whose GUID is guid; invalid when none.
    QModelIndex findByGUID(const QString& guid, const QModelIndex& parent) const;
    using NodeTreeModel::findByGUID;

Q_SIGNALS:
    // The client's views were saved (renamed, deleted, edited).
    void dataSaved();

protected:
    bool acceptsNode(const CTreeNodeInfo* node) const override;
    void collectChildren(const CTreeNodeInfo* node, std::vector<std::shared_ptr<CTreeNodeInfo>>& out) const override;
    void nodeRenamed(CTreeNodeInfo* node) override;

private:
    bool m_withGroups = false;
    QString m_filter;
};

QVLOGIC_EXPORT ViewGroupListModel* qvViewGroupListModel();
