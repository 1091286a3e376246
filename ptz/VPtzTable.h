#pragma once
// The list tables of the PTZ window's tabs: a table with per-row icon buttons, its
// painted delegate, and the cruise-route list.
#include <QPen>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

class VPtzCruiseModel;

// Shows a cell's display text as a tool tip at the cursor; "Invalid index" in the log otherwise.
void showPtzCellToolTip(const QModelIndex& index);
// The cell text of the PTZ tables: 12 px in from the left, 14 px, left and centred, elided.
void paintPtzCellText(QPainter* painter, const QRect& cell, const QString& text, const QPen& pen);

class VPtzTable : public QTableView {
    Q_OBJECT

public:
    VPtzTable(QWidget* const& parent, const int& btnColumn, const QStringList& icons, const QStringList& toolTips);

    void reset() override;

Q_SIGNALS:
    void clickTableBtn(int row, int col);

public Q_SLOTS:
    void clickRowBtn();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createRowBtn(QWidget* container, int row, int btn, int slot);
    void showRowWidgets();

    QList<QWidget*> m_rowWidgets; // owned by the view as index widgets
    int m_btnColumn = 0;
    QStringList m_icons;
    QStringList m_toolTips;
};

class VPtzDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    VPtzDelegate(QWidget* const& parent, const int& editColumn, const int& hiddenColumn);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    int m_editColumn = 0;
    int m_hiddenColumn = 0;
};

class VPtzCruiseList : public QWidget {
    Q_OBJECT

public:
    explicit VPtzCruiseList(QWidget* const& parent);
    ~VPtzCruiseList() override;

    QString cruiseName(const int& row) const;
    int cruiseCount() const;

Q_SIGNALS:
    void clickTableBtn(int row, int col);
    void refreshCruiseList(const QStringList& list);
    void stopCruise();
    void renameCruise(int cruiseIndex, const QString& cruiseName);

public Q_SLOTS:
    void showToolTip(QModelIndex index);

private:
    VPtzCruiseModel* m_model = nullptr;
};
