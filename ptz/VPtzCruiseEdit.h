#pragma once
// The editor of one cruise route's points, its delegate and its header.
#include "ptz/PtzTypes.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QWidget>

class QLabel;
class QTableView;
class VPtzCruiseEditModel;
class VPtzSlider;

class VPtzCruiseEdit : public QWidget {
    Q_OBJECT

public:
    VPtzCruiseEdit(QWidget* const& parent, VPtzSlider*& slider);
    ~VPtzCruiseEdit() override;

    void setCruiseName(const QString& name);
    void scrollToTop();
    void selectPoint(const int& row);

Q_SIGNALS:
    void refreshPresetList(const QList<PresetData>& presetDatas);
    void refreshCruiseContent(int cruiseIndex, const QList<int>& presetId, const QList<int>& presetDuration);
    void saveCruise(int cruiseIndex, const QList<int>& presetId, const QList<int>& presetDuration, const int& speed);
    void editCompleted();

public Q_SLOTS:
    // Up on the first row, Down on the last and Delete without a current row do nothing;
    // Add with 20 points shows the limit and adds none.
    void btnUpClick();
    void btnDownClick();
    void btnAddClick();
    void btnDeleteClick();

private:
    int currentRow() const;

    QLabel* m_title = nullptr;
    QTableView* m_table = nullptr;
    VPtzCruiseEditModel* m_model = nullptr;
    QStyledItemDelegate* m_delegate = nullptr; // made without a Qt parent
};

struct VPtzCruiseEditDelegate : public QStyledItemDelegate {
    VPtzCruiseEditDelegate();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

struct VPtzCruiseEditHeader : public QHeaderView {
    VPtzCruiseEditHeader(const Qt::Orientation& orientation, QWidget* const& parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
