#pragma once
#include "qvcommonui_export.h"

#include "logic/ViewLayout.h"

#include <QMenu>
#include <QWidget>

class QPushButton;

// The live view's row of five layout buttons (1, 4, 9, 16 and 25 panes). It shows the
// layout stored in the settings when built and stores every choice there.
class QVCOMMONUI_EXPORT CamViewWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 5;

    explicit CamViewWidget(QWidget* parent = nullptr);
    ~CamViewWidget() override;

Q_SIGNALS:
    void sig_ViewLayoutClicked(ZT_VIEW_LAYOUT_TYPE layoutType);

public Q_SLOTS:
    // Acts only for a click on one of the row's buttons.
    void onViewLayoutClicked();

private:
    QPushButton* m_buttons[ButtonCount] = {};
};

// A menu page offering 26 layouts in three titled groups (standard, wide, corridor). It
// only reports the choice: it stores nothing and does not close itself.
class QVCOMMONUI_EXPORT CamViewMenu : public QMenu {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 26;

    explicit CamViewMenu(QWidget* parent = nullptr);
    ~CamViewMenu() override;

Q_SIGNALS:
    void sig_ViewLayoutClicked(ZT_VIEW_LAYOUT_TYPE layoutType);

public Q_SLOTS:
    // Acts only for a click on one of the menu's buttons.
    void onViewLayoutClicked();

private:
    QPushButton* m_buttons[ButtonCount] = {};
};
