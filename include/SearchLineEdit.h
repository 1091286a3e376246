#pragma once
#include "qvcommonui_export.h"

#include <QLineEdit>
#include <QPushButton>

// The skinned search box: a search picture at the right end and, while there is
// non-blank text, a clear button beside it.
class QVCOMMONUI_EXPORT SearchLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SearchLineEdit(QWidget* parent = nullptr);
    ~SearchLineEdit() override;

Q_SIGNALS:
    // For the client's connections; the box itself never emits it.
    void searchBtnClicked();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    void checkText(QString text);

private:
    QPushButton* m_searchBtn = nullptr;
    QPushButton* m_clearBtn = nullptr;
};

// A 30 x 30 icon button inside the left end of a line edit.
class QVCOMMONUI_EXPORT IConLineEdit : public QPushButton {
    Q_OBJECT
public:
    // On a line edit that already has a layout, the button joins that layout at its left end.
    IConLineEdit(const QString& text, QLineEdit* lineEdit, const QString& iconFile);
    ~IConLineEdit() override;

private:
    void placeInLineEdit(QLineEdit* lineEdit);
};
