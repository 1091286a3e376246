#pragma once
#include "qvcommonui_export.h"

#include <QDialog>
#include <QPoint>
#include <QString>

class CWebPageProcess;
class LoadingPage;
class QPushButton;
class QTimer;

// The frameless, movable dialog that shows a device's own web configuration page: a loading
// animation until the page host reports the page ready, then the page, maximised. Deletes
// itself when closed.
class QVCOMMONUI_EXPORT CWebPageHelper : public QDialog {
    Q_OBJECT
public:
    // The dialog is a top-level window; parent is not used.
    CWebPageHelper(QString title, QWidget* const& parent);
    ~CWebPageHelper() override;

    // Runs the dialog modally; returns when it is closed. A device type without an address
    // form opens an empty address.
    void ShowConfigPage(QString address, int port, QString user, QString password, int devType, QString language,
                        QString p2pDomain);
    // Opens url as a plain page and shows the dialog without waiting.
    void ShowJointReality(QString url);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private Q_SLOTS:
    void UpdateProgressBar();

private:
    CWebPageProcess* m_content = nullptr;
    LoadingPage* m_loading = nullptr;
    QTimer* m_timer = nullptr;
    int m_value = 0;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_maxButton = nullptr;
    QPoint m_dragOrigin;
    bool m_dragging = false;
};
