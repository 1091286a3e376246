#include "HomePageBtn.h"
#include "CustomLabel.h"

#include "logic/QvLogic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kFunctionIconSize = 76;
constexpr int kFunctionTextWidth = 150;
constexpr int kFunctionTextHeight = 60;
constexpr int kBasicIconSize = 30;
constexpr int kBasicTextWidth = 170;
constexpr int kBasicTextHeight = 20;
} // namespace

HomePageFunctionBtn::HomePageFunctionBtn(const QString& text, const QString& iconName, QWidget* parent)
    : QPushButton(parent)
{
    setProperty("buttonType", QStringLiteral("HomePageFunctionBtn"));
    auto* icon = new QLabel(this);
    icon->setObjectName(iconName);
    QvLogic::setMyFixedSize(icon, kFunctionIconSize, kFunctionIconSize);
    auto* label = new FunctionLabel(this);
    label->setText(text);
    label->setObjectName(QStringLiteral("lable"));
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    QvLogic::setMyFixedSize(label, kFunctionTextWidth, kFunctionTextHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 0);
    QvLogic::setLayoutMarginsAndSpacing(layout, 0, 10, 0, 0, 10);
    layout->addStretch();
    layout->addWidget(icon, 0, Qt::AlignCenter);
    layout->addWidget(label, 0, Qt::AlignCenter);
    layout->addStretch();
}

HomePageFunctionBtn::~HomePageFunctionBtn() = default;

HomePageBasicBtn::HomePageBasicBtn(const QString& text, const QString& iconName, QWidget* parent)
    : QPushButton(parent)
{
    auto* icon = new QLabel(this);
    icon->setObjectName(iconName);
    QvLogic::setMyFixedSize(icon, kBasicIconSize, kBasicIconSize);
    auto* label = new CustomLabel(this);
    label->setObjectName(QStringLiteral("lable"));
    QvLogic::setMyFixedSize(label, kBasicTextWidth, kBasicTextHeight);
    label->setText(text);

    auto* layout = new QHBoxLayout(this);
    QvLogic::setLayoutMarginsAndSpacing(layout, 30, 0, 0, 0, 10);
    layout->addWidget(icon, 0, Qt::AlignLeft);
    layout->addWidget(label, 0, Qt::AlignLeft);
    layout->addStretch();
}

HomePageBasicBtn::~HomePageBasicBtn() = default;
