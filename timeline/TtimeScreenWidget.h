/*
 * Declares a widget that holds one text in a child label and signals that text when the label is
 * pressed.
 */
#pragma once
#include <QString>
#include <QWidget>

class QLabel;

// One clickable cell of the time picker.
class TtimeScreenWidget : public QWidget {
    Q_OBJECT

public:
    TtimeScreenWidget(const QString& text, QWidget* parent);

    QString text() const;

Q_SIGNALS:
    void rollHourTimeSignal(QString text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_label = nullptr;
};
