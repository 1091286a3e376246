#pragma once
#include "qvcommonui_export.h"

#include <QObject>

class QTimer;

// Raises ParamsMgr's user-idle flag after 20 minutes without a key press, mouse press or
// mouse move on the objects it is installed on; it never consumes an event.
class QVCOMMONUI_EXPORT UserActivityMonitor : public QObject {
    Q_OBJECT
public:
    explicit UserActivityMonitor(QObject* parent = nullptr);
    ~UserActivityMonitor() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void onTimeout();

private:
    void resetTimer();

    QTimer* m_timer = nullptr;
    qint64 m_lastActivity = 0;
};
