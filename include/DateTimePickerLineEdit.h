#pragma once
#include "qvcommonui_export.h"

#include <QDateTime>
#include <QLineEdit>
#include <QString>
#include <QWidget>

class CalendarWidget;
class QPushButton;
class Slideselector;

// The date-time picker's popup: a month calendar, an hour/minute/second picker and "OK".
class QVCOMMONUI_EXPORT DateTimeSelectWidget : public QWidget {
    Q_OBJECT

public:
    explicit DateTimeSelectWidget(QWidget* parent = nullptr);
    ~DateTimeSelectWidget() override;

public Q_SLOTS:
    void getDateTime();

Q_SIGNALS:
    void sig_dateTime(QString time);

private:
    CalendarWidget* m_calendar = nullptr;
    Slideselector* m_slideSelector = nullptr;
    QPushButton* m_okBtn = nullptr;
};

// A read-only edit holding "yyyy-MM-dd HH:MM:SS" with a calendar button that opens the picker.
class QVCOMMONUI_EXPORT DateTimePickerLineEdit : public QLineEdit {
    Q_OBJECT

public:
    // transparent: a transparent background, else black at 20 % opacity.
    DateTimePickerLineEdit(QWidget* parent, bool transparent);
    ~DateTimePickerLineEdit() override;

    void setRow(int row);

public Q_SLOTS:
    void onToggleCalendarBtnClicked();
    void onSetDateTime(QString time);
    void onDateTimeChange(QDateTime startDateTime, QDateTime endDateTime);

Q_SIGNALS:
    void sig_SetDateTime(int row, QString time);

private:
    int m_row = 0;
    QPushButton* m_calendarBtn = nullptr;
    DateTimeSelectWidget* m_popup = nullptr;
};
