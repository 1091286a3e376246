#pragma once
#include "qvcommonui_export.h"

#include <QScopedPointer>
#include <QWidget>

class QLabel;
class QMovie;
class QPainter;
class QPen;
class QPushButton;
class QRect;
class QVBoxLayout;

// The client's main window (object name "mainFrameUI" or "mainWindowMacOS"), the parent
// of the library's message boxes; null while there is none.
struct QVCOMMONUI_EXPORT MainWnd {
    static QWidget* GetMainWnd();
};

// A page with the skin's loading animation in its middle and, optionally, a percentage
// below it. The animation runs only while the page is shown.
class QVCOMMONUI_EXPORT LoadingPage : public QWidget {
    Q_OBJECT
public:
    LoadingPage(QWidget* const& parent = nullptr, bool showPercent = false);
    ~LoadingPage() override;

    // Does nothing on a page without the percentage; the value is shown as given, not clamped.
    void setValue(int value);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_showPercent = false;
    QLabel* m_movieLabel = nullptr;
    QLabel* m_percentLabel = nullptr;
    QScopedPointer<QMovie> m_movie;
};

// Lets a plain QWidget subclass draw the background, border and radius of its style
// sheet; call it from the widget's own paintEvent.
struct QVCOMMONUI_EXPORT StylePainter {
    static void PaintEvent(QWidget* const& widget);
};

// The background and bottom separator of an owner-drawn table row. The colours are
// taken from the skin once per process.
struct QVCOMMONUI_EXPORT TableBkPainter {
    static void PaintBk(QPainter* const& painter, const QRect& rect, const bool& alternate);
};

// One line of table text in the skin's font, elided on the right, never wrapped.
struct QVCOMMONUI_EXPORT TableTxtPainter {
    static void PaintText(QPainter* const& painter, const QRect& rect, const QString& text, const QPen& pen,
                          const QFlags<Qt::AlignmentFlag>& alignment, const int& pixelSize);
};

// Skinned push buttons with normal, hover and pressed backgrounds.
struct QVCOMMONUI_EXPORT BtnMaker {
    static QPushButton* Make(const QString& text, QWidget* const& parent, const QString& normal, const QString& hover,
                             const QString& pressed, const int& radius);
};

// A parentless vertical layout without margins or spacing.
QVCOMMONUI_EXPORT QVBoxLayout* createVBoxLayout();
