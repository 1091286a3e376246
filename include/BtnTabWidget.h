#pragma once
#include "qvcommonui_export.h"

#include <QFrame>
#include <QMap>

class QHBoxLayout;
class QPushButton;
class QStackedLayout;

// A row of checkable push buttons acting as tabs; exactly one is checked after a click.
class QVCOMMONUI_EXPORT BtnTabBar : public QFrame {
    Q_OBJECT
public:
    explicit BtnTabBar(QWidget* parent = nullptr);
    ~BtnTabBar() override;

    // The button's index is the number of buttons added before it.
    void addBtn(const QString& text, const QString& objectName, int width);
    // An index that no button has does nothing.
    void setTabVisible(int index, bool visible);
    // An index that no button has changes nothing and emits nothing; the current one emits again.
    void setCurrenTab(int index);

Q_SIGNALS:
    void currentIndexChanged(int index);

protected Q_SLOTS:
    // A sender that is not one of the bar's buttons is ignored.
    void onBtnClicked();

private:
    QHBoxLayout* m_layout = nullptr;
    int m_count = 0;
    QMap<QPushButton*, int> m_btnMap;
};

// A BtnTabBar above a stack of pages; choosing a tab shows its page.
class QVCOMMONUI_EXPORT BtnTabWidget : public QFrame {
    Q_OBJECT
public:
    explicit BtnTabWidget(QWidget* parent = nullptr);
    ~BtnTabWidget() override;

    // Titles of 16 or more UTF-16 units are shown on two lines.
    void addTab(const QString& title, const QString& objectName, QWidget* page, int width);
    // Both passed to the bar: an index that no tab has does nothing.
    void setTabVisible(int index, bool visible);
    void setCurrenTab(int index);
    void setHeadVisible(bool visible);
    // -1 while there is no page.
    int currentTabIndex();

Q_SIGNALS:
    void currentTabIndexChanged(int index);

protected Q_SLOTS:
    void onTabBarCurrentIndexChanged(int index);

private:
    BtnTabBar* m_tabBar = nullptr;
    QStackedLayout* m_stack = nullptr;
};
