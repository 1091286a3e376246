/*
 * Builds the PTZ window, its control page and the connections that join them to the controller.
 * The window stacks a prompt, a loading page and the control page, and a fold button shows or
 * hides the tabs with presets and cruise routes. User actions travel as signals from the page
 * through the window to the controller's slots, and camera state comes down the same chain. The
 * window binds its own page while it is built, whereas the controller has to be bound afterwards
 * with bindPtzCtrlMgrAndUi. Leaving the control page releases held buttons, so that no movement
 * goes on behind another page.
 */
#include "ptz/VPtzCtrlUI.h"

#include "ptz/VPtzCruiseEdit.h"
#include "ptz/VPtzCruiseMgr.h"
#include "ptz/VPtzCtrlMgr.h"
#include "ptz/VPtzModels.h"
#include "ptz/VPtzTable.h"
#include "ptz/VPtzTitleBar.h"
#include "ptz/VPtzWidgets.h"

#include "UiUtility.h"
#include "controls/DesignPixels.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>

namespace {

// These are positions in the window's stack and must match the order in which the VPtzCtrlUI
// constructor adds the pages.
enum WindowPage { SelectVideoPage = 0, LoadingPageIndex = 1, PtzPageIndex = 2 };

// One text-based connection between two objects; forward runs from the first to the second.
struct Link {
    bool forward;
    // Both texts come from the SIGNAL() or SLOT() macro. The macro puts a code character in front
    // that tells connect() which of the two it is, so method can name a signal as well as a slot.
    const char* signal;
    const char* method;
};

// Text-based connections are resolved at run time: a misspelt signature compiles, and shows up
// only as a Qt warning and a button or refresh that does nothing.
void connectLinks(QObject* first, QObject* second, std::initializer_list<Link> links)
{
    for (const Link& l : links) {
        if (l.forward)
            QObject::connect(first, l.signal, second, l.method);
        else
            QObject::connect(second, l.signal, first, l.method);
    }
}

// The picture shows what a click will do, not the present state: an unfolded window gets the fold
// picture.
QPixmap foldPicture(bool unfolded)
{
    return qvSkinMgr()->getPixmap(QStringLiteral("CommonUI"),
                                  unfolded ? QStringLiteral("ptz_fold.png") : QStringLiteral("ptz_unfold.png"), QSize(),
                                  -1, -1);
}

} // namespace

// ---- VPtzPage

VPtzPage::VPtzPage(QWidget*& parent)
    : QWidget(parent)
{
    QVBoxLayout* layout = createVBoxLayout();
    setLayout(layout);
    // The control area has to come first, because it creates m_slider, which the preset model and
    // the cruise tab receive when the tab area is built.
    layout->addWidget(buildControlArea());
    layout->addWidget(buildTabArea());
}

VPtzPage::~VPtzPage()
{
    // The panels are children and still exist here; the QWidget destructor deletes them after this
    // body, so a release can still travel out as a signal.
    releaseHeldButtons();
    // Deleted by hand, ahead of the child widgets, which include the table that shows the model
    // and the slider it was given.
    delete m_presetModel;
}

// Lays out, from top to bottom, the direction pad beside the three lens rows, the speed slider and
// the function buttons. Controls that depend on the camera start disabled and are switched on by
// the Enble slots.
QWidget* VPtzPage::buildControlArea()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("ptzControlArea"));
    QvLogic::setMyFixedHeight(area, 269);
    QVBoxLayout* column = createVBoxLayout();
    area->setLayout(column);
    QWidget* self = this;
    // Made before the lens rows, which take it as an argument. The numbers are only a start;
    // setSpeedInfo replaces range and value when the camera's own arrive.
    m_slider = new VPtzSlider(1, 10, 5, self);
    m_slider->setObjectName(QStringLiteral("ptzSpeed"));

    column->addSpacing(24);
    QHBoxLayout* padRow = createHBoxLayout();
    padRow->setSpacing(0);
    padRow->addSpacing(24);
    m_directPanel = new VPtzDirectPanel(self);
    m_directPanel->setObjectName(QStringLiteral("directPanel"));
    // The pad reports only direction and press, so it goes through a slot that adds the speed.
    connect(m_directPanel, SIGNAL(directBtnOperated(int, bool)), this, SLOT(directPanelOperated(int, bool)));
    padRow->addWidget(m_directPanel);
    padRow->addSpacing(28);
    QVBoxLayout* lens = createVBoxLayout();
    lens->setContentsMargins(0, 17, 0, 0);
    lens->setSpacing(20);
    lens->addSpacing(2);
    m_zoomRow
        = new VPtzAdjustPanel(QStringLiteral("Zoom"), QStringLiteral("Zoom-"), QStringLiteral("Zoom+"), self, m_slider);
    m_focusRow = new VPtzAdjustPanel(QStringLiteral("Focus"), QStringLiteral("Near focus"), QStringLiteral("Far focus"),
                                     self, m_slider);
    m_irisRow = new VPtzAdjustPanel(QStringLiteral("Iris"), QStringLiteral("Iris close"), QStringLiteral("Iris open"),
                                    self, m_slider);
    m_zoomRow->setObjectName(QStringLiteral("zoomRow"));
    m_focusRow->setObjectName(QStringLiteral("focusRow"));
    m_irisRow->setObjectName(QStringLiteral("irisRow"));
    // The lens rows were given the slider and send three values, speed included, so their signals
    // pass straight on as the page's own.
    connect(m_zoomRow, SIGNAL(btnOperated(bool, bool, int)), this, SIGNAL(zoomBtnOperated(bool, bool, int)));
    connect(m_focusRow, SIGNAL(btnOperated(bool, bool, int)), this, SIGNAL(focusBtnOperated(bool, bool, int)));
    connect(m_irisRow, SIGNAL(btnOperated(bool, bool, int)), this, SIGNAL(irisBtnOperated(bool, bool, int)));
    // Stays off until setOpertureEnble reports that the camera's iris can be operated.
    m_irisRow->setEnabled(false);
    lens->addWidget(m_zoomRow);
    lens->addWidget(m_focusRow);
    lens->addWidget(m_irisRow);
    lens->addSpacing(2);
    padRow->addLayout(lens);
    padRow->addSpacing(16);
    column->addLayout(padRow);

    column->addSpacing(27);
    QvLogic::setMyFixedHeight(m_slider, 20);
    connect(m_slider, &VPtzSlider::setSpeedValue, this, &VPtzPage::setSpeedValue);
    column->addWidget(m_slider);
    column->addSpacing(25);

    QHBoxLayout* functions = createHBoxLayout();
    const QSize size(84, 32);
    functions->addSpacing(8);
    m_humanTrackBtn = makeHumanTrackButton(QStringLiteral("Humanoid tracking"), size, area, false);
    m_humanTrackBtn->setObjectName(QStringLiteral("humanTrack"));
    m_humanTrackBtn->setCheckable(true);
    connect(m_humanTrackBtn, SIGNAL(clicked()), this, SLOT(humanTrackClicked()));
    functions->addWidget(m_humanTrackBtn);
    functions->addSpacing(8);
    // The first picture is the enabled look, so these show their _disable pictures while enabled.
    const auto imageButton = [&](const QString& picture, const QString& tip, const QString& name, const char* signal) {
        QPushButton* b = makePtzImageButton(
            QStringLiteral("url(./skin/client/default/CommonUI/%1_disable.png)").arg(picture),
            QStringLiteral("url(./skin/client/default/CommonUI/%1.png)").arg(picture), tip, size, area, false);
        b->setObjectName(name);
        b->setEnabled(false);
        // The last argument names one of the page's own signals, so a click leaves the page
        // without a slot in between.
        connect(b, SIGNAL(clicked()), this, signal);
        functions->addWidget(b);
        return b;
    };
    // Off until setOnekeyFocusEnble switches it on; the lens button below waits for
    // setLenInitEnble in the same way.
    m_oneKeyFocusBtn = imageButton(QStringLiteral("ptz_oneclick_focus"), QStringLiteral("One Key Focus"),
                                   QStringLiteral("oneKeyFocus"), SIGNAL(oneClickFocus()));
    functions->addSpacing(8);
    m_lensInitBtn = imageButton(QStringLiteral("ptz_lens_init"), QStringLiteral("Init Camera"),
                                QStringLiteral("lensInit"), SIGNAL(lensInit()));
    functions->addStretch();
    column->addLayout(functions);
    column->addSpacing(24);
    // The rows above add up to more than the design height: the area grows to hold them rather
    // than squeeze the lens rows under their buttons.
    area->setFixedHeight(qMax(area->minimumHeight(), column->totalMinimumSize().height()));
    return area;
}

// Builds the area under the controls with the preset table in tab 0 and the cruise routes in tab
// 1. The page itself only relays: requests from both tabs become its own signals, and refreshes
// are passed down to them.
QWidget* VPtzPage::buildTabArea()
{
    SkinMgr* skin = qvSkinMgr();
    m_tabArea = new QWidget(this);
    m_tabArea->setObjectName(QStringLiteral("ptzTabArea"));
    // Starts hidden, as the window starts folded; setListVisible shows it when the fold button is
    // clicked.
    m_tabArea->hide();
    auto* layout = new QVBoxLayout(m_tabArea);
    QvLogic::setLayoutMarginsAndSpacing(layout, 8, 0, 8, 16, 0);
    auto* tabs = new QTabWidget(m_tabArea);
    tabs->setObjectName(QStringLiteral("ptzTabs"));
    // The sheet's lengths are design pixels too, or the tab headers keep their factor-1 size in
    // a scaled window; the font size is left to the client, as everywhere.
    using DesignPixels::px;
    // The first arg() call fills %1 to %4 with colours. The second takes the lowest markers left,
    // in order: tab width 130 in %5, tab height 32 in %6, tab radius 4 in %7, frame radius 6 in
    // %8, scroll bar width 4 in %9 and handle radius 2 in %10. A new marker must keep this order,
    // or the values after it move by one place.
    tabs->setStyleSheet(
        QStringLiteral(
            "QTabBar::tab{border:none;width:%5px;height:%6px;font-size:14px;color:%3;background-color:%2;}QTabBar::"
            "tab:selected{color:white;border:none;color:white;background: %1; border-radius: %7px;}QTabWidget::pane{"
            "border:none;}QTabWidget{background: %2; border-radius: %8px;}QScrollBar:vertical { width:%9px; "
            "background:rgba(255, 255, 255, 0.1); }QScrollBar::handle:vertical { min-width: %9px;border-radius: %10px; "
            "background: %4; }QScrollBar::add-page:vertical, QScrollBar::sub-page : vertical{background:background:"
            "rgba(255, 255, 255, 0.1);}QScrollBar:horizontal  { width:%9px; background:rgba(255, 255, 255, 0.1); }"
            "QScrollBar::handle:horizontal  { min-width: %9px;border-radius: %10px; background: %4; }QScrollBar::"
            "add-page:horizontal , QScrollBar::sub-page : horizontal {background:background:rgba(255, 255, 255, "
            "0.1);}")
            .arg(skin->ptzTabColor(), skin->ptzBarColor(), skin->secondLevelTextColor(), skin->listHover())
            .arg(px(130), px(32), px(4), px(6), px(4), px(2)));
    layout->addWidget(tabs);

    // Tab 0: the presets.
    auto* table = new VPtzTable(
        this, 2, {QStringLiteral("ptz_call.png"), QStringLiteral("ptz_setting.png"), QStringLiteral("ptz_clear.png")},
        {QStringLiteral("Call"), QStringLiteral("Set"), QStringLiteral("Del")});
    table->setObjectName(QStringLiteral("presetTable"));
    auto* delegate = new VPtzDelegate(this, 1, 2);
    // Given the speed slider, as its call, set and clear signals carry a speed beside the preset.
    m_presetModel = new VPtzPresetModel(m_slider);
    registerPtzMetaTypes();
    connect(this, SIGNAL(refreshPresetList(const QList<PresetData>&)), m_presetModel,
            SLOT(refreshPresetList(const QList<PresetData>&)));
    connect(m_presetModel, SIGNAL(callPreset(const PresetData&, const int&)), this,
            SIGNAL(callPreset(const PresetData&, const int&)));
    connect(m_presetModel, SIGNAL(renamePreset(int, const QString&)), this, SIGNAL(renamePreset(int, const QString&)));
    connect(m_presetModel, SIGNAL(setPresetPos(const PresetData&, const int&)), this,
            SIGNAL(setPresetPos(const PresetData&, const int&)));
    connect(m_presetModel, SIGNAL(clearPreset(const PresetData&, const int&)), this,
            SIGNAL(clearPreset(const PresetData&, const int&)));
    // A click on a cell button goes to the model, which answers with one of the preset signals
    // connected above.
    connect(table, SIGNAL(clickTableBtn(int, int)), m_presetModel, SLOT(clickTableBtn(int, int)));
    connect(table, SIGNAL(entered(QModelIndex)), this, SLOT(showToolTip(QModelIndex)));
    setupPtzTable(table, delegate, m_presetModel, {43, 130, 74});
    const QString presetTitle = tr("Preset");
    tabs->addTab(table, presetTitle);
    tabs->setTabToolTip(0, presetTitle);

    // Tab 1: the cruise routes.
    auto* cruises = new VPtzCruiseMgr(this, m_slider);
    cruises->setObjectName(QStringLiteral("cruiseMgr"));
    connect(this, SIGNAL(refreshCruiseList(const QStringList&)), cruises,
            SIGNAL(refreshCruiseList(const QStringList&)));
    // The same list feeds the preset table and the cruise editor, so both work from the same
    // presets.
    connect(this, SIGNAL(refreshPresetList(const QList<PresetData>&)), cruises,
            SIGNAL(refreshPresetList(const QList<PresetData>&)));
    connect(this, SIGNAL(refreshCruiseContent(int, const QList<int>&, const QList<int>&)), cruises,
            SIGNAL(refreshCruiseContent(int, const QList<int>&, const QList<int>&)));
    // The answer returns through the refreshCruiseContent connection above, with the same cruise
    // number.
    connect(cruises, SIGNAL(loadCruiseContent(int)), this, SIGNAL(loadCruiseContent(int)));
    connect(cruises, SIGNAL(saveCruise(int, const QList<int>&, const QList<int>&, const int&)), this,
            SIGNAL(saveCruise(int, const QList<int>&, const QList<int>&, const int&)));
    connect(cruises, SIGNAL(clearCruise(int)), this, SIGNAL(clearCruise(int)));
    connect(cruises, SIGNAL(startCruise(int)), this, SIGNAL(startCruise(int)));
    connect(cruises, SIGNAL(stopCruise()), this, SIGNAL(stopCruise()));
    connect(cruises, SIGNAL(renameCruise(int, const QString&)), this, SIGNAL(renameCruise(int, const QString&)));
    // A new route list also closes an open editor, whose route may belong to the list just
    // replaced. Connected after the list refresh, it brings the list forward once the new names
    // are in.
    connect(this, SIGNAL(refreshCruiseList(const QStringList&)), cruises, SLOT(editCompleted()));
    const QString cruiseTitle = QStringLiteral("Cruise route");
    tabs->addTab(cruises, cruiseTitle);
    // Index 1 depends on the presets having been added first.
    tabs->setTabToolTip(1, cruiseTitle);
    return m_tabArea;
}

void VPtzPage::setListVisible(const bool& visible) { m_tabArea->setVisible(visible); }

// Ends any press still held on the page as if the user had let go. The window calls it before it
// shows another page and when it is destroyed, and the page calls it from its own destructor.
void VPtzPage::releaseHeldButtons()
{
    for (VPtzAdjustPanel* row : {m_zoomRow, m_focusRow, m_irisRow})
        if (row)
            row->releaseHeld();
    if (m_directPanel)
        m_directPanel->releaseHeld();
}

void VPtzPage::directPanelOperated(int direction, bool isPress)
{
    // The speed is read at the moment of the event, so a press may carry 5 and its release 8 if
    // the slider moved in between; the controller then sends the stop with the recorded 5.
    Q_EMIT directBtnOperated(direction, isPress, m_slider->value());
}

void VPtzPage::humanTrackClicked()
{
    // The button is checkable, so Qt has already flipped its check mark when clicked() arrives.
    // The new state is therefore taken from m_humanTrackOpen and not from the button.
    const bool open = !m_humanTrackOpen;
    Q_EMIT setHumanTrack(open, m_slider->value());
    // Adopts the new state at once without waiting for the camera; a later refresh from the
    // controller can still correct it.
    refreshHumanTrack(open);
}

void VPtzPage::refreshHumanTrack(const bool& isHumanTrackOpen)
{
    // setChecked() does not emit clicked(), so a state reported by the camera is shown without
    // being sent back as a command.
    if (isHumanTrackOpen != m_humanTrackOpen)
        m_humanTrackBtn->setChecked(isHumanTrackOpen);
    m_humanTrackOpen = isHumanTrackOpen;
}

void VPtzPage::showToolTip(QModelIndex index) { showPtzCellToolTip(index); }

void VPtzPage::setHumanTrackEnble(const bool& isEnble) { m_humanTrackBtn->setEnabled(isEnble); }
void VPtzPage::setLenInitEnble(const bool& isEnble) { m_lensInitBtn->setEnabled(isEnble); }
void VPtzPage::setOnekeyFocusEnble(const bool& isEnble) { m_oneKeyFocusBtn->setEnabled(isEnble); }
void VPtzPage::setOpertureEnble(const bool& isEnble) { m_irisRow->setEnabled(isEnble); }

void VPtzPage::setSpeedInfo(const int& minValue, const int& maxValue, const int& value)
{
    // The range goes before the value: with a camera range of 1 to 64, a value of 40 lies outside
    // the starting range of 1 to 10 and fits only once the new limits are set.
    m_slider->setRange(minValue, maxValue);
    m_slider->setValue(value);
}

// ---- VPtzCtrlUI

VPtzCtrlUI::VPtzCtrlUI()
    : QWidget(nullptr)
{
    SkinMgr* skin = qvSkinMgr();
    // The selector is the object name set just below, which keeps the border and background on the
    // window itself and off its children.
    setStyleSheet(QStringLiteral("#VPtzCtrlUI{background-color: %1;border: 1px solid %2;font-size:14px;}")
                      .arg(skin->themeColor(), skin->dlgBorderColor()));
    setObjectName(QStringLiteral("VPtzCtrlUI"));
    QVBoxLayout* layout = createVBoxLayout();
    // Leaves one pixel free on each side, or the children would cover the border from the style
    // sheet.
    layout->setContentsMargins(1, 1, 1, 1);
    setLayout(layout);

    // VPtzPage takes its parent as a reference to a pointer, which cannot bind to this directly,
    // so a named variable stands in; the ui variable further down serves the bind function in the
    // same way.
    QWidget* self = this;
    auto* title = new VPtzTitleBar(QStringLiteral("PTZ control"), self);
    title->setObjectName(QStringLiteral("ptzTitleBar"));
    connect(title, SIGNAL(close()), this, SLOT(hide()));
    // Runs after hide(). Hiding an unfolded window folds it first, so expandWnd(false) goes out
    // before setCloseWndPtz.
    connect(title, SIGNAL(close()), this, SIGNAL(setCloseWndPtz()));
    layout->addWidget(title);

    m_stack = createStackedLayout();
    layout->addLayout(m_stack);
    auto* select = new QLabel(QStringLiteral("Please select a video"), this);
    select->setObjectName(QStringLiteral("selectVideo"));
    select->setStyleSheet(QStringLiteral("color:%1;font-size:14px;").arg(skin->secondLevelTextColor()));
    select->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(select);
    auto* loading = new LoadingPage(this, false);
    loading->setObjectName(QStringLiteral("ptzLoading"));
    m_stack->addWidget(loading);
    m_page = new VPtzPage(self);
    m_page->setObjectName(QStringLiteral("ptzPage"));
    m_stack->addWidget(m_page);
    VPtzCtrlUI* ui = this;
    // From here on the page's signals reach the window, and the window's refreshes reach the page,
    // whether or not a controller is bound yet.
    bindPtzUiAndPage(ui, m_page);
    m_stack->setCurrentIndex(SelectVideoPage);

    m_foldBtn = new QPushButton(this);
    m_foldBtn->setObjectName(QStringLiteral("ptzFold"));
    QvLogic::setMyFixedHeight(m_foldBtn, 16);
    m_foldBtn->setStyleSheet(QStringLiteral("background-color:%1;border:none;").arg(skin->ptzBarColor()));
    // The folded picture matches the tab area, which starts hidden.
    const QPixmap picture = foldPicture(false);
    m_foldBtn->setIcon(QIcon(picture));
    m_foldBtn->setIconSize(picture.size());
    m_foldBtn->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_foldBtn);
    connect(m_foldBtn, SIGNAL(clicked()), this, SLOT(onExpandBtnClick()));

    // Made before the controller is bound: on Set and Del the loading page comes first.
    connect(this, SIGNAL(setPresetPos(const PresetData&, const int&)), this, SLOT(startLoading()));
    // Slots run in the order of their connection. The controller reads the presets back and emits
    // refreshCompleted before its slot returns, so if startLoading ran after it, the loading page
    // would stay in front.
    connect(this, SIGNAL(clearPreset(const PresetData&, const int&)), this, SLOT(startLoading()));
}

VPtzCtrlUI::~VPtzCtrlUI()
{
    // While the relays to the controller still stand.
    if (m_page)
        m_page->releaseHeldButtons();
}

// True shows the loading page and false the prompt to select a video; the control page is reached
// through refreshCompleted.
void VPtzCtrlUI::setPage(const bool& loading) { showStackPage(loading ? LoadingPageIndex : SelectVideoPage); }
void VPtzCtrlUI::startLoading() { showStackPage(LoadingPageIndex); }
void VPtzCtrlUI::refreshCompleted() { showStackPage(PtzPageIndex); }

void VPtzCtrlUI::showStackPage(int page)
{
    // Released before the switch, because the buttons are about to be covered and the camera would
    // keep moving if the user's own release never reached them. Showing the control page again
    // releases nothing.
    if (page != PtzPageIndex && m_page)
        m_page->releaseHeldButtons();
    m_stack->setCurrentIndex(page);
}

// Flips the fold state and brings the picture and the tab area in line with it. hideEvent calls it
// too, so it must not rely on a real click.
void VPtzCtrlUI::onExpandBtnClick()
{
    m_unfolded = !m_unfolded;
    const QPixmap picture = foldPicture(m_unfolded);
    m_foldBtn->setIcon(QIcon(picture));
    m_foldBtn->setIconSize(picture.size());
    m_page->setListVisible(m_unfolded);
    // Sent last, so that a receiver which resizes the window finds the tab area already shown or
    // hidden.
    Q_EMIT expandWnd(m_unfolded);
}

// A QWidget subclass does not draw its style sheet background and border by itself, so they have
// to be painted here.
void VPtzCtrlUI::paintEvent(QPaintEvent*) { StylePainter::PaintEvent(this); }

void VPtzCtrlUI::hideEvent(QHideEvent* event)
{
    // A hidden window folds itself, so it comes back folded, and receivers of expandWnd learn that
    // the extra space is no longer needed.
    if (m_unfolded)
        onExpandBtnClick();
    QWidget::hideEvent(event);
}

// ---- bindings

void bindPtzUiAndPage(VPtzCtrlUI*& ui, VPtzPage*& page)
{
    // With either side null, nothing is connected at all.
    if (!ui || !page)
        return;
    // The window is the first object, so true runs from window to page and false from page to
    // window.
    connectLinks(ui, page,
                 {{true, SIGNAL(refreshHumanTrack(const bool&)), SLOT(refreshHumanTrack(const bool&))},
                  {true, SIGNAL(setHumanTrackEnble(const bool&)), SLOT(setHumanTrackEnble(const bool&))}});
    // These use member pointers, so a changed signature fails at build time and not at run time as
    // in the text entries.
    QObject::connect(ui, &VPtzCtrlUI::setLenInitEnble, page, &VPtzPage::setLenInitEnble);
    QObject::connect(ui, &VPtzCtrlUI::setOnekeyFocusEnble, page, &VPtzPage::setOnekeyFocusEnble);
    QObject::connect(ui, &VPtzCtrlUI::setOpertureEnble, page, &VPtzPage::setOpertureEnble);
    // Entries with SIGNAL on both sides chain one signal to the next, and the window merely passes
    // them on. A press on Zoom+ runs from the lens row's btnOperated to the page's
    // zoomBtnOperated, then the window's, and ends in the controller's slot, where it becomes a
    // device command.
    connectLinks(
        ui, page,
        {{true, SIGNAL(setSpeedInfo(const int&, const int&, const int&)),
          SLOT(setSpeedInfo(const int&, const int&, const int&))},
         {false, SIGNAL(setSpeedValue(int)), SIGNAL(setSpeedValue(int))},
         {true, SIGNAL(refreshPresetList(const QList<PresetData>&)),
          SIGNAL(refreshPresetList(const QList<PresetData>&))},
         {true, SIGNAL(refreshCruiseList(const QStringList&)), SIGNAL(refreshCruiseList(const QStringList&))},
         {true, SIGNAL(refreshCruiseContent(int, const QList<int>&, const QList<int>&)),
          SIGNAL(refreshCruiseContent(int, const QList<int>&, const QList<int>&))},
         {false, SIGNAL(setHumanTrack(bool, int)), SIGNAL(setHumanTrack(bool, int))},
         {false, SIGNAL(directBtnOperated(int, bool, int)), SIGNAL(directBtnOperated(int, bool, int))},
         {false, SIGNAL(zoomBtnOperated(bool, bool, int)), SIGNAL(zoomBtnOperated(bool, bool, int))},
         {false, SIGNAL(focusBtnOperated(bool, bool, int)), SIGNAL(focusBtnOperated(bool, bool, int))},
         {false, SIGNAL(irisBtnOperated(bool, bool, int)), SIGNAL(irisBtnOperated(bool, bool, int))},
         {false, SIGNAL(oneClickFocus()), SIGNAL(oneClickFocus())},
         {false, SIGNAL(lensInit()), SIGNAL(lensInit())},
         {false, SIGNAL(callPreset(const PresetData&, const int&)), SIGNAL(callPreset(const PresetData&, const int&))},
         {false, SIGNAL(setPresetPos(const PresetData&, const int&)),
          SIGNAL(setPresetPos(const PresetData&, const int&))},
         {false, SIGNAL(renamePreset(int, const QString&)), SIGNAL(renamePreset(int, const QString&))},
         {false, SIGNAL(clearPreset(const PresetData&, const int&)),
          SIGNAL(clearPreset(const PresetData&, const int&))},
         {false, SIGNAL(renameCruise(int, const QString&)), SIGNAL(renameCruise(int, const QString&))},
         {false, SIGNAL(startCruise(int)), SIGNAL(startCruise(int))},
         {false, SIGNAL(stopCruise()), SIGNAL(stopCruise())},
         {false, SIGNAL(clearCruise(int)), SIGNAL(clearCruise(int))},
         {false, SIGNAL(loadCruiseContent(int)), SIGNAL(loadCruiseContent(int))},
         {false, SIGNAL(saveCruise(int, const QList<int>&, const QList<int>&, const int&)),
          SIGNAL(saveCruise(int, const QList<int>&, const QList<int>&, const int&))}});
}

// Joins controller and window, with the controller as the first object: true carries camera state
// to the window, false carries user actions to the controller's slots. Call it once per pair,
// since a second call would double each connection and send commands twice. The window has to be
// fully built by then, so that its own loading slots are connected ahead of the controller's.
void bindPtzCtrlMgrAndUi(VPtzCtrlUI*& ui, VPtzCtrlMgr*& mgr)
{
    if (!ui || !mgr)
        return;
    connectLinks(mgr, ui,
                 {{true, SIGNAL(refreshHumanTrack(const bool&)), SIGNAL(refreshHumanTrack(const bool&))},
                  {true, SIGNAL(setHumanTrackEnble(const bool&)), SIGNAL(setHumanTrackEnble(const bool&))}});
    QObject::connect(mgr, &VPtzCtrlMgr::setLenInitEnble, ui, &VPtzCtrlUI::setLenInitEnble);
    QObject::connect(mgr, &VPtzCtrlMgr::setOnekeyFocusEnble, ui, &VPtzCtrlUI::setOnekeyFocusEnble);
    QObject::connect(mgr, &VPtzCtrlMgr::setOpertureEnble, ui, &VPtzCtrlUI::setOpertureEnble);
    // User actions end in slots here, whereas camera state goes on as window signals towards the
    // page. The exception is refreshCompleted, which ends in the window, because the window itself
    // switches to the control page. A new user action needs an entry both here and in
    // bindPtzUiAndPage, or it stops halfway.
    connectLinks(
        mgr, ui,
        {{true, SIGNAL(setSpeedInfo(const int&, const int&, const int&)),
          SIGNAL(setSpeedInfo(const int&, const int&, const int&))},
         {true, SIGNAL(refreshPresetList(const QList<PresetData>&)),
          SIGNAL(refreshPresetList(const QList<PresetData>&))},
         {true, SIGNAL(refreshCruiseList(const QStringList&)), SIGNAL(refreshCruiseList(const QStringList&))},
         {true, SIGNAL(refreshCompleted()), SLOT(refreshCompleted())},
         {false, SIGNAL(setSpeedValue(int)), SLOT(setSpeedValue(int))},
         {false, SIGNAL(directBtnOperated(int, bool, int)), SLOT(directBtnOperated(int, bool, int))},
         {false, SIGNAL(zoomBtnOperated(bool, bool, int)), SLOT(zoomBtnOperated(bool, bool, int))},
         {false, SIGNAL(focusBtnOperated(bool, bool, int)), SLOT(focusBtnOperated(bool, bool, int))},
         {false, SIGNAL(irisBtnOperated(bool, bool, int)), SLOT(irisBtnOperated(bool, bool, int))},
         {false, SIGNAL(setHumanTrack(bool, int)), SLOT(setHumanTrack(bool, int))},
         {false, SIGNAL(oneClickFocus()), SLOT(oneClickFocus())},
         {false, SIGNAL(lensInit()), SLOT(lensInit())},
         {false, SIGNAL(callPreset(const PresetData&, const int&)), SLOT(callPreset(const PresetData&, const int&))},
         {false, SIGNAL(setPresetPos(const PresetData&, const int&)),
          SLOT(setPresetPos(const PresetData&, const int&))},
         {false, SIGNAL(renamePreset(int, const QString&)), SLOT(renamePreset(int, const QString&))},
         {false, SIGNAL(clearPreset(const PresetData&, const int&)), SLOT(clearPreset(const PresetData&, const int&))},
         {false, SIGNAL(renameCruise(int, const QString&)), SLOT(renameCruise(int, const QString&))},
         {false, SIGNAL(startCruise(int)), SLOT(startCruise(int))},
         {false, SIGNAL(stopCruise()), SLOT(stopCruise())},
         {false, SIGNAL(clearCruise(int)), SLOT(clearCruise(int))},
         {false, SIGNAL(saveCruise(int, const QList<int>&, const QList<int>&, const int&)),
          SLOT(saveCruise(int, const QList<int>&, const QList<int>&, const int&))},
         {false, SIGNAL(loadCruiseContent(int)), SLOT(loadCruiseContent(int))},
         {true, SIGNAL(refreshCruiseContent(int, const QList<int>&, const QList<int>&)),
          SIGNAL(refreshCruiseContent(int, const QList<int>&, const QList<int>&))}});
}
