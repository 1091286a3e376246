#pragma once
// The home page's tiles: a large function tile and a small basic button.
#include "qvcommonui_export.h"

#include <QPushButton>

// A 76 px icon over a wrapped caption; "buttonType" is "HomePageFunctionBtn".
class QVCOMMONUI_EXPORT HomePageFunctionBtn : public QPushButton {
    Q_OBJECT
public:
    HomePageFunctionBtn(const QString& text, const QString& iconName, QWidget* parent = nullptr);
    ~HomePageFunctionBtn() override;
};

// A 30 px icon beside an eliding caption.
class QVCOMMONUI_EXPORT HomePageBasicBtn : public QPushButton {
    Q_OBJECT
public:
    HomePageBasicBtn(const QString& text, const QString& iconName, QWidget* parent = nullptr);
    ~HomePageBasicBtn() override;
};
