#pragma once
#include "NodeTreeModel.h"

// The carousel tree: device groups with their channels, saved views and the two
// "All ... Auto-Switch" carousel entries.
class QVLOGIC_EXPORT CarouseModel : public NodeTreeModel {
    Q_OBJECT
public:
    explicit CarouseModel(QObject* parent = nullptr);
    ~CarouseModel() override;

    void reSetDeviceTreeNode(CTreeNodeInfo* root);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

protected:
    int rowHeight(const CTreeNodeInfo* node) const override;
};

QVLOGIC_EXPORT CarouseModel* qvCarouseModel();
