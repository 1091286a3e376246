#pragma once
#include "qvcommonui_export.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// A dark rounded overlay over a video window: an optional icon, a wrapped message and an
// optional button whose click is reported as startPlayClicked. A message too wide for the
// tip at 15 px is shown at 13 px with the full text as its tooltip.
class QVCOMMONUI_EXPORT VideoWndTip : public QWidget {
    Q_OBJECT
public:
    explicit VideoWndTip(QWidget* parent = nullptr);
    ~VideoWndTip() override;

    // A null icon shows no icon; an empty button text shows no button.
    void setText(const QString& text, const QPixmap& icon, const QString& buttonText);
    // Whether the message fits on one line of the label in the label's current font.
    bool isTextFullyVisible();

Q_SIGNALS:
    void startPlayClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QPushButton* m_button = nullptr;
};
