/*
 * Shows either a list of cruise routes or the editor for one route, and turns clicks in the list's
 * button columns into signals to start, load or clear a route. List rows count from 0, while the
 * cruise numbers in the signals count from 1. Fresh camera data arrives through the refresh
 * signals, which the constructor hands on to the list and the editor, and editCompleted brings the
 * list back to the front.
 */
#include "ptz/VPtzCruiseMgr.h"

#include "ptz/VPtzCruiseEdit.h"
#include "ptz/VPtzDialogs.h"
#include "ptz/VPtzTable.h"
#include "ptz/VPtzWidgets.h"

#include <QStackedLayout>

VPtzCruiseMgr::VPtzCruiseMgr(QWidget* const& parent, VPtzSlider*& slider)
    : QWidget(parent)
{
    m_stack = createStackedLayout();
    if (!m_stack)
        return;
    setLayout(m_stack);

    m_list = new VPtzCruiseList(this);
    m_list->setObjectName(QStringLiteral("cruiseList"));
    connect(m_list, &VPtzCruiseList::clickTableBtn, this, &VPtzCruiseMgr::clickTableBtn);
    connect(this, &VPtzCruiseMgr::refreshCruiseList, m_list, &VPtzCruiseList::refreshCruiseList);
    // Counts each refresh, even one with the same names, so that the delete case in clickTableBtn
    // can notice it.
    connect(this, &VPtzCruiseMgr::refreshCruiseList, this, [this] { ++m_listRefreshes; });
    connect(m_list, &VPtzCruiseList::stopCruise, this, &VPtzCruiseMgr::stopCruise);
    connect(m_list, &VPtzCruiseList::renameCruise, this, &VPtzCruiseMgr::renameCruise);
    m_stack->addWidget(m_list);

    m_edit = new VPtzCruiseEdit(this, slider);
    m_edit->setObjectName(QStringLiteral("cruiseEdit"));
    connect(this, &VPtzCruiseMgr::refreshCruiseContent, m_edit, &VPtzCruiseEdit::refreshCruiseContent);
    connect(this, &VPtzCruiseMgr::refreshPresetList, m_edit, &VPtzCruiseEdit::refreshPresetList);
    connect(m_edit, &VPtzCruiseEdit::editCompleted, this, &VPtzCruiseMgr::editCompleted);
    connect(m_edit, &VPtzCruiseEdit::saveCruise, this, &VPtzCruiseMgr::saveCruise);
    m_stack->addWidget(m_edit);
    m_stack->setCurrentIndex(0);
}

void VPtzCruiseMgr::clickTableBtn(int row, int col)
{
    switch (col) {
    case 0:
        Q_EMIT startCruise(row + 1);
        break;
    case 1:
        if (!m_stack || !m_edit || !m_list)
            return;
        // The request for the points goes last, because the controller answers it within the emit;
        // by then the editor is in front and carries the right name.
        m_stack->setCurrentIndex(1);
        m_edit->scrollToTop();
        m_edit->setCruiseName(m_list->cruiseName(row));
        Q_EMIT loadCruiseContent(row + 1);
        break;
    case 2: {
        const quint64 listBefore = m_listRefreshes;
        if (!confirmPtzDelete())
            break;
        // A list refreshed while the question was open may hold another camera's routes.
        if (m_listRefreshes != listBefore || !m_list || row < 0 || row >= m_list->cruiseCount())
            break;
        Q_EMIT clearCruise(row + 1);
        break;
    }
    default:
        break;
    }
}

void VPtzCruiseMgr::editCompleted()
{
    if (m_stack)
        m_stack->setCurrentIndex(0);
}
