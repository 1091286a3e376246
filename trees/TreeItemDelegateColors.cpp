/*
 * Sets up the hidden widget that holds the tree delegates' text colours, and ties its lifetime to
 * the delegate's parent widget or to the delegate itself.
 */
#include "trees/TreeItemDelegateColors.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

TreeItemDelegateColors::TreeItemDelegateColors(QWidget* parent)
    : QWidget(parent)
    , m_textColor(QColor(qvSkinMgr()->secondLevelTextColor()))
    , m_selectTextColor(QColor(qvSkinMgr()->secondLevelTextColor()))
{
    setStyleSheet(QStringLiteral("QWidget{font-size: 13px; font-weight: 400; line-height: 22px; border-radius: 6px;}"));
}

TreeItemDelegateColors* TreeItemDelegateColors::createFor(QObject* delegate)
{
    auto* parentWidget = delegate ? qobject_cast<QWidget*>(delegate->parent()) : nullptr;
    auto* colors = new TreeItemDelegateColors(parentWidget);
    // The holder is also the connection's context: if it is deleted first, the connection goes
    // with it and the lambda can't delete it twice.
    if (!parentWidget && delegate) {
        // No widget to own it: it goes with the delegate instead of leaking.
        QObject::connect(delegate, &QObject::destroyed, colors, [colors] { delete colors; });
    }
    colors->setObjectName(QStringLiteral("treeItemDelegateColors"));
    colors->setGeometry(0, 0, 0, 0);
    colors->hide();
    return colors;
}
