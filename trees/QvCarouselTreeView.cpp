/*
 * Shows the carousel model in a side tree behind a name filter. The pane passes the current view
 * on to the delegate and the delegate's start request out to its own listeners.
 */
#include "QvCarouselTreeView.h"

#include "logic/CarouseModel.h"
#include "trees/SideTree.h"

#include <QGridLayout>
#include <QSortFilterProxyModel>
#include <QTreeView>

QvCarouselTreeView::QvCarouselTreeView(QWidget* parent)
    : QFrame(parent)
{
    m_view = new QTreeView;
    SideTree::setUp(m_view);

    auto* delegate = new CarouselTreeItemDelegate(this);
    // setItemDelegate() neither owns nor frees a delegate, so the replaced one is deleted here if
    // the view is its parent.
    QAbstractItemDelegate* old = m_view->itemDelegate();
    m_view->setItemDelegate(delegate);
    if (old && old->parent() == m_view)
        delete old;
    connect(this, &QvCarouselTreeView::onSetCurrentCarouselView, delegate, &CarouselTreeItemDelegate::setCurrentView);
    connect(delegate, &CarouselTreeItemDelegate::startCarousel, this, &QvCarouselTreeView::startCarousel);

    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Keeps the parents of a matching row, which would otherwise hide it along with themselves.
    m_proxy->setRecursiveFilteringEnabled(true);
    m_proxy->setSourceModel(qvCarouseModel());
    m_view->setModel(m_proxy);

    auto* layout = new QGridLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 0, 0);
    setLayout(layout);
}

QvCarouselTreeView::~QvCarouselTreeView() = default;

void QvCarouselTreeView::setFilter(const QString& filter)
{
    // Literal text: "?", "*" or "[" in a name match only themselves.
    m_proxy->setFilterFixedString(filter);
    // Rows that come back under a new filter may be collapsed.
    m_view->expandAll();
}
