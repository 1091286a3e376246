/*
 * A popup with a vertical slider that shows and sets the system volume in percent. updateVolume
 * carries the system's level to the slider with signals blocked, while a user's move goes through
 * onSliderValueChanged back to the system. Both paths keep m_muted in step with whether the slider
 * stands at 0, and report mute changes through muteStateChanged.
 */
#include "VideoWndPopups.h"

#include "controls/CustomSliderStyle.h"
#include "controls/SystemVolume.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int kVolumeMax = 100;
// A scalar such as 0.29f reads back as 28.99998: truncate without losing that percent.
constexpr double kReadTolerance = 1e-3;
} // namespace

VolumeMenu::VolumeMenu(QWidget* parent)
    : QWidget(parent)
{
    QvLogic::setMyFixedSize(this, 38, 116);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_slider = new QSlider(Qt::Vertical, this);
    m_slider->setObjectName(QStringLiteral("volumeSlider"));
    m_slider->setRange(0, kVolumeMax);
    QvLogic::setMyFixedSize(m_slider, 20, 110);
    m_slider->setStyleSheet(QStringLiteral("background: transparent;"));
    // Made after the slider so that, as a child, it is deleted after the slider.
    auto* style = new CustomSliderStyle;
    style->setParent(this);
    // QWidget::setStyle takes no ownership, so the style relies on the parent set above to be
    // deleted.
    m_slider->setStyle(style);

    auto* layout = new QVBoxLayout(this);
    QvLogic::setLayoutMarginsAndSpacing(layout, 0, 0, 0, 0, 0);
    layout->addWidget(m_slider, 0, Qt::AlignHCenter | Qt::AlignVCenter);

    updateVolume();
    // If the first read failed, updateVolume returned early and the slider still stands at 0, so
    // the state is taken from the slider here.
    m_muted = m_slider->value() == 0;
    connect(m_slider, &QSlider::valueChanged, this, &VolumeMenu::onSliderValueChanged);
}

void VolumeMenu::updateVolume()
{
    const float level = getSystemVolume();
    // A failed read leaves slider and mute state as they were.
    if (level < 0.0f)
        return;
    {
        // What was just read must not be written back.
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(qBound(0, int(std::floor(double(level) + kReadTolerance)), kVolumeMax));
    }
    m_slider->update();
    const bool zero = m_slider->value() == 0;
    // Zero is announced on every update, but leaving zero only once, when m_muted was still set.
    if (zero)
        Q_EMIT muteStateChanged(true);
    else if (m_muted)
        Q_EMIT muteStateChanged(false);
    m_muted = zero;
}

int VolumeMenu::volume() { return m_slider->value(); }

// Percent from 0 to 100 for a backend level of 0 to 1, or -1 when the read fails.
float VolumeMenu::getSystemVolume()
{
    float level = 0.0f;
    if (!QvSystemVolume::current().readLevel(level))
        return -1.0f;
    return float(double(level) * 100.0);
}

// Takes percent and writes a fraction, 50 as 0.5; a value out of range is refused before reaching
// the backend.
bool VolumeMenu::setSystemVolume(int volume)
{
    if (volume < 0 || volume > kVolumeMax)
        return false;
    return QvSystemVolume::current().writeLevel(float(volume / 100.0));
}

void VolumeMenu::onSliderValueChanged(int value)
{
    setSystemVolume(value);
    m_slider->update();
    const bool zero = value == 0;
    // Signals only on crossing zero: moving 0, 1, 2 emits false once, at 1.
    if (zero != m_muted) {
        m_muted = zero;
        Q_EMIT muteStateChanged(zero);
    }
}

void VolumeMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Wipes the translucent window so the corners outside the rounded frame stay clear; the mode
    // must go back to SourceOver before the frame is drawn, or that would erase too.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen(QColor(qvSkinMgr()->dlgBorderColor()), 1.0, Qt::SolidLine);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(QColor(qvSkinMgr()->dlgBackgroundColor()));
    painter.drawRoundedRect(QRectF(rect().adjusted(1, 1, -1, -1)), 6.0, 6.0);
}
