/*
 * Pairs a read-only line edit with a popup for picking a date and time. A click on the edit's
 * button builds the popup if there is none yet, places it by the button and shows it. OK joins the
 * calendar's date and the slider's time into one string and emits it; the edit's slot then shows
 * that string, passes it on with the stored row and closes the popup. A start and end time can
 * also be written into the field, without sig_SetDateTime being emitted.
 */
#include "DateTimePickerLineEdit.h"
#include "controls/QvLogging.h"

#include "CalendarWidget.h"
#include "timeline/Slideselector.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>

namespace {
// Before scaling, calendar and time picker take 300 + 144 = 444 of the 452 width, and the 40 left
// under their 300 height hold the OK button, which is placed by hand at y = 300.
constexpr int kPopupWidth = 452;
constexpr int kPopupHeight = 340;
constexpr int kCalendarSize = 300;
constexpr int kPickerWidth = 144;
} // namespace

DateTimeSelectWidget::DateTimeSelectWidget(QWidget* parent)
    : QWidget(parent)
{
    SkinMgr* skin = qvSkinMgr();
    setStyleSheet(QStringLiteral("background-color: %1;").arg(skin->dlgBackgroundColor()));
    QvLogic::setMyFixedSize(this, kPopupWidth, kPopupHeight);
    // Qt::Popup makes this a window of its own despite its parent, so move() takes global
    // coordinates and a click outside closes it.
    setWindowFlags(Qt::Popup);

    const QDate today = QDate::currentDate();
    m_calendar = new CalendarWidget(this, today.year(), today.month());
    QvLogic::setMyFixedSize(m_calendar, kCalendarSize, kCalendarSize);
    m_slideSelector = new Slideselector(this);
    QvLogic::setMyFixedSize(m_slideSelector, kPickerWidth, kCalendarSize);

    auto* layout = new QHBoxLayout(this);
    QvLogic::setLayoutMarginsAndSpacing(layout, 0, 0, 0, 0, 0);
    layout->addWidget(m_calendar, 0, Qt::AlignTop);
    layout->addWidget(m_slideSelector, 0, Qt::AlignTop);

    m_okBtn = new QPushButton(tr("OK"), this);
    m_okBtn->setObjectName(QStringLiteral("date_time_ok"));
    m_okBtn->setGeometry(QvLogic::scaled(302), QvLogic::scaled(300), QvLogic::scaled(90), QvLogic::scaled(30));
    m_okBtn->setStyleSheet(
        QStringLiteral("border-radius: 14px; border: 1px solid #666666;font-weight: 400;font-size: 14px;color: %1;")
            .arg(skin->oneLevelTextColor()));
    connect(m_okBtn, &QPushButton::clicked, this, &DateTimeSelectWidget::getDateTime);
}

DateTimeSelectWidget::~DateTimeSelectWidget() = default;

void DateTimeSelectWidget::getDateTime()
{
    const QString value
        = m_calendar->currentDate().toString(QStringLiteral("yyyy-MM-dd ")) + m_slideSelector->timeText();
    qCDebug(lcTimeline).noquote() << QStringLiteral("time： ") + value;
    Q_EMIT sig_dateTime(value);
    hide();
}

DateTimePickerLineEdit::DateTimePickerLineEdit(QWidget* parent, bool transparent)
    : QLineEdit(parent)
{
    SkinMgr* skin = qvSkinMgr();
    // Needs no parent here: addWidget below hands the button to the line edit, which then owns it.
    m_calendarBtn = new QPushButton;
    m_calendarBtn->setObjectName(QStringLiteral("date_time_calendar_btn"));
    m_calendarBtn->setStyleSheet(skin->patchSkinPaths(QStringLiteral(
        "image:url(./skin/client/default/NvrPlayPage/datePicker.png); border:none;background:transparent;")));
    QvLogic::setMyFixedSize(m_calendarBtn, 20, 20);
    connect(m_calendarBtn, SIGNAL(clicked()), this, SLOT(onToggleCalendarBtnClicked()));

    auto* layout = new QHBoxLayout(this);
    QvLogic::setLayoutMarginsAndSpacing(layout, 0, 0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_calendarBtn);
    layout->addSpacing(QvLogic::scaled(5));

    setContextMenuPolicy(Qt::NoContextMenu);
    const QString style = transparent
        ? QStringLiteral("QLineEdit {font-weight: 400; font-size: 13px;color: %1;background: "
                         "transparent;border-radius: 2px;border:none;}")
        : QStringLiteral("QLineEdit {font-weight: 400; font-size: 13px;color: %1;background: "
                         "rgba(0,0,0,0.2);border-radius: 2px;border:none;}");
    setStyleSheet(style.arg(skin->secondLevelTextColor()));
    setReadOnly(true);
    QvLogic::setMyFixedHeight(this, 32);
    setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd ")) + QStringLiteral("00:00:00"));
}

DateTimePickerLineEdit::~DateTimePickerLineEdit()
{
    // The popup is also a child of this widget, so the base destructor deletes it first; Qt then
    // drops the pending deferred delete.
    if (m_popup)
        m_popup->deleteLater();
}

void DateTimePickerLineEdit::setRow(int row) { m_row = row; }

void DateTimePickerLineEdit::onToggleCalendarBtnClicked()
{
    // Built once and kept, so the connect belongs inside this branch: outside it, each click would
    // add a connection and one OK would run the slot several times.
    if (!m_popup) {
        m_popup = new DateTimeSelectWidget(this);
        connect(m_popup, &DateTimeSelectWidget::sig_dateTime, this, &DateTimePickerLineEdit::onSetDateTime);
    }
    const QPoint centre = m_calendarBtn->mapToGlobal(QPoint(m_calendarBtn->width() / 2, m_calendarBtn->height() / 2));
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect geometry = screen ? screen->geometry() : QRect();
    // With no screen to fit into, the popup's top left corner goes to the button's centre.
    m_popup->move(screen ? dateTimePopupPos(centre, m_popup->size(), geometry) : centre);
    m_popup->show();
}

void DateTimePickerLineEdit::onSetDateTime(QString time)
{
    setText(time);
    Q_EMIT sig_SetDateTime(m_row, time);
    if (m_popup)
        m_popup->close();
}

void DateTimePickerLineEdit::onDateTimeChange(QDateTime startDateTime, QDateTime endDateTime)
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    // An invalid time formats as empty text, so two of them leave only the separator.
    setText(startDateTime.toString(format) + QStringLiteral(" - ") + endDateTime.toString(format));
    if (m_popup)
        m_popup->hide();
}
