/*
 * A dark tip panel that stacks an optional icon, a wrapping text and an optional button. setText
 * fills the three and hides the icon or button it gets nothing for. resizeEvent then fits the text
 * to the panel's width by choosing between two font sizes, with a tooltip when the larger one is
 * too wide.
 */
#include "VideoWndTip.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

constexpr int IconSide = 48;
constexpr int TextMargin = 40;
constexpr int ButtonGap = 16;
constexpr int LargePixelSize = 15;
constexpr int SmallPixelSize = 13;

// resizeEvent compares this string with the label's current sheet, so the same size must always
// give the same text.
QString textSheet(int pixelSize) { return QStringLiteral("color:#FFFFFF; font-size:%1px;").arg(pixelSize); }

} // namespace

VideoWndTip::VideoWndTip(QWidget* parent)
    : QWidget(parent)
{
    // Needed for a QWidget subclass to paint the background set in its style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("background:rgba(0,0,0,0.85); border-radius:8px;"));

    m_iconLabel = new QLabel(this);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_iconLabel->hide();
    m_textLabel = new QLabel(this);
    m_textLabel->setStyleSheet(textSheet(LargePixelSize));
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setWordWrap(true);
    m_button = new QPushButton(this);
    m_button->setStyleSheet(
        QStringLiteral("QPushButton{background:#648FFB;color:#fff;border-radius:6px;padding:6px 24px;}"));
    m_button->hide();
    connect(m_button, &QPushButton::clicked, this, &VideoWndTip::startPlayClicked);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
    layout->addWidget(m_textLabel, 0, Qt::AlignHCenter);
    layout->addSpacing(ButtonGap);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
}

VideoWndTip::~VideoWndTip() = default;

void VideoWndTip::setText(const QString& text, const QPixmap& icon, const QString& buttonText)
{
    m_textLabel->setText(text);
    if (!icon.isNull()) {
        // Expanding makes the shorter side 48 and lets the longer exceed it: a 200x100 icon
        // becomes 96x48.
        m_iconLabel->setPixmap(
            icon.scaled(IconSide, IconSide, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        m_iconLabel->show();
    } else {
        m_iconLabel->hide();
    }
    if (buttonText.isEmpty()) {
        m_button->hide();
    } else {
        m_button->setText(buttonText);
        m_button->show();
    }
}

// Measures the text as a single line in the label's current font, although the label wraps: true
// means it fits without wrapping.
bool VideoWndTip::isTextFullyVisible()
{
    const QString text = m_textLabel->text();
    return m_textLabel->fontMetrics().elidedText(text, Qt::ElideRight, m_textLabel->width()) == text;
}

void VideoWndTip::resizeEvent(QResizeEvent* event)
{
    // Done first, because the measuring below uses the label's new width: a panel 400 wide leaves
    // 360 for the text.
    m_textLabel->setFixedWidth(width() - TextMargin);
    // Always measured at the large size: measuring in the label's current font would pick
    // 15 px for a text that fits only at 13 px, then 13 px again on the next resize.
    QFont measure = m_textLabel->font();
    measure.setPixelSize(LargePixelSize);
    const QString text = m_textLabel->text();
    const bool fits = QFontMetrics(measure).elidedText(text, Qt::ElideRight, m_textLabel->width()) == text;
    m_textLabel->setToolTip(fits ? QString() : text);
    const QString sheet = textSheet(fits ? LargePixelSize : SmallPixelSize);
    // Setting a style sheet restyles the label and can cause a new layout, so it is done only when
    // the size really changes.
    if (m_textLabel->styleSheet() != sheet)
        m_textLabel->setStyleSheet(sheet);
    update();
    QWidget::resizeEvent(event);
}
