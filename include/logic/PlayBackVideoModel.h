#pragma once
#include "VideoModel.h"

#include <QSet>

// The playback pages' device list with check marks on role 256.
class QVLOGIC_EXPORT PlayBackVideoModel : public VideoModel {
    Q_OBJECT
public:
    static constexpr int CheckStateRole = 256;

    explicit PlayBackVideoModel(QObject* parent = nullptr);
    ~PlayBackVideoModel() override;

    // Brings the marks of the rows in line with the checked nodes.
    void refreshCheckedState();
    void setAllUnchecked();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QSet<const CTreeNodeInfo*> m_checked;
};

class QVLOGIC_EXPORT LocalPlayBackVideoModel : public PlayBackVideoModel {
    Q_OBJECT
public:
    explicit LocalPlayBackVideoModel(QObject* parent = nullptr);
    ~LocalPlayBackVideoModel() override;
};

QVLOGIC_EXPORT PlayBackVideoModel* qvPlayBackVideoModel();
QVLOGIC_EXPORT LocalPlayBackVideoModel* qvLocalPlayBackVideoModel();
