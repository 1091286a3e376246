/*
 * Builds a three-column time picker and keeps its header text in step with the chosen hour, minute
 * and second. The constructor makes the header first, then one scrollable column of cells per part
 * of the time. A cell's signal goes straight to the setter for its column, which stores the text
 * and rebuilds the header, and timeText() reads the result back from that label. Scrolling a
 * column doesn't change the time. A separate free function works out where a popup opens.
 */
#include "timeline/Slideselector.h"
#include "controls/QvLogging.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Unscaled sizes: geometry passes through QvLogic::scaled() where it is applied, so scaling a
// value here as well would count twice.
constexpr int kColumnWidth = 48;
constexpr int kHeaderHeight = 40;
constexpr int kColumnHeight = 250;
constexpr int kCellHeight = 28;
constexpr int kPickerWidth = 3 * kColumnWidth;
} // namespace

Slideselector::Slideselector(QWidget* parent)
    : QWidget(parent)
{
    SkinMgr* skin = qvSkinMgr();
    setStyleSheet(QStringLiteral("QLabel{ border: none; font-size: 14px; width: 48px;height: 28px;background:%1;color: "
                                 "%2; line-height: 20px; text-align: center;font-style: "
                                 "normal;}QLabel:hover{background-color: %3;border:none;color:%2;}")
                      .arg(skin->dlgBackgroundColor(), skin->oneLevelTextColor(), skin->listHover()));
    // Set before the first refreshHeader(), so the header starts as "00:00:00" rather than "::".
    m_hour = m_minute = m_second = QStringLiteral("00");

    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("time_header"));
    m_header->setGeometry(0, 0, QvLogic::scaled(kPickerWidth), QvLogic::scaled(kHeaderHeight));
    m_header->setStyleSheet(QStringLiteral("QLabel{background: %1; color: %2;font-weight: 450;font-size: 14px;}")
                                .arg(skin->dlgBackgroundColor(), skin->oneLevelTextColor()));
    m_header->setAlignment(Qt::AlignCenter);
    refreshHeader();

    const QString border = skin->dlgBorderColor();
    // Columns sit edge to edge below the header, at unscaled x = 0, 48 and 96, which together fill
    // the 144 of kPickerWidth.
    m_hourArea = addColumn(QRect(0, kHeaderHeight, kColumnWidth, kColumnHeight),
                           QStringLiteral("QScrollArea{width: 48px;height: 218px;border: 1px solid %1;}").arg(border),
                           false, 24, &m_hourCells, &Slideselector::setHourTimeSlots);
    m_minuteArea = addColumn(QRect(kColumnWidth, kHeaderHeight, kColumnWidth, kColumnHeight),
                             QStringLiteral("QScrollArea{width: 48px;border: 1px solid %1;}").arg(border), true, 60,
                             &m_minuteCells, &Slideselector::setMinutesTimeSlots);
    m_secondArea = addColumn(QRect(2 * kColumnWidth, kHeaderHeight, kColumnWidth, kColumnHeight),
                             QStringLiteral("QScrollArea{width: 48px;border: 1px solid %1;}").arg(border), true, 60,
                             &m_secondCells, &Slideselector::setSecondsTimeSlots);
    m_hourArea->setObjectName(QStringLiteral("hour_column"));
    m_minuteArea->setObjectName(QStringLiteral("minute_column"));
    m_secondArea->setObjectName(QStringLiteral("second_column"));
    connect(m_hourArea->verticalScrollBar(), &QScrollBar::valueChanged, this, &Slideselector::setChangedScrollBarData);
}

Slideselector::~Slideselector()
{
    // Deleting a cell also removes it from its parent widget, so the child cleanup in ~QWidget,
    // which runs after this body, doesn't delete it again.
    qDeleteAll(m_hourCells);
    qDeleteAll(m_minuteCells);
    qDeleteAll(m_secondCells);
}

// Fills `cells` with `count` cells numbered from 0 and connects each to `slot`, the only thing
// that tells the columns' signals apart.
QScrollArea* Slideselector::addColumn(const QRect& geometry, const QString& style, bool resizable, int count,
                                      QList<TtimeScreenWidget*>* cells, void (Slideselector::*slot)(QString))
{
    auto* area = new QScrollArea(this);
    area->setGeometry(QvLogic::scaled(geometry.x()), QvLogic::scaled(geometry.y()), QvLogic::scaled(geometry.width()),
                      QvLogic::scaled(geometry.height()));
    area->setStyleSheet(style);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(resizable);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    QvLogic::setLayoutMarginsAndSpacing(layout, 0, 4, 0, 4, 3);
    for (int i = 0; i < count; ++i) {
        // Pads to two digits, so 7 becomes "07" and the hour column ends at "23". The parent given
        // here is temporary: addWidget() below moves the cell under `content`.
        auto* cell = new TtimeScreenWidget(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), this);
        QvLogic::setMyFixedSize(cell, kColumnWidth, kCellHeight);
        cells->append(cell);
        layout->addWidget(cell);
        connect(cell, &TtimeScreenWidget::rollHourTimeSignal, this, slot);
    }
    // Done after the cells are in the layout: with `resizable` false the area sizes `content` from
    // its size hint at this point, and later growth would not be followed. The area also takes
    // ownership of `content`.
    area->setWidget(content);
    return area;
}

QString Slideselector::timeText() const { return m_header->text(); }

void Slideselector::refreshHeader()
{
    m_header->setText(m_hour + QLatin1Char(':') + m_minute + QLatin1Char(':') + m_second);
}

// The text goes into the header unchanged, so callers must pass two digits to keep the "HH:MM:SS"
// form.
void Slideselector::setHourTimeSlots(QString time)
{
    m_hour = time;
    refreshHeader();
}

void Slideselector::setMinutesTimeSlots(QString time)
{
    m_minute = time;
    refreshHeader();
}

void Slideselector::setSecondsTimeSlots(QString time)
{
    m_second = time;
    refreshHeader();
}

// Only logs the hour column's scroll position; the chosen hour stays as it was.
void Slideselector::setChangedScrollBarData(int value)
{
    qCDebug(lcTimeline).noquote() << QStringLiteral("value: %1").arg(value);
}

QPoint dateTimePopupPos(const QPoint& buttonCentre, const QSize& popupSize, const QRect& primaryScreen)
{
    QPoint pos = buttonCentre;
    // On a screen from y = 0 with height 1080, a popup 290 high at y = 900 would end at 1190, so
    // it moves up to 610. At y = 790 it ends exactly at 1080 and stays.
    if (pos.y() + popupSize.height() > primaryScreen.y() + primaryScreen.height())
        pos.ry() -= popupSize.height();
    return pos;
}
