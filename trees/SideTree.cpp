#include "trees/SideTree.h"

#include <QHeaderView>
#include <QTreeView>

namespace SideTree {

void setUp(QTreeView* view)
{
    view->header()->hide();
    view->setDragEnabled(false);
    view->setDragDropMode(QAbstractItemView::DragOnly); // leaves rows draggable
    view->setFocusPolicy(Qt::NoFocus);
    view->setFrameStyle(0);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setMouseTracking(true);
}

} // namespace SideTree
