#pragma once
#include "qvcommonui_export.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// A frameless toast telling that a file was written, with an optional "Open Folder" link;
// it closes itself three seconds after it was shown or last let go, and deletes itself.
class QVCOMMONUI_EXPORT ReminderWidget : public QWidget {
    Q_OBJECT
public:
    explicit ReminderWidget(QString title = QString(), QString path = QString(), bool showOpenFolder = false,
                            QWidget* parent = nullptr);
    ~ReminderWidget() override;

Q_SIGNALS:
    void sig_closeReminderWidget();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void openFolder();

private:
    QLabel* m_iconLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_pathLabel = nullptr;
    QPushButton* m_openFolderBtn = nullptr;
    QString m_folder;
    QTimer* m_closeTimer = nullptr;
    QPoint m_dragAnchor;
    bool m_dragging = false;
};

// The process-wide corner notification: success() raises a toast in the lower-right corner
// of the primary screen, once per path while that toast or its three seconds last.
class QVCOMMONUI_EXPORT QvLowerRightCornerMessageBox : public QWidget {
    Q_OBJECT
public:
    explicit QvLowerRightCornerMessageBox(QWidget* parent = nullptr);
    ~QvLowerRightCornerMessageBox() override;

    // The parent is not used: the toast is a window of its own. A path equal to the one
    // remembered (an empty path while none is) raises nothing.
    static void success(QWidget* parent, const QString& path, const QString& title, const bool& showOpenFolder);

private:
    void raiseToast(const QString& path, const QString& title, bool showOpenFolder);
    void forget();

    QTimer* m_timer = nullptr;
    QString m_path;
    QPointer<QWidget> m_latest;
};

// A small tip previewing a saved picture, with a button that opens its folder; it ends
// after three seconds and can delete the picture then, once.
class QVCOMMONUI_EXPORT ImageTipDialog : public QDialog {
    Q_OBJECT
public:
    ImageTipDialog(const QString& text, const QString& path, bool removeOnClose = false, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void openPath();

private:
    QString elideText(const QString& text, const QFont& font, int width);
    void endTip();

    QLabel* m_previewLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QPushButton* m_closeBtn = nullptr;
    QPushButton* m_openBtn = nullptr;
    QPoint m_dragOffset;
    QString m_path;
    bool m_removeOnClose = false;
    bool m_ended = false;
};
