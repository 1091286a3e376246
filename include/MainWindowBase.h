#pragma once
#include "qvcommonui_export.h"

#include <QFrame>

// Base of the client's top-level windows: frameless maximise, minimise, normal, full
// screen and drag-move.
class QVCOMMONUI_EXPORT MainWindowBase : public QFrame {
    Q_OBJECT
public:
    explicit MainWindowBase(QWidget* parent = nullptr);
    ~MainWindowBase() override;

    bool isFullScreen() const;
    bool isMaxed() const;
    bool isMined() const;
    // No state flag besides the active flag, which any shown window may carry.
    bool isNormal() const;

public Q_SLOTS:
    void myFullScreen();
    void myShowMax();
    void myShowMin();
    void myShowNormal();
    // Refused when pos's y would put the window's top within 10 px of the bottom of the
    // primary screen's available height.
    void myDragMove(const QPoint& pos);
};
