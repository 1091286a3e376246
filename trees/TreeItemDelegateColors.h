#pragma once
// The hidden colour holder of the tree delegates: a style sheet sets its colour properties and
// the delegates read textColor and selectTextColor as the pens of normal and marked rows.
#include <QColor>
#include <QWidget>

class TreeItemDelegateColors : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor itemBkColor READ itemBkColor WRITE setItemBkColor)
    Q_PROPERTY(QColor itemHoverBkColor READ itemHoverBkColor WRITE setItemHoverBkColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QColor selectTextColor READ selectTextColor WRITE setSelectTextColor)
    Q_PROPERTY(QColor itemBorderColor READ itemBorderColor WRITE setItemBorderColor)

public:
    explicit TreeItemDelegateColors(QWidget* parent = nullptr);

    // Makes the holder a delegate keeps: a hidden, zero-sized child of the delegate's parent
    // widget, named "treeItemDelegateColors", so it belongs to that widget. When the delegate's
    // parent is not a widget (or is null) the holder has no parent and goes with the delegate.
    static TreeItemDelegateColors* createFor(QObject* delegate);

    QColor itemBkColor() const { return m_itemBkColor; }
    void setItemBkColor(const QColor& color) { m_itemBkColor = color; }
    QColor itemHoverBkColor() const { return m_itemHoverBkColor; }
    void setItemHoverBkColor(const QColor& color) { m_itemHoverBkColor = color; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    QColor selectTextColor() const { return m_selectTextColor; }
    void setSelectTextColor(const QColor& color) { m_selectTextColor = color; }
    QColor itemBorderColor() const { return m_itemBorderColor; }
    void setItemBorderColor(const QColor& color) { m_itemBorderColor = color; }

private:
    QColor m_itemBkColor;
    QColor m_itemHoverBkColor;
    QColor m_textColor;
    QColor m_selectTextColor;
    QColor m_itemBorderColor;
};
