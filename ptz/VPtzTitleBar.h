#pragma once
#include <QString>
#include <QWidget>

// The PTZ window's title strip with its close button.
class VPtzTitleBar : public QWidget {
    Q_OBJECT

public:
    VPtzTitleBar(const QString& title, QWidget*& parent);

Q_SIGNALS:
    void close();

protected:
    void paintEvent(QPaintEvent* event) override;
};
