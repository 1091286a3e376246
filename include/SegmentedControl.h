#pragma once
#include "qvcommonui_export.h"

#include <QWidget>

class QButtonGroup;
class QPushButton;
class QTimer;

// A two-segment switch. The first click reports its segment at once; further clicks within
// the interval are coalesced, and only the last one is reported, an interval after it.
class QVCOMMONUI_EXPORT SegmentedControl : public QWidget {
    Q_OBJECT
public:
    SegmentedControl(const QString& leftText, const QString& rightText, QWidget* parent = nullptr);
    ~SegmentedControl() override;

    int currentIndex();

Q_SIGNALS:
    void indexChanged(int index);

private:
    void onSegmentClicked(int index);
    void onTimeout();

    QPushButton* m_leftBtn = nullptr;
    QPushButton* m_rightBtn = nullptr;
    QButtonGroup* m_group = nullptr;
    QTimer* m_timer = nullptr;
    int m_pendingIndex = -1;
    int m_interval = 1000;
};
