/*
 * Declares the two layers of the PTZ window and the functions that take them in pairs for binding.
 * The inner page holds the control widgets and the preset model, and the outer window holds the
 * stack, the fold state and a pointer to that page. Both declare the same command and list signals
 * with the same parameters, so a signal can be passed from one layer to the other unchanged. The
 * manager appears here only as a forward-declared type in a binding function, so neither widget
 * class depends on it.
 */
#pragma once
// The PTZ window: title bar, the pages "Please select a video", loading and PTZ
// control, and the fold strip that shows the preset and cruise tabs.
#include "ptz/PtzTypes.h"

#include <QModelIndex>
#include <QWidget>

class QPushButton;
class QStackedLayout;
class VPtzAdjustPanel;
class VPtzCtrlMgr;
class VPtzDirectPanel;
class VPtzPresetModel;
class VPtzSlider;

class VPtzPage : public QWidget {
    Q_OBJECT

public:
    // Takes a reference to a pointer, so the caller must pass a QWidget* variable; this, nullptr
    // or a pointer to a derived class does not bind.
    explicit VPtzPage(QWidget*& parent);
    ~VPtzPage() override;

    void setListVisible(const bool& visible);
    // A held arrow or lens button comes up: its stop goes out once.
    void releaseHeldButtons();

public Q_SLOTS:
    void directPanelOperated(int direction, bool isPress);
    void humanTrackClicked();
    void refreshHumanTrack(const bool& isHumanTrackOpen);
    void showToolTip(QModelIndex index);
    void setHumanTrackEnble(const bool& isEnble);
    void setLenInitEnble(const bool& isEnble);
    void setOnekeyFocusEnble(const bool& isEnble);
    void setOpertureEnble(const bool& isEnble);
    void setSpeedInfo(const int& minValue, const int& maxValue, const int& value);

Q_SIGNALS:
    // A movement is a pair of signals: isPress true starts it and false stops it. A press without
    // its release would leave the camera moving, which is why releaseHeldButtons exists.
    void directBtnOperated(int direction, bool isPress, int speed);
    void zoomBtnOperated(bool isAdd, bool isPress, int speed);
    void focusBtnOperated(bool isAdd, bool isPress, int speed);
    void irisBtnOperated(bool isAdd, bool isPress, int speed);
    void setHumanTrack(bool isOpen, int speed);
    void oneClickFocus();
    void lensInit();
    void callPreset(const PresetData& data, const int& speed);
    void setPresetPos(const PresetData& data, const int& speed);
    void renamePreset(int presetIndex, const QString& presetName);
    void clearPreset(const PresetData& data, const int& speed);
    void renameCruise(int cruiseIndex, const QString& cruiseName);
    void startCruise(int cruiseIndex);
    void stopCruise();
    void clearCruise(int cruiseIndex);
    void loadCruiseContent(int cruiseIndex);
    // The two lists run in parallel, one entry per point. Ids count from 1 and durations are
    // seconds: ids {3, 1} with durations {10, 5} mean ten seconds at the third preset, then five
    // at the first.
    void refreshCruiseContent(int cruiseIndex, const QList<int>& presetId, const QList<int>& presetDuration);
    void saveCruise(int cruiseIndex, const QList<int>& presetId, const QList<int>& presetDuration, const int& speed);
    // Carries the whole list, not a change to it: the slots of this name in the preset model and
    // the cruise edit model both replace what they hold.
    void refreshPresetList(const QList<PresetData>& presetDatas);
    void refreshCruiseList(const QStringList& list);
    void setSpeedValue(int value);

private:
    QWidget* buildControlArea();
    QWidget* buildTabArea();

    QWidget* m_tabArea = nullptr;
    // The table models copy a slider pointer in their constructors and send speed 0 when it is
    // null, so a slider has to exist before a model is built with it.
    VPtzSlider* m_slider = nullptr;
    QPushButton* m_humanTrackBtn = nullptr;
    QPushButton* m_lensInitBtn = nullptr;
    QPushButton* m_oneKeyFocusBtn = nullptr;
    VPtzAdjustPanel* m_irisRow = nullptr;
    bool m_humanTrackOpen = false;
    VPtzDirectPanel* m_directPanel = nullptr;
    VPtzAdjustPanel* m_zoomRow = nullptr;
    VPtzAdjustPanel* m_focusRow = nullptr;
    // A Qt view does not take ownership of its model, so neither the view nor a parent deletes
    // this one.
    VPtzPresetModel* m_presetModel = nullptr; // made without a Qt parent
};

class VPtzCtrlUI : public QWidget {
    Q_OBJECT

public:
    VPtzCtrlUI();
    ~VPtzCtrlUI() override;

    void setPage(const bool& loading);

public Q_SLOTS:
    void onExpandBtnClick();
    void refreshCompleted();
    void startLoading();

Q_SIGNALS:
    void expandWnd(bool isNowExpand);
    void directBtnOperated(int direction, bool isPress, int speed);
    void zoomBtnOperated(bool isAdd, bool isPress, int speed);
    void focusBtnOperated(bool isAdd, bool isPress, int speed);
    void irisBtnOperated(bool isAdd, bool isPress, int speed);
    void setHumanTrack(bool isOpen, int speed);
    void oneClickFocus();
    void lensInit();
    void callPreset(const PresetData& data, const int& speed);
    void setPresetPos(const PresetData& data, const int& speed);
    void renamePreset(int presetIndex, const QString& presetName);
    void clearPreset(const PresetData& data, const int& speed);
    void renameCruise(int cruiseIndex, const QString& cruiseName);
    void startCruise(int cruiseIndex);
    void stopCruise();
    void clearCruise(int cruiseIndex);
    void loadCruiseContent(int cruiseIndex);
    void refreshCruiseContent(int cruiseIndex, const QList<int>& presetId, const QList<int>& presetDuration);
    void saveCruise(int cruiseIndex, const QList<int>& presetId, const QList<int>& presetDuration, const int& speed);
    // From here to setSpeedInfo the window's signals carry the names and parameters of page slots:
    // state travels inward along them, while commands such as zoomBtnOperated travel outward.
    void refreshHumanTrack(const bool& isHumanTrackOpen);
    void refreshPresetList(const QList<PresetData>& presetDatas);
    void refreshCruiseList(const QStringList& list);
    void setHumanTrackEnble(const bool& isEnble);
    void setLenInitEnble(const bool& isEnble);
    void setOnekeyFocusEnble(const bool& isEnble);
    void setOpertureEnble(const bool& isEnble);
    void setSpeedInfo(const int& minValue, const int& maxValue, const int& value);
    void setSpeedValue(int value);
    void setCloseWndPtz();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showStackPage(int page);

    QPushButton* m_foldBtn = nullptr;
    bool m_unfolded = false;
    QStackedLayout* m_stack = nullptr;
    VPtzPage* m_page = nullptr;
};

// Both arguments are references to pointers, so they need variables of exactly these types.
void bindPtzUiAndPage(VPtzCtrlUI*& ui, VPtzPage*& page);
void bindPtzCtrlMgrAndUi(VPtzCtrlUI*& ui, VPtzCtrlMgr*& mgr);
