#pragma once
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "timeline/TtimeScreenWidget.h"

class QLabel;
class QScrollArea;

// The hour, minute and second columns of the date-time picker below a header showing the choice.
class Slideselector : public QWidget {
    Q_OBJECT

public:
    explicit Slideselector(QWidget* parent);
    ~Slideselector() override;

    // The header's text, "HH:MM:SS".
    QString timeText() const;

public Q_SLOTS:
    void setHourTimeSlots(QString time);
    void setMinutesTimeSlots(QString time);
    void setSecondsTimeSlots(QString time);
    void setChangedScrollBarData(int value);

private:
    QScrollArea* addColumn(const QRect& geometry, const QString& style, bool resizable, int count,
                           QList<TtimeScreenWidget*>* cells, void (Slideselector::*slot)(QString));
    void refreshHeader();

    QScrollArea* m_hourArea = nullptr;
    QScrollArea* m_minuteArea = nullptr;
    QScrollArea* m_secondArea = nullptr;
    QLabel* m_header = nullptr;
    QList<TtimeScreenWidget*> m_hourCells;
    QList<TtimeScreenWidget*> m_minuteCells;
    QList<TtimeScreenWidget*> m_secondCells;
    QString m_hour;
    QString m_minute;
    QString m_second;
};

// Where the picker's popup opens: its top-left corner at the button's centre, moved up by
// its height when it would pass the bottom of the primary screen; x is never adjusted.
QPoint dateTimePopupPos(const QPoint& buttonCentre, const QSize& popupSize, const QRect& primaryScreen);
