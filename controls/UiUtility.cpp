/*
 * Shared widget helpers: a lookup of the main window, a loading page with a movie and an optional
 * percentage, painters for table rows and text, and a button factory. LoadingPage builds its
 * labels once in the constructor; its show and hide events then switch labels and movie together.
 * The table painters draw with the caller's painter and leave the pen, and for text the font, set
 * on it. StylePainter opens its own painter on the widget, so it belongs in a paint event.
 */
#include "UiUtility.h"
#include "controls/MarginlessLayout.h"
#include "controls/QvLogging.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOption>
#include <QTextOption>
#include <QVBoxLayout>

// Returns null when no top-level widget has either name, and the next call then searches again.
// The loop does not stop at a match, so with several matches the last one in the list is kept.
QWidget* MainWnd::GetMainWnd()
{
    // Guarded, so a destroyed main window is searched for again instead of returned.
    static QPointer<QWidget> cache;
    if (cache)
        return cache;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* w : widgets) {
        qCDebug(lcControls).noquote() << "object: " + w->objectName();
        if (w->objectName() == QLatin1String("mainFrameUI") || w->objectName() == QLatin1String("mainWindowMacOS"))
            cache = w;
    }
    return cache;
}

LoadingPage::LoadingPage(QWidget* const& parent, bool showPercent)
    : QWidget(parent)
    , m_showPercent(showPercent)
    , m_movie(qvSkinMgr()->getMovie(QStringLiteral("CommonUI"), QStringLiteral("loading.gif")))
{
    m_movieLabel = new QLabel;
    m_movieLabel->setObjectName(QStringLiteral("loadingMovie"));
    m_movieLabel->setMovie(m_movie.data());
    m_movieLabel->hide();

    QVBoxLayout* layout = createVBoxLayout();
    setLayout(layout);
    // The label was made without a parent; adding it to a layout already installed on this page
    // makes it a child of the page.
    layout->addWidget(m_movieLabel, 0, Qt::AlignCenter);

    // The percentage label exists only in this case, so each later use of it must check
    // m_showPercent first.
    if (m_showPercent) {
        m_percentLabel = new QLabel(this);
        m_percentLabel->setObjectName(QStringLiteral("loadingPercent"));
        m_percentLabel->setStyleSheet(
            QStringLiteral("QLabel{font-weight: 500; font-size: 18px;color: %1; font-style: normal; } ")
                .arg(qvSkinMgr()->oneLevelTextColor()));
        m_percentLabel->hide();
        layout->addWidget(m_percentLabel, 0, Qt::AlignTop | Qt::AlignHCenter);
        layout->setSpacing(QvLogic::scaled(10));
        layout->addStretch(0);
    }
}

LoadingPage::~LoadingPage()
{
    // The label goes with the children after the movie; make it let go first.
    m_movieLabel->setMovie(nullptr);
}

// The number is shown as given, with no clamping: 42 becomes "42%". Without the percentage label
// the call does nothing.
void LoadingPage::setValue(int value)
{
    if (m_showPercent)
        m_percentLabel->setText(QString::number(value) + QStringLiteral("%"));
}

// The movie runs only while the page is shown; hideEvent stops it, so a hidden page decodes no
// frames.
void LoadingPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_movieLabel->show();
    m_movie->start();
    if (m_showPercent)
        m_percentLabel->show();
}

void LoadingPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_movieLabel->hide();
    m_movie->stop();
    if (m_showPercent)
        m_percentLabel->hide();
}

void LoadingPage::paintEvent(QPaintEvent*) { StylePainter::PaintEvent(this); }

// A QWidget subclass with its own paintEvent gets its style sheet background and border only if
// PE_Widget is drawn like this.
void StylePainter::PaintEvent(QWidget* const& widget)
{
    if (!widget)
        return;
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

namespace {
struct TableBkColors {
    QColor row;
    QColor alternate;
    QPen line;
};

const TableBkColors& tableBkColors()
{
    // Filled on the first call; later calls reuse these colours without asking the skin manager
    // again.
    static const TableBkColors colors {QColor(qvSkinMgr()->themeColor()), QColor(qvSkinMgr()->themeColor()),
                                       QPen(QColor(qvSkinMgr()->ptzListLineColor()))};
    return colors;
}
} // namespace

void TableBkPainter::PaintBk(QPainter* const& painter, const QRect& rect, const bool& alternate)
{
    if (!painter)
        return;
    const TableBkColors& c = tableBkColors();
    painter->fillRect(rect, alternate ? c.alternate : c.row);
    painter->setPen(c.line);
    // QRect's bottom is top + height - 1, so the line lies inside the row: a row at y 0 with
    // height 30 gets it at y 29, over the fill.
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
}

void TableTxtPainter::PaintText(QPainter* const& painter, const QRect& rect, const QString& text, const QPen& pen,
                                const QFlags<Qt::AlignmentFlag>& alignment, const int& pixelSize)
{
    if (!painter)
        return;
    painter->setPen(pen);
    QFont font(qvSkinMgr()->fontFamily());
    font.setPixelSize(pixelSize);
    painter->setFont(font);
    // The font has to be on the painter before this, since the metrics used for eliding are those
    // of its current font.
    const QString elided = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::NoWrap);
    painter->drawText(QRectF(rect), elided, option);
}

QPushButton* BtnMaker::Make(const QString& text, QWidget* const& parent, const QString& normal, const QString& hover,
                            const QString& pressed, const int& radius)
{
    auto* btn = new QPushButton(text, parent);
    // Each arg() fills the lowest marker left, everywhere it occurs, so the order is radius,
    // normal, hover, pressed, text colour. The pressed rule stands last because a pressed button
    // is usually hovered too, and the later of two equally specific rules wins.
    btn->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:%1px; background:%2;color:%5;}"
                                      "QPushButton:hover{border:none;border-radius:%1px; background:%3;color:%5;}"
                                      "QPushButton:pressed{border:none;border-radius:%1px; background:%4;color:%5;}")
                           .arg(QString::number(radius))
                           .arg(normal)
                           .arg(hover)
                           .arg(pressed)
                           .arg(qvSkinMgr()->ptzListTextColor()));
    btn->setCursor(Qt::PointingHandCursor);
    return btn;
}

QVBoxLayout* createVBoxLayout() { return createMarginlessLayout<QVBoxLayout>(); }
