#pragma once
#include "qvcommonui_export.h"

#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;
class QTimer;

// The library's modal message box: frameless, skinned, draggable, fixed size, with an
// icon, a word-wrapped message and at most two buttons. The title is kept but not shown.
class QVCOMMONUI_EXPORT QvMessageBox : public QDialog {
    Q_OBJECT
public:
    // The values of QMessageBox::StandardButton; only Ok, Yes, Cancel and No act.
    enum StandardButton : unsigned int {
        NoButton = 0x00000000,
        Ok = 0x00000400,
        Save = 0x00000800,
        SaveAll = 0x00001000,
        Open = 0x00002000,
        Yes = 0x00004000,
        YesToAll = 0x00008000,
        No = 0x00010000,
        NoToAll = 0x00020000,
        Abort = 0x00040000,
        Retry = 0x00080000,
        Ignore = 0x00100000,
        Close = 0x00200000,
        Cancel = 0x00400000,
        Discard = 0x00800000,
        Help = 0x01000000,
        Apply = 0x02000000,
        Reset = 0x04000000,
        RestoreDefaults = 0x08000000,
        FirstButton = Ok,
        LastButton = RestoreDefaults,
        YesAll = YesToAll,
        NoAll = NoToAll,
        Default = 0x00000100,
        Escape = 0x00000200,
        FlagMask = 0x00000300,
        ButtonMask = ~FlagMask
    };
    Q_DECLARE_FLAGS(StandardButtons, StandardButton)
    Q_FLAG(StandardButtons)

    // Not the values of QMessageBox::Icon: any value outside 1..4 shows no icon.
    enum Icon { NoIcon = 0, Question = 1, Information = 2, Warning = 3, Critical = 4 };
    Q_ENUM(Icon)

    QvMessageBox(const QString& title, const QString& text, QvMessageBox::Icon icon = NoIcon,
                 QvMessageBox::StandardButtons buttons = Ok, QvMessageBox::StandardButton defaultButton = NoButton,
                 QWidget* parent = nullptr);

    // The message comes before the title here.
    static QvMessageBox::StandardButton question(QWidget* parent, const QString& text, const QString& title,
                                                 QvMessageBox::StandardButtons buttons = StandardButtons(Yes | No),
                                                 QvMessageBox::StandardButton defaultButton = NoButton);
    static QvMessageBox::StandardButton information(QWidget* parent, const QString& text, const QString& title,
                                                    QvMessageBox::StandardButtons buttons = Ok,
                                                    QvMessageBox::StandardButton defaultButton = NoButton);
    static QvMessageBox::StandardButton warning(QWidget* parent, const QString& text, const QString& title,
                                                QvMessageBox::StandardButtons buttons = Ok,
                                                QvMessageBox::StandardButton defaultButton = NoButton);
    static QvMessageBox::StandardButton critical(QWidget* parent, const QString& text, const QString& title,
                                                 QvMessageBox::StandardButtons buttons = Ok,
                                                 QvMessageBox::StandardButton defaultButton = NoButton);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    QLabel* m_iconLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    StandardButtons m_buttons;
    StandardButton m_defaultButton = NoButton;
    QPoint m_dragAnchor;
    bool m_dragging = false;

private:
    static StandardButton run(QWidget* parent, const QString& text, const QString& title, Icon icon,
                              StandardButtons buttons, StandardButton defaultButton);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QvMessageBox::StandardButtons)

// A message box that counts down in its default button's caption, from construction,
// and answers with that button when the count reaches zero.
class QVCOMMONUI_EXPORT TimingMessageBox : public QvMessageBox {
    Q_OBJECT
public:
    // A default button other than Ok, Yes, Cancel or No shows no count and never answers.
    TimingMessageBox(const QString& title, const QString& text, int seconds = 5, QvMessageBox::Icon icon = NoIcon,
                     QvMessageBox::StandardButtons buttons = Ok, QvMessageBox::StandardButton defaultButton = Ok,
                     QWidget* parent = nullptr);

protected:
    void updateButtonText();

protected Q_SLOTS:
    void onTimerTimeout();

private:
    QTimer* m_timer = nullptr;
    int m_remaining = 5;
};
