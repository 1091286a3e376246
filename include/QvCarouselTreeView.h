#pragma once
#include "qvcommonui_export.h"

#include "logic/CTreeNodeInfo.h"
#include "logic/IClientUiElement.h"

#include <QFrame>
#include <QStyledItemDelegate>

class QSortFilterProxyModel;
class QTreeView;
class TreeItemDelegateColors;

// The carousel pane: the carousel tree filtered by the side bar's search text, with a start
// button on device groups and on the two "All ... Auto-Switch" entries.
class QVCOMMONUI_EXPORT QvCarouselTreeView : public QFrame, public IClientUiElement {
    Q_OBJECT
public:
    explicit QvCarouselTreeView(QWidget* parent = nullptr);
    ~QvCarouselTreeView() override;

Q_SIGNALS:
    void clicked(const QModelIndex& index);
    void doubleClicked();
    void intercomMsgCb(int type);
    void onSetCurrentCarouselView(CTreeNodeInfo* viewNode);
    void startCarousel(CTreeNodeInfo* nodeInfo);

public Q_SLOTS:
    void setFilter(const QString& filter);

private:
    QTreeView* m_view = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
};

// Paints the carousel tree's rows and turns a press on a row's start button into startCarousel.
class QVCOMMONUI_EXPORT CarouselTreeItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CarouselTreeItemDelegate(QObject* parent = nullptr);
    ~CarouselTreeItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Compared by identity with the painted rows' nodes; never dereferenced.
    void setCurrentView(CTreeNodeInfo* node);

Q_SIGNALS:
    void startCarousel(CTreeNodeInfo* nodeInfo);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QModelIndex mapToSourceModelIndex(const QModelIndex& index) const;

    TreeItemDelegateColors* m_colors = nullptr;
    CTreeNodeInfo* m_currentView = nullptr;
};
