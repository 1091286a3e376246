#pragma once
// The PTZ window's small controls and the factories that give its buttons one look.
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QStackedLayout;
class QTableView;

// The speed slider; every PTZ request carries its value.
class VPtzSlider : public QWidget {
    Q_OBJECT

public:
    VPtzSlider(const int& minimum, const int& maximum, const int& value, QWidget*& parent);

    int value() const;
    void setRange(const int& minimum, const int& maximum);
    // A value outside the range is held to it, as QSlider does.
    void setValue(const int& value);

Q_SIGNALS:
    void setSpeedValue(int value);

private:
    QSlider* m_slider = nullptr;
};

// The circular pad of eight arrow buttons.
class VPtzDirectPanel : public QWidget {
    Q_OBJECT

public:
    explicit VPtzDirectPanel(QWidget*& parent);
    ~VPtzDirectPanel() override;

    // Lets a held arrow come up: the stop goes out once, the button's own release later is not repeated.
    void releaseHeld();

Q_SIGNALS:
    void directBtnOperated(int direction, bool isPress);

public Q_SLOTS:
    void directBtnPress();
    void directBtnRelease();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_heldDirection = 0; // 0: no arrow is down
};

// One lens row: minus, an icon, plus (zoom, focus or iris).
class VPtzAdjustPanel : public QWidget {
    Q_OBJECT

public:
    VPtzAdjustPanel(const QString& name, const QString& minusTip, const QString& plusTip, QWidget*& parent,
                    VPtzSlider*& slider);

    void releaseHeld();

Q_SIGNALS:
    void btnOperated(bool isAdd, bool isPress, int speed);

public Q_SLOTS:
    void btnPress();
    void btnRelease();

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VPtzSlider* m_slider = nullptr;
    QPushButton* m_heldButton = nullptr; // the minus or plus button that is down
};

QPushButton* makePtzIconButton(const QString& file, const QString& toolTip, const QSize& size, QWidget* const& parent,
                               const bool& transparent);
QLabel* makePtzIconLabel(const QString& file, const QString& toolTip, const QSize& size, QWidget* const& parent);
QPushButton* makeHumanTrackButton(const QString& toolTip, const QSize& size, QWidget* const& parent,
                                  const bool& transparent);
// enabledPicture and disabledPicture are style-sheet values, url(path).
QPushButton* makePtzImageButton(const QString& enabledPicture, const QString& disabledPicture, const QString& toolTip,
                                const QSize& size, QWidget* const& parent, const bool& transparent);
void setupPtzTable(QTableView* const& view, QAbstractItemDelegate* const& delegate, QAbstractItemModel* const& model,
                   const QList<int>& columnWidths);
QHBoxLayout* createHBoxLayout();
QStackedLayout* createStackedLayout();
