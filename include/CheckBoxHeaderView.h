#pragma once
#include "qvcommonui_export.h"

#include <QHeaderView>
#include <QPixmap>

// A table header painted from the skin whose first section can carry a select-all check
// box; a press anywhere in that section toggles it and reports the new state.
class QVCOMMONUI_EXPORT CheckBoxHeaderView : public QHeaderView {
    Q_OBJECT
public:
    CheckBoxHeaderView(Qt::Orientation orientation, bool checkable, QWidget* parent = nullptr);
    ~CheckBoxHeaderView() override;

    // Ignored without a check box and when the state is already checked; emits nothing.
    void setChecked(bool checked);
    bool isChecked();

Q_SIGNALS:
    void checkBoxClicked(bool checked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    bool m_checked = false;
    bool m_checkable = false;
    QPixmap m_checkedPixmap;
    QPixmap m_uncheckedPixmap;
};
