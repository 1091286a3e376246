/*
 * Builds the controls that start and stop camera movement, and the factories that style buttons,
 * labels and tables. Both press panels work alike: a button's pressed() records it as held and
 * emits a start, and released() clears the record and emits the stop. An event filter and
 * hideEvent() cover presses that end without released(), by way of releaseHeld(). The held record
 * is what pairs each start with one stop, so it is cleared before the stop is emitted. The lens
 * rows also read the speed slider whenever they emit.
 */
#include "ptz/VPtzWidgets.h"
#include "controls/MarginlessLayout.h"

#include "controls/DesignPixels.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStackedLayout>
#include <QTableView>
#include <QTimer>
#include <QVariant>
#include <cmath>
#include <functional>

namespace {

// Design pixels, scaled together so the pad and the rows keep their shape at any factor.
constexpr int kPadSize = 134;
// Unscaled, an arrow reaches 50 + 20 / 2 = 60 from the centre, which keeps it inside the circle of
// radius 65 that paintEvent() draws.
constexpr int kPadArrowRadius = 50;
constexpr int kPadArrowSize = 20;
constexpr int kAdjustSpacing = 14;
constexpr int kRowIconSize = 20;

QString buttonBackground(bool transparent)
{
    // The colour is read once, when a button is built, and baked into its sheet; a later skin
    // change does not reach buttons that already exist.
    return transparent ? QStringLiteral("transparent") : qvSkinMgr()->ptzBtnBackgroundColor();
}

// Qt lets a held button come up without released() when the release lands off it with
// no move before, and keeps it down when a popup takes its focus and with it the
// release; either way the camera would go on moving. held(o) tells whether o is the
// panel's held button; release() lets it come up and sends the stop.
void watchHeldButton(QWidget* panel, QObject* watched, QEvent* event, const std::function<bool(QObject*)>& held,
                     const std::function<void()>& release)
{
    // Events of buttons that are not held pass through, so the plain loss of focus of an idle
    // button never sends a stop.
    if (!held(watched))
        return;
    // The button may stay down after this, so the release is forced at once instead of waiting for
    // a mouse event.
    if (event->type() == QEvent::FocusOut) {
        release();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // Checked once the button has handled the release.
        QPointer<QAbstractButton> btn = qobject_cast<QAbstractButton*>(watched);
        // The filter runs before the button sees the event, so isDown() is still true here; the
        // zero timer looks again from the event loop. By then a normal released() has cleared the
        // held record and held(btn) is false, so no second stop goes out. The panel as context
        // drops the call if the panel is destroyed, the QPointer covers a deleted button, and both
        // functions are captured by value because the references end with this call.
        QTimer::singleShot(0, panel, [btn, held, release] {
            if (btn && !btn->isDown() && held(btn))
                release();
        });
    }
}

} // namespace

// ---- VPtzSlider

VPtzSlider::VPtzSlider(const int& minimum, const int& maximum, const int& value, QWidget*& parent)
    : QWidget(parent)
{
    SkinMgr* skin = qvSkinMgr();
    QvLogic::setMyFixedHeight(this, 30);
    QHBoxLayout* layout = createHBoxLayout();
    QvLogic::setLayoutMarginsAndSpacing(layout, 16, 0, 8, 0, 12);
    setLayout(layout);

    auto* caption = new QLabel(QStringLiteral("Speed"), this);
    caption->setStyleSheet(QStringLiteral("color:%1;font-size:14px;").arg(skin->secondLevelTextColor()));
    layout->addWidget(caption);

    m_slider = new QSlider(Qt::Horizontal, this);
    // The groove and handle are design pixels, like the slider's height.
    using DesignPixels::px;
    // The negative margins let the handle stand out 5 above and 5 below the groove of 6, which
    // makes it 16 design pixels high.
    m_slider->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal{background:transparent;height:%5px;}QSlider::sub-page:horizontal{"
                       "background:%1;}QSlider::add-page:horizontal{background:%2;}QSlider::handle:horizontal{"
                       "background:%3;border: 1px solid %4;width:%6px;margin-top:-%7px;margin-bottom:-%7px;}")
            .arg(skin->volumeAddLabel(), skin->volumeSubPageLabel(), skin->volumeHandleLabel(),
                 skin->volumeBorderLabel())
            .arg(px(6), px(10), px(5)));
    // The range goes first because setValue() clamps to the range in force, by default 0 to 99:
    // with a range of 1 to 200, a value of 150 set too early would end as 99.
    m_slider->setRange(minimum, maximum);
    m_slider->setValue(value);
    m_slider->setSingleStep(1);
    m_slider->setCursor(Qt::PointingHandCursor);
    m_slider->setObjectName(QStringLiteral("speedSlider"));
    layout->addWidget(m_slider);

    // Reads the slider and not the value argument, so the label starts with the clamped number. It
    // has to be filled here, since valueChanged() is not connected yet.
    auto* number = new QLabel(QString::number(m_slider->value()), this);
    number->setObjectName(QStringLiteral("speedValue"));
    number->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    number->setStyleSheet(QStringLiteral("color:%1;font-size:14px;").arg(skin->secondLevelTextColor()));
    QvLogic::setMyFixedWidth(number, 20);
    layout->addWidget(number);

    // Connected after the initial value is set, so construction emits no setSpeedValue(). From
    // here on the label and outside listeners follow the same signal.
    connect(m_slider, SIGNAL(valueChanged(int)), number, SLOT(setNum(int)));
    connect(m_slider, SIGNAL(valueChanged(int)), this, SIGNAL(setSpeedValue(int)));
}

int VPtzSlider::value() const { return m_slider ? m_slider->value() : 3; }

// A narrower range can move the value: at 7, a new range of 1 to 5 makes it 5, and QSlider's
// valueChanged() then updates the label and emits setSpeedValue(5).
void VPtzSlider::setRange(const int& minimum, const int& maximum)
{
    if (m_slider)
        m_slider->setRange(minimum, maximum);
}

// Setting the number already shown emits nothing, because QSlider signals only a real change.
void VPtzSlider::setValue(const int& value)
{
    if (m_slider)
        m_slider->setValue(value);
}

// ---- VPtzDirectPanel

VPtzDirectPanel::VPtzDirectPanel(QWidget*&)
    : QWidget(nullptr)
{
    // The parent argument is not used: the pad starts without a parent, and its creator owns it
    // until a layout or setParent() takes it over. The size must be fixed before the arrows are
    // placed, as they are positioned once from width() and height().
    QvLogic::setMyFixedSize(this, kPadSize, kPadSize);
    struct Arrow {
        int direction;
        double degrees;
    };
    // The numbers lie as on a numeric keypad: 8 up, 2 down, 4 left, 6 right, the odd ones in the
    // corners. Angles are for a y axis that points down, so -90 is up. No arrow may use 0, which
    // m_heldDirection keeps for "none".
    static const Arrow arrows[] = {{8, -90}, {2, 90}, {4, 180}, {6, 0}, {7, -135}, {9, -45}, {1, 135}, {3, 45}};
    const int cx = width() / 2;
    const int cy = height() / 2;
    const int radius = QvLogic::scaled(kPadArrowRadius);
    const int side = QvLogic::scaled(kPadArrowSize);
    for (const Arrow& a : arrows) {
        const double rad = a.degrees * M_PI / 180.0;
        // Places the arrow's top left corner so that its centre falls on the ring. Unscaled, with
        // the centre at 67, direction 6 gets x = 67 + 50 - 10 = 107 and y = 67 - 10 = 57;
        // direction 9 gets 92 and 21 after truncation.
        const int x = int(cx + radius * std::cos(rad) - side / 2);
        const int y = int(cy + radius * std::sin(rad) - side / 2);
        auto* btn = new QPushButton(this);
        btn->setFixedSize(side, side);
        btn->setGeometry(x, y, side, side);
        btn->setCursor(Qt::PointingHandCursor);
        // The slots and the filter recognise an arrow by this property alone, so one pair of slots
        // serves all eight.
        btn->setProperty("direction", a.direction);
        btn->setObjectName(QStringLiteral("direction%1").arg(a.direction));
        btn->setStyleSheet(qvSkinMgr()->patchSkinPaths(
            QStringLiteral("QPushButton{image:url(./skin/client/default/CommonUI/ptz%1_nor.png);background:transparent;"
                           "border-image:none;border:none;}QPushButton:pressed{image:url(./skin/client/custom_color/"
                           "red/ptz%1_press.png);background:transparent;border-image:none;border:none;}")
                .arg(a.direction)));
        connect(btn, SIGNAL(pressed()), this, SLOT(directBtnPress()));
        connect(btn, SIGNAL(released()), this, SLOT(directBtnRelease()));
        // An event filter sees the button's events before the button does, which is why
        // watchHeldButton() puts off its check of a mouse release.
        btn->installEventFilter(this);
    }
}

VPtzDirectPanel::~VPtzDirectPanel() = default;

// Works only as a slot of a button: called directly, sender() is null and nothing is emitted.
void VPtzDirectPanel::directBtnPress()
{
    QObject* btn = sender();
    if (!btn)
        return;
    // Recorded before the signal, so a receiver that hides the pad in response still gets the
    // matching stop through releaseHeld().
    m_heldDirection = btn->property("direction").toInt();
    Q_EMIT directBtnOperated(m_heldDirection, true);
}

void VPtzDirectPanel::directBtnRelease()
{
    QObject* btn = sender();
    if (!btn)
        return;
    const int direction = btn->property("direction").toInt();
    // Already stopped for the user (the pad was hidden while the arrow was down).
    if (m_heldDirection != direction)
        return;
    // Cleared before the signal: if a receiver hides the pad while handling the stop,
    // releaseHeld() finds nothing held and does not send another.
    m_heldDirection = 0;
    Q_EMIT directBtnOperated(direction, false);
}

void VPtzDirectPanel::releaseHeld()
{
    if (!m_heldDirection)
        return;
    const int direction = m_heldDirection;
    m_heldDirection = 0;
    // setDown(false) only changes how the button looks and emits no released(), so the stop has to
    // be emitted by hand below.
    for (QPushButton* btn : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (btn->property("direction").toInt() == direction)
            btn->setDown(false);
    Q_EMIT directBtnOperated(direction, false);
}

// Hiding the pad ends a press, so the camera is not left moving behind a pad the user can no
// longer reach.
void VPtzDirectPanel::hideEvent(QHideEvent* event)
{
    releaseHeld();
    QWidget::hideEvent(event);
}

bool VPtzDirectPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A child without the property reads as direction 0, the same as "none held"; testing
    // m_heldDirection first keeps such a child from matching.
    watchHeldButton(
        this, watched, event,
        [this](QObject* o) { return m_heldDirection && o->property("direction").toInt() == m_heldDirection; },
        [this] { releaseHeld(); });
    return QWidget::eventFilter(watched, event);
}

void VPtzDirectPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 2 pixels leave room for the outline, which is 2 wide and reaches 1 past the radius. A
    // pad of 134 gives r = 65 and an inner circle of 26.
    const int r = qMin(width(), height()) / 2 - 2;
    const QPoint centre(width() / 2, height() / 2);
    const QColor line(qvSkinMgr()->ptzCircleLineColor());
    const QColor fill(qvSkinMgr()->ptzCircleBackgroundColor());
    painter.setPen(QPen(QBrush(line), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(QBrush(fill, Qt::SolidPattern));
    const int inner = int(r * 0.4);
    // The outer circle comes first; both are filled, so in the other order it would paint over the
    // inner one.
    painter.drawEllipse(centre, r, r);
    painter.drawEllipse(centre, inner, inner);
    painter.setPen(QPen(QBrush(line), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (int i = 0; i < 8; ++i) {
        // The half step of 22.5 degrees sets the dividers between the arrows: the first lies
        // between direction 6 at 0 degrees and direction 3 at 45.
        const double rad = (i * 45 + 22.5) * M_PI / 180.0;
        const QPointF from(centre.x() + inner * std::cos(rad), centre.y() + inner * std::sin(rad));
        const QPointF to(centre.x() + r * std::cos(rad), centre.y() + r * std::sin(rad));
        painter.drawLine(from, to);
    }
}

// ---- VPtzAdjustPanel

VPtzAdjustPanel::VPtzAdjustPanel(const QString& name, const QString& minusTip, const QString& plusTip, QWidget*&,
                                 VPtzSlider*& slider)
    : QWidget(nullptr)
    , m_slider(slider)
{
    // As with the pad, the parent argument is not used and the row starts without a parent.
    QHBoxLayout* layout = createHBoxLayout();
    layout->setSpacing(QvLogic::scaled(kAdjustSpacing));
    setLayout(layout);
    const QSize size(kRowIconSize, kRowIconSize);

    // The minus and plus buttons; the iris row shows their disabled pictures.
    const auto sideButton = [this, &size](const QString& file, const QString& tip, bool isAdd) {
        QPushButton* b = makePtzIconButton(file, tip, size, this, false);
        if (b) {
            // btnPress(), btnRelease() and releaseHeld() read this property to tell plus from
            // minus.
            b->setProperty("isAdd", isAdd);
            b->setObjectName(isAdd ? QStringLiteral("plus") : QStringLiteral("minus"));
        }
        return b;
    };
    // The picture is chosen by the tool tip's exact text and not by name, so a reworded or
    // translated tip brings back the normal picture. The choice changes only the picture; the
    // button stays enabled and is connected like the others.
    QPushButton* minus = sideButton(minusTip == QLatin1String("Iris close") ? QStringLiteral("button-less-dis.png")
                                                                            : QStringLiteral("button-less.png"),
                                    minusTip, false);
    QWidget* middle = nullptr;
    // The match is exact. Zoom and focus get a plain label, iris a button that is switched off;
    // another name leaves middle null, and the row then holds just minus and plus.
    if (name == QLatin1String("Zoom")) {
        middle = makePtzIconLabel(QStringLiteral("ptz_zoom.png"), QStringLiteral("Zoom"), size, this);
    } else if (name == QLatin1String("Focus")) {
        middle = makePtzIconLabel(QStringLiteral("ptz_focus.png"), QStringLiteral("Focus"), size, this);
    } else if (name == QLatin1String("Iris")) {
        middle = makePtzIconButton(QStringLiteral("ptz_iris.png"), plusTip, size, this, false);
        if (middle)
            middle->setEnabled(false);
    }
    if (middle)
        middle->setObjectName(QStringLiteral("icon"));
    QPushButton* plus = sideButton(plusTip == QLatin1String("Iris open") ? QStringLiteral("button-add-dis.png")
                                                                         : QStringLiteral("button-add.png"),
                                   plusTip, true);
    for (QWidget* w : {static_cast<QWidget*>(minus), middle, static_cast<QWidget*>(plus)})
        if (w)
            layout->addWidget(w);
    for (QPushButton* b : {minus, plus}) {
        if (!b)
            continue;
        connect(b, SIGNAL(pressed()), this, SLOT(btnPress()));
        connect(b, SIGNAL(released()), this, SLOT(btnRelease()));
        b->installEventFilter(this);
    }
}

void VPtzAdjustPanel::btnPress()
{
    auto* btn = qobject_cast<QPushButton*>(sender());
    if (!btn)
        return;
    // Set before the signal, so that hiding the row from a receiver still finds the button to
    // release.
    m_heldButton = btn;
    // The speed is read afresh at each signal, so a slider moved during the press gives the stop
    // another number than the start. Without a slider it is 0.
    Q_EMIT btnOperated(btn->property("isAdd").toBool(), true, m_slider ? m_slider->value() : 0);
}

void VPtzAdjustPanel::btnRelease()
{
    auto* btn = qobject_cast<QPushButton*>(sender());
    // After releaseHeld() has sent the stop, m_heldButton is null and a late released() from the
    // same button ends here.
    if (!btn || btn != m_heldButton)
        return;
    m_heldButton = nullptr;
    Q_EMIT btnOperated(btn->property("isAdd").toBool(), false, m_slider ? m_slider->value() : 0);
}

void VPtzAdjustPanel::releaseHeld()
{
    QPushButton* btn = m_heldButton;
    if (!btn)
        return;
    // Cleared first, so a receiver that hides the row cannot cause a second stop.
    m_heldButton = nullptr;
    btn->setDown(false);
    Q_EMIT btnOperated(btn->property("isAdd").toBool(), false, m_slider ? m_slider->value() : 0);
}

void VPtzAdjustPanel::hideEvent(QHideEvent* event)
{
    releaseHeld();
    QWidget::hideEvent(event);
}

bool VPtzAdjustPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The pointer itself identifies the held button here; the null test means no event matches
    // while nothing is held.
    watchHeldButton(
        this, watched, event, [this](QObject* o) { return m_heldButton && o == m_heldButton; },
        [this] { releaseHeld(); });
    return QWidget::eventFilter(watched, event);
}

// ---- factories

QPushButton* makePtzIconButton(const QString& file, const QString& toolTip, const QSize& size, QWidget* const& parent,
                               const bool& transparent)
{
    SkinMgr* skin = qvSkinMgr();
    auto* btn = new QPushButton(parent);
    const QString sheet
        = QStringLiteral("QPushButton{background:%1;border:none;border-radius:6px;}QPushButton:hover{background:%2;"
                         "border:none;border-radius:6px;}QPushButton:pressed{background:#37393C;border:none;"
                         "border-radius:6px;}QToolTip{background-color: #ffffff; color:#484848; font-size:12px;}")
              .arg(buttonBackground(transparent), skin->cancelBtnHoverColor());
    QvLogic::setMyFixedSize(btn, size);
    btn->setStyleSheet(sheet);
    btn->setToolTip(toolTip);
    QPixmap picture = skin->getPixmap(QStringLiteral("CommonUI"), file, QSize(), -1, -1);
    // These two names swap the CommonUI picture loaded above for a coloured one. The test is
    // contains(), so a path that includes the name matches as well.
    if (file.contains(QLatin1String("ptz_del.png")))
        picture = skin->getCurPathPixmap(QStringLiteral("/client/custom_color/red/ptz_del.png"), QSize(), -1, -1);
    else if (file.contains(QLatin1String("ptz_add.png")))
        picture = skin->getCurPathPixmap(QStringLiteral("/client/custom_color/green/ptz_add.png"), QSize(), -1, -1);
    btn->setIcon(QIcon(picture));
    // Without this QPushButton would draw the icon at the style's default size and not at the
    // picture's.
    btn->setIconSize(picture.size());
    btn->setCursor(Qt::PointingHandCursor);
    return btn;
}

QLabel* makePtzIconLabel(const QString& file, const QString& toolTip, const QSize& size, QWidget* const& parent)
{
    auto* label = new QLabel(parent);
    // border-image stretches the picture over the whole label, so it takes the fixed size set
    // below.
    label->setStyleSheet(qvSkinMgr()->patchSkinPaths(
        QStringLiteral("QLabel{background-color:transparent;border:none;border-radius:6px;border-image:url(./skin/"
                       "client/default/CommonUI/%1);}")
            .arg(file)));
    QvLogic::setMyFixedSize(label, size);
    label->setToolTip(toolTip);
    return label;
}

QPushButton* makeHumanTrackButton(const QString& toolTip, const QSize& size, QWidget* const& parent,
                                  const bool& transparent)
{
    auto* btn = new QPushButton(parent);
    // The rules are equally specific, so for each property the last match wins: pressed must
    // follow hover, or its background would not show under the mouse. Neither sets an image, so
    // the normal, disabled or checked picture stays. The checked picture needs a caller that makes
    // the button checkable, which is not done here.
    btn->setStyleSheet(qvSkinMgr()->patchSkinPaths(
        QStringLiteral(
            "QPushButton{background:%1;border:none;border-radius:6px;image:url(./skin/client/default/CommonUI/"
            "ptz_humantrack.png);}QPushButton:disabled{image:url(./skin/client/default/CommonUI/"
            "ptz_humantrack_disable.png);}QPushButton:checked {image:url(./skin/client/custom_color/red/"
            "ptz_humantrack_press.png);}QPushButton:hover{background:%2;border:none;border-radius:6px;}"
            "QPushButton:pressed{background:#37393C;border:none;border-radius:6px;}QToolTip{background-color: "
            "#ffffff; color:#484848; font-size:12px;}")
            .arg(buttonBackground(transparent), qvSkinMgr()->cancelBtnHoverColor())));
    QvLogic::setMyFixedSize(btn, size);
    btn->setToolTip(toolTip);
    btn->setCursor(Qt::PointingHandCursor);
    return btn;
}

QPushButton* makePtzImageButton(const QString& enabledPicture, const QString& disabledPicture, const QString& toolTip,
                                const QSize& size, QWidget* const& parent, const bool& transparent)
{
    auto* btn = new QPushButton(parent);
    const QString sheet
        = QStringLiteral("QPushButton{background:%1;border:none;border-radius:6px;image:%2;}QPushButton:disabled{"
                         "image:%3;}QPushButton:hover{background:%4 ;border:none;border-radius:6px;}QPushButton:"
                         "pressed{background:#37393C;border:none;border-radius:6px;}QToolTip{background-color: "
                         "#ffffff; color:#484848; font-size:12px;}")
              .arg(buttonBackground(transparent), enabledPicture, disabledPicture, qvSkinMgr()->cancelBtnHoverColor());
    QvLogic::setMyFixedSize(btn, size);
    // Patched after the pictures are filled in, so that skin paths inside the caller's url(...)
    // values are covered too.
    btn->setStyleSheet(qvSkinMgr()->patchSkinPaths(sheet));
    btn->setToolTip(toolTip);
    btn->setCursor(Qt::PointingHandCursor);
    return btn;
}

void setupPtzTable(QTableView* const& view, QAbstractItemDelegate* const& delegate, QAbstractItemModel* const& model,
                   const QList<int>& columnWidths)
{
    if (!view)
        return;
    view->setStyleSheet(QStringLiteral("background-color:%1;").arg(qvSkinMgr()->themeColor()));
    // The model must be set before the widths, since the header has no sections to resize until
    // then. The view owns neither model nor delegate; the caller must keep both alive as long as
    // the view uses them.
    view->setModel(model);
    view->setItemDelegate(delegate);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    for (int i = 0; i < columnWidths.size(); ++i)
        view->setColumnWidth(i, QvLogic::scaled(columnWidths.at(i)));
    // A default size, so it also holds for rows that are added later.
    view->verticalHeader()->setDefaultSectionSize(QvLogic::scaled(40));
    view->setShowGrid(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Without tracking a view gets mouse moves only while a button is down, and plain hovering
    // would go unnoticed.
    view->setMouseTracking(true);
}

QHBoxLayout* createHBoxLayout() { return createMarginlessLayout<QHBoxLayout>(); }

QStackedLayout* createStackedLayout() { return createMarginlessLayout<QStackedLayout>(); }
