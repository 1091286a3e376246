#pragma once
// The main window's tab bar: a fixed main button, then closable tabs (newest first); tabs
// that do not fit are offered as clones in the menu behind a "more" button.
#include "qvcommonui_export.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QPushButton>
#include <QString>

class QHBoxLayout;
class QLabel;
class QMenu;
class QAction;
class QWidgetAction;

// One tab: icon, text and close button; the checked flag carries the tab's state (the
// button itself is not checkable).
class QVCOMMONUI_EXPORT HomePageMenuBtn : public QPushButton {
    Q_OBJECT
public:
    HomePageMenuBtn(const QString& text, const QString& iconName, QWidget* parent = nullptr);
    ~HomePageMenuBtn() override;

    void setCheckedState(bool checked);
    QString btnText() const;
    // The icon object name, which also identifies the tab.
    QString btnObjectName() const;

Q_SIGNALS:
    void closeMenu();
    void dragOuted();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class TabBtnWidget;
    // A tab's clone in the more menu: its text is the tab's, while its label shows, and its
    // width is measured from, only the leading part that a menu row can show.
    HomePageMenuBtn(const QString& text, const QString& iconName, const QString& shown, QWidget* parent);

    QPushButton* m_closeBtn = nullptr;
    QPushButton* m_iconBtn = nullptr;
    QLabel* m_textLabel = nullptr;
    bool m_checked = false;
    bool m_pressed = false;
    bool m_dragged = false;
    QPoint m_pressPos;
    QString m_text;
    QString m_iconName;
};

// The client makes the tabs and decides what they mean. A tab in the bar is the bar's child (the
// row takes it in) and is deleted with the bar; a tab taken out with removeTabBtn is the
// caller's again, hidden and without a parent. A tab the client deletes leaves the bar.
class QVCOMMONUI_EXPORT TabBtnWidget : public QFrame {
    Q_OBJECT
public:
    explicit TabBtnWidget(QWidget* parent = nullptr);
    ~TabBtnWidget() override;

    // Null is refused; call it once, before any tab.
    void addMainTabBtn(QPushButton* btn);
    // Null and tabs already in the bar are refused.
    void insertTabBtn(HomePageMenuBtn* tab);
    // Hands the tab back to the caller, who deletes it; a tab not in the bar is ignored.
    void removeTabBtn(HomePageMenuBtn* tab);
    // A tab not in the bar is ignored.
    void setTabBtnChecked(HomePageMenuBtn* tab);
    void checkedMainTabBtn();
    // Null and tabs not in the bar are refused: the current tab is always one of the bar's.
    void checkedTabBtn(HomePageMenuBtn* tab);
    // The row position (the main button is 0), -1 when the tab is not in the bar.
    int findTabBtn(HomePageMenuBtn* tab);
    HomePageMenuBtn* currentTabBtn();

protected:
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void showOverflowMenu();

private:
    void refit();
    void clearMenu();
    QWidgetAction* addCloneAction(HomePageMenuBtn* tab, QAction* before);
    void setCloneChecked(QWidgetAction* action, bool checked);
    void dropCloneAction(QAction* action);

    QHBoxLayout* m_layout = nullptr;
    QList<HomePageMenuBtn*> m_tabs;
    QPushButton* m_mainBtn = nullptr;
    HomePageMenuBtn* m_currentTab = nullptr;
    QPushButton* m_moreBtn = nullptr;
    QMenu* m_menu = nullptr;
    QMap<HomePageMenuBtn*, QWidgetAction*> m_cloneActions;
};
