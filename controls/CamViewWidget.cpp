#include "CamViewWidget.h"
#include "controls/QvLogging.h"

#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <iterator>

namespace {

constexpr int ButtonSide = 24;

struct RowChoice {
    int panes;
    ZT_VIEW_LAYOUT_TYPE layout;
};

constexpr RowChoice RowChoices[CamViewWidget::ButtonCount] = {
    {1, ZT_VIEW_LAYOUT_1},   {4, ZT_VIEW_LAYOUT_4},   {9, ZT_VIEW_LAYOUT_9},
    {16, ZT_VIEW_LAYOUT_16}, {25, ZT_VIEW_LAYOUT_25},
};

// The row's pictures are named exactly so: they are not pointed at the active skin.
QString rowStyleSheet()
{
    QString sheet = QStringLiteral("QPushButton{background:transparent;border:none;}");
    for (const RowChoice& c : RowChoices) {
        const QString n = QString::number(c.panes);
        sheet += QStringLiteral("QPushButton#CamViewBtn_%1{border-image:url(./skin/client/default/LiveUI/"
                                "screen_normal_%1.png);}"
                                "QPushButton#CamViewBtn_%1:hover{border-image:url(./skin/client/default/LiveUI/"
                                "screen_active_%1.png);}"
                                "QPushButton#CamViewBtn_%1:checked{border-image:url(./skin/client/default/LiveUI/"
                                "screen_active_%1.png);}")
                     .arg(n);
    }
    return sheet;
}

} // namespace

CamViewWidget::CamViewWidget(QWidget* parent)
    : QWidget(parent)
{
    for (int i = 0; i < ButtonCount; ++i) {
        auto* btn = new QPushButton(this);
        btn->setCheckable(true);
        QvLogic::setMyFixedSize(btn, ButtonSide, ButtonSide);
        btn->setObjectName(QStringLiteral("CamViewBtn_%1").arg(RowChoices[i].panes));
        m_buttons[i] = btn;
    }
    setStyleSheet(rowStyleSheet());

    auto* layout = new QHBoxLayout(this);
    QvLogic::setLayoutMarginsAndSpacing(layout, 0, 0, 20, 0, 10);
    layout->addStretch();
    for (QPushButton* btn : m_buttons)
        layout->addWidget(btn, 0, Qt::AlignRight | Qt::AlignVCenter);

    for (QPushButton* btn : m_buttons)
        connect(btn, &QPushButton::clicked, this, &CamViewWidget::onViewLayoutClicked);

    const int stored = qvParamsMgr()->getViewLayoutType();
    for (int i = 0; i < ButtonCount; ++i)
        if (RowChoices[i].layout == stored)
            m_buttons[i]->setChecked(true);
}

CamViewWidget::~CamViewWidget() = default;

void CamViewWidget::onViewLayoutClicked()
{
    auto* btn = qobject_cast<QPushButton*>(sender());
    if (!btn)
        return;
    const int index = int(std::find(std::begin(m_buttons), std::end(m_buttons), btn) - std::begin(m_buttons));
    if (index == ButtonCount)
        return;
    for (QPushButton* other : m_buttons)
        if (other != btn)
            other->setChecked(false);
    // The chosen layout stays active, so its button stays checked even when it was
    // clicked while already checked.
    btn->setChecked(true);
    qCDebug(lcControls) << btn->objectName() << "is checked:" << btn->isChecked();
    btn->style()->unpolish(btn);
    btn->style()->polish(btn);
    btn->update();

    const ZT_VIEW_LAYOUT_TYPE layout = RowChoices[index].layout;
    qvParamsMgr()->setViewLayoutType(layout);
    Q_EMIT sig_ViewLayoutClicked(layout);
}
