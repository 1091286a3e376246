/*
 * A switch made of two checkable buttons in an exclusive group, which reports clicks through
 * indexChanged at a limited rate. A click while the timer is idle is sent at once; clicks while it
 * runs replace one another, and the last is sent when the timer ends. The checked button changes
 * with the click itself, so currentIndex can be ahead of the last signal.
 */
#include "SegmentedControl.h"

#include "logic/QvLogic.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int TextPadding = 24;
constexpr int MinSegmentWidth = 50;
constexpr int SegmentHeight = 31;

QString segmentSheet()
{
    return QStringLiteral(
        "QPushButton {  border: 1px solid #648FFB;  background: #FFFFFF;  color: #648FFB;  font-size: 13px;}"
        "QPushButton#leftBtn {  border-top-left-radius: 6px;  border-bottom-left-radius: 6px;  "
        "border-top-right-radius: 0px;  border-bottom-right-radius: 0px;  font-size: 13px;}"
        "QPushButton#rightBtn {  border-top-left-radius: 0px;  border-bottom-left-radius: 0px;  "
        "border-top-right-radius: 6px;  border-bottom-right-radius: 6px;  font-size: 13px;}"
        "QPushButton:checked {  background: #648FFB;  color: #FFFFFF;  font-size: 13px;}"
        "QPushButton:checked:disabled {  background: #E5E5E5;  color: #FFFFFF;  font-size: 13px;}"
        "QPushButton:disabled {  border: 1px solid #E5E5E5;  background: #FFFFFF;  color: #E5E5E5;  "
        "font-size: 13px;}");
}

QPushButton* makeSegment(QWidget* parent, const QString& text, const QString& name)
{
    auto* btn = new QPushButton(text, parent);
    btn->setObjectName(name);
    btn->setCheckable(true);
    return btn;
}

} // namespace

SegmentedControl::SegmentedControl(const QString& leftText, const QString& rightText, QWidget* parent)
    : QWidget(parent)
{
    // The object names are what the sheet's #leftBtn and #rightBtn rules match; they decide which
    // corners are rounded.
    m_leftBtn = makeSegment(this, leftText, QStringLiteral("leftBtn"));
    m_rightBtn = makeSegment(this, rightText, QStringLiteral("rightBtn"));
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_group->addButton(m_leftBtn, 0);
    m_group->addButton(m_rightBtn, 1);
    // Sets the starting side without a signal: setChecked does not emit clicked, which is what
    // reports an index.
    m_leftBtn->setChecked(true);

    auto* layout = new QHBoxLayout(this);
    QvLogic::setLayoutMarginsAndSpacing(layout, 0, 0, 0, 0, 0);
    layout->addWidget(m_leftBtn);
    layout->addWidget(m_rightBtn);

    const QString sheet = segmentSheet();
    m_leftBtn->setStyleSheet(sheet);
    m_rightBtn->setStyleSheet(sheet);

    const QFontMetrics fm = m_leftBtn->fontMetrics();
    // Both segments get the width the longer text needs. Texts 20 and 40 wide give 44 and 64, so
    // each is 64 and the control 128; texts 20 and 22 wide give 44 and 46, so the minimum of 50
    // applies.
    const int w
        = qMax(MinSegmentWidth,
               qMax(fm.horizontalAdvance(leftText) + TextPadding, fm.horizontalAdvance(rightText) + TextPadding));
    QvLogic::setMyFixedSize(m_leftBtn, w, SegmentHeight);
    QvLogic::setMyFixedSize(m_rightBtn, w, SegmentHeight);
    QvLogic::setMyFixedWidth(this, 2 * w);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &SegmentedControl::onTimeout);
    connect(m_leftBtn, &QPushButton::clicked, this, [this] { onSegmentClicked(0); });
    connect(m_rightBtn, &QPushButton::clicked, this, [this] { onSegmentClicked(1); });
}

SegmentedControl::~SegmentedControl() = default;

int SegmentedControl::currentIndex() { return m_leftBtn->isChecked() ? 0 : 1; }

// Right, left, right in quick succession sends 1 at once, keeps 0, replaces it with 1 and sends 1
// again at the end, so a receiver must cope with the same index twice running.
void SegmentedControl::onSegmentClicked(int index)
{
    if (!m_timer->isActive()) {
        m_pendingIndex = -1;
        Q_EMIT indexChanged(index);
    } else {
        m_pendingIndex = index;
    }
    // Every click restarts the wait, so a kept index goes out m_interval after the last click, not
    // after the first.
    m_timer->start(m_interval);
}

void SegmentedControl::onTimeout()
{
    // No click followed the one that was sent at once.
    if (m_pendingIndex == -1)
        return;
    const int index = m_pendingIndex;
    // Cleared before the signal: a slot that runs an event loop can let new clicks in, and
    // clearing afterwards could drop the one kept meanwhile.
    m_pendingIndex = -1;
    Q_EMIT indexChanged(index);
}
