#pragma once
// The "Cruise route" tab: the list of cruise routes over the editor of one route's points.
#include "ptz/PtzTypes.h"

#include <QWidget>

class QStackedLayout;
class VPtzCruiseEdit;
class VPtzCruiseList;
class VPtzSlider;

class VPtzCruiseMgr : public QWidget {
    Q_OBJECT

public:
    VPtzCruiseMgr(QWidget* const& parent, VPtzSlider*& slider);

Q_SIGNALS:
    void loadCruiseContent(int cruiseIndex);
    void refreshPresetList(const QList<PresetData>& presetDatas);
    void refreshCruiseList(const QStringList& list);
    void refreshCruiseContent(int cruiseIndex, const QList<int>& presetId, const QList<int>& presetDuration);
    void saveCruise(int cruiseIndex, const QList<int>& presetId, const QList<int>& presetDuration, const int& speed);
    void clearCruise(int cruiseIndex);
    void startCruise(int cruiseIndex);
    void stopCruise();
    void renameCruise(int cruiseIndex, const QString& cruiseName);

public Q_SLOTS:
    // Columns other than 0 to 2 do nothing; a clear needs Yes, and is dropped when the list
    // was refreshed while the question was open.
    void clickTableBtn(int row, int col);
    void editCompleted();

private:
    QStackedLayout* m_stack = nullptr;
    VPtzCruiseEdit* m_edit = nullptr;
    VPtzCruiseList* m_list = nullptr;
    quint64 m_listRefreshes = 0; // a clear confirmed across a refresh is dropped
};
