#include "QvViewTreeView.h"

#include "logic/ClientData.h"
#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"
#include "logic/ViewGroupModels.h"
#include "trees/TreeRowPaint.h"

QvViewListView::QvViewListView(QWidget* parent)
    : QListView(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(0);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QAbstractItemDelegate* old = itemDelegate();
    setItemDelegate(new ListItemDelegate(this));
    if (old && old->parent() == this)
        delete old;

    m_model = new ViewGroupListModel; // deleted with the view
    if (ClientData* data = qvClientData())
        m_model->reSetViewGroupTreeNode(data->GetViewGroupTree(), false);
    setModel(m_model);
    setCurrentIndex(m_model->index(0, 0));
    connect(this, SIGNAL(clicked(QModelIndex)), this, SLOT(onClicked(QModelIndex)));
    connect(qvViewGroupListModel(), SIGNAL(dataSaved()), this, SLOT(onQvViewListModelDataSaved()));
}

QvViewListView::~QvViewListView()
{
    setModel(nullptr);
    delete m_model;
}

void QvViewListView::setFilter(QString filter) { m_model->setFilter(filter); }

void QvViewListView::onQvViewListModelDataSaved()
{
    if (ClientData* data = qvClientData())
        m_model->reSetViewGroupTreeNode(data->GetViewGroupTree(), false);
}

void QvViewListView::onClicked(QModelIndex index)
{
    CTreeNodeInfo* node = index.model() == m_model ? TreeRowPaint::nodeOf(index) : nullptr;
    if (!node)
        return;
    QV::_NOTIFY_PARAM param;
    param.code = QV::NOTIFY_VIEW_CHOSEN;
    param.param = node;
    notify(&param);
}

void QvViewListView::restore()
{
    const QModelIndex index = m_model->findByGUID(qvParamsMgr()->lastViewNodeGUID(), QModelIndex());
    if (!index.isValid())
        return;
    onClicked(index);
    setCurrentIndex(index);
}
