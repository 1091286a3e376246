/*
 * Shows a small bar with a slider, a pause button and a stop button that steers a quick replay
 * through signals. Play reports enter through UpdatePos() and move the slider; a left-button
 * release on the slider is caught in eventFilter(), turned into a position and sent out as a seek.
 * m_lastPos links the two: reports are accepted when they lie near it, and a seek or a stop moves
 * it so that later reports are measured from the new place.
 */
#include "VideoWndPopups.h"

#include "controls/DesignPixels.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <cstdlib>

namespace {
// The upper end of the slider's range; play reports and seek positions use the same unit.
constexpr int kReplaySpan = 300;
// A play report further than this from the last accepted one is taken as stale.
constexpr int kMaxReportStep = 5;
// Design sizes, scaled where they are used. The widget size and the sheet both take them from
// here, so that groove, handle and slider keep fitting each other.
constexpr int kSliderWidth = 200;
constexpr int kSliderHeight = 12;
constexpr int kHandleWidth = 8;
constexpr int kPageMargin = 4;

// The file name is filled in first, so that patchSkinPaths() sees the complete path.
QString buttonSheet(const char* picture)
{
    return qvSkinMgr()->patchSkinPaths(
        QStringLiteral("border-image:url(./skin/client/default/CommonUI/%1);").arg(QLatin1String(picture)));
}
} // namespace

QuickReplayPosMenu::QuickReplayPosMenu(QWidget* parent)
    : QWidget(parent)
{
    const SkinMgr* skin = qvSkinMgr();
    QvLogic::setMyFixedSize(this, 280, 40);
    // Without it a plain widget never paints its sheet's background.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QuickReplayPosMenu{background-color: %1;border: 1px solid %2;}")
                      .arg(skin->dlgBackgroundColor(), skin->dlgBorderColor()));

    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("quickReplaySlider"));
    // The seek position comes from the point of release, not from the handle, so the slider's
    // mouse events have to pass through eventFilter().
    m_slider->installEventFilter(this);
    m_slider->setRange(0, kReplaySpan);
    QvLogic::setMyFixedSize(m_slider, kSliderWidth, kSliderHeight);
    // The sheet's pixels are design pixels too, or the groove and handle stay small in a scaled slider.
    using DesignPixels::px;
    // One arg() call matches the values by position: four colours, then slider width, handle
    // width, slider height and page margin. A value inserted in the middle shifts the ones after
    // it.
    m_slider->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal {   width: %5px;   background: transparent;}"
                       "QSlider::handle:horizontal, QSlider::handle:horizontal:hover, "
                       "QSlider::handle:horizontal:pressed {   background-color: %1;   border: 1px solid %2;   "
                       "width: %6px;   height: %7px;}"
                       "QSlider::add-page:horizontal {   background: %3;   width: %6px;   margin: %8px %8px;}"
                       "QSlider::sub-page:horizontal {   background: %4;   width: %6px;   margin: %8px %8px;}")
            .arg(skin->volumeHandleLabel(), skin->volumeBorderLabel(), skin->volumeSubPageLabel(),
                 skin->volumeAddLabel(), px(kSliderWidth), px(kHandleWidth), px(kSliderHeight), px(kPageMargin)));

    m_pauseBtn = new QPushButton(this);
    m_pauseBtn->setObjectName(QStringLiteral("quickReplayPause"));
    m_stopBtn = new QPushButton(this);
    m_stopBtn->setObjectName(QStringLiteral("quickReplayStop"));
    QvLogic::setMyFixedSize(m_pauseBtn, 20, 20);
    QvLogic::setMyFixedSize(m_stopBtn, 20, 20);
    m_pauseBtn->setStyleSheet(buttonSheet("quick_replay_pause.png"));
    m_stopBtn->setStyleSheet(buttonSheet("quick_replay_stop.png"));

    auto* layout = new QHBoxLayout(this);
    QvLogic::setLayoutMarginsAndSpacing(layout, 0, 0, 0, 0, 0);
    layout->addWidget(m_slider);
    layout->addWidget(m_pauseBtn);
    layout->addWidget(m_stopBtn);

    connect(m_stopBtn, &QPushButton::clicked, this, &QuickReplayPosMenu::onCloseBtnClicked);
    connect(m_pauseBtn, &QPushButton::clicked, this, &QuickReplayPosMenu::onPauseBtnClicked);
}

// Follows the play position unless the user holds the slider or the step is too large: from 100, a
// report of 105 is accepted and 106 is dropped. After a seek from 100 to 200, late reports from
// around 100 are therefore ignored.
void QuickReplayPosMenu::UpdatePos(int pos)
{
    // In 64 bits: a report near INT_MIN or INT_MAX is a jump like any other, not an overflow.
    if (m_slider->isSliderDown() || std::abs(qint64(pos) - m_lastPos) > kMaxReportStep)
        return;
    m_lastPos = pos;
    m_slider->setValue(pos);
}

bool QuickReplayPosMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_slider && event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        // The width test keeps the division below from dividing by zero.
        if (me->button() == Qt::LeftButton && m_slider->width() > 0) {
            const int lo = m_slider->minimum();
            const int hi = m_slider->maximum();
            // The share of the width is scaled to the range in floating point, then cut to an
            // integer: x = 50 on a slider 200 wide gives 50 / 200 * 300 = 75.
            const int offset = int(me->position().x() / m_slider->width() * (hi - lo));
            // A release past either end seeks to that end, not beyond the replay.
            const int pos = qBound(lo, lo + offset, hi);
            // Without this, UpdatePos() would reject the reports that follow a long seek.
            m_lastPos = pos;
            m_slider->setValue(pos);
            // A seek ends a pause, and receivers get the resume signal before the seek signal.
            if (m_paused)
                onPauseBtnClicked();
            Q_EMIT sig_seekQuickReplay(pos);
        }
    }
    // The release still goes on to the slider, which needs it to leave its pressed state;
    // otherwise isSliderDown() would stay true and UpdatePos() would drop the reports.
    return QWidget::eventFilter(watched, event);
}

void QuickReplayPosMenu::onPauseBtnClicked()
{
    // The button shows what the next click does, so the play picture stands for the paused state.
    m_paused = !m_paused;
    m_pauseBtn->setStyleSheet(buttonSheet(m_paused ? "quick_replay_play.png" : "quick_replay_pause.png"));
    Q_EMIT sig_pauseQuickReplay(m_paused);
}

void QuickReplayPosMenu::onCloseBtnClicked()
{
    // The reset follows the signal, so it also overwrites a position reported while the signal is
    // handled. Reports of a new replay then count from 0.
    Q_EMIT sig_closeQuickReplay();
    m_slider->setValue(0);
    m_lastPos = 0;
}
