#pragma once
#include "qvcommonui_export.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QVBoxLayout;
class CustomMenuWidget;

enum ItemType { Normal = 0, Checkable = 1, SubMenu = 2 };

// One painted row of a CustomMenuWidget: text, optional icon, check mark, sub-menu.
class QVCOMMONUI_EXPORT AdvancedMenuItem : public QWidget {
    Q_OBJECT
public:
    AdvancedMenuItem(const QString& text, const QString& iconPath = QString(), ItemType type = Normal,
                     QWidget* parent = nullptr);

    void setShortcut(const QString& shortcut);
    void setCheckable(bool checkable);
    // Refused by a row that is not checkable.
    void setChecked(bool checked);
    void setSubMenu(CustomMenuWidget* subMenu);
    // The row's own flag: a disabled row ignores presses and shows no hover.
    void setEnabled(bool enabled);

    bool isChecked() const;
    bool isHasIcon() const;
    QString text() const;

Q_SIGNALS:
    void clicked();
    void toggled(bool checked);
    void hoverEntered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_text;
    QString m_shortcut;
    QString m_iconPath;
    QString m_checkedMarkPath;
    ItemType m_type = Normal;
    bool m_hovered = false;
    bool m_checked = false;
    bool m_checkable = false;
    bool m_enabled = true;
    CustomMenuWidget* m_subMenu = nullptr;
    QColor m_hoverColor;
    QColor m_textColor;
    QColor m_checkedTextColor;
};

// A frameless popup of painted rows that sizes itself to its widest row, opens
// sub-menus on hover and places itself on the screen under the anchor.
class QVCOMMONUI_EXPORT CustomMenuWidget : public QWidget {
    Q_OBJECT
public:
    explicit CustomMenuWidget(QWidget* parent = nullptr);
    ~CustomMenuWidget() override;

    AdvancedMenuItem* addItem(const QString& text, const QString& iconPath = QString());
    // A null item is ignored.
    void addItem(AdvancedMenuItem* item);
    AdvancedMenuItem* addCheckableItem(const QString& text, bool checked = false);
    AdvancedMenuItem* addItemWithShortcut(const QString& text, const QString& iconPath, const QString& shortcut);
    AdvancedMenuItem* addSubMenuItem(const QString& text, CustomMenuWidget* subMenu);
    void addSeparator();

    // A point on no screen places the menu against the primary screen.
    void showAt(const QPoint& globalPos);
    // Pure placement against screenRect: flips left/up at the edges, clamps left/top.
    QPoint calculateOptimalPosition(const QPoint& anchor, const QSize& size, const QRect& screenRect);
    int calculateOptimalWidth() const;
    // Never wider than the screen the menu is on (rows elide); showAt holds it to the screen it opens on.
    void adjustWidth();

    void setRoundedCorners(int radius);
    // Null, or a row of another menu, leaves every row unchecked.
    void setCheckedItem(AdvancedMenuItem* item);
    QVBoxLayout* getLayout();

Q_SIGNALS:
    void itemClickedText(const QString& text);
    void itemClicked(AdvancedMenuItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private Q_SLOTS:
    void onItemHovered();

private:
    void appendItem(AdvancedMenuItem* item);
    void connectClose(AdvancedMenuItem* item);
    void openSubMenu(AdvancedMenuItem* item, CustomMenuWidget* subMenu);
    void fixWidth(int w);
    void keepWithinInt(const QSize& size);
    void keepRowsWithinInt();

    QVBoxLayout* m_layout = nullptr;
    int m_radius = 8;
    QList<AdvancedMenuItem*> m_items;
    CustomMenuWidget* m_openSubMenu = nullptr;
};
