#include "CamViewWidget.h"

#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>
#include <iterator>

namespace {

constexpr int FrameWidth = 370;
constexpr int FrameHeight = 380;
constexpr int IconSide = 28;
constexpr int StandardSpacing = 26;
constexpr int GroupGap = 10;
constexpr int TitleWidth = 400;
constexpr int TitleHeight = 32;

enum Group { Standard, Wide, Corridor };

struct MenuChoice {
    Group group;
    int row;
    int column;
    const char* picture;
    const char* count;
    int x, y, w, h;
    ZT_VIEW_LAYOUT_TYPE layout;
};

// Note the crossing at six panes: the first six-pane button sends 3, the second 2.
constexpr MenuChoice MenuChoices[CamViewMenu::ButtonCount] = {
    {Standard, 0, 0, "living_screen_one.png", "1", 13, 92, 28, 28, ZT_VIEW_LAYOUT_1},
    {Standard, 0, 1, "living_screen_four.png", "4", 76, 92, 28, 28, ZT_VIEW_LAYOUT_4},
    {Standard, 0, 2, "living_screen6_1.png", "6", 138, 92, 28, 28, ZT_VIEW_LAYOUT_6_FIRST},
    {Standard, 0, 3, "living_screen6_3.png", "6", 200, 92, 28, 28, ZT_VIEW_LAYOUT_6_SECOND},
    {Standard, 0, 4, "living_screen_eight.png", "8", 265, 92, 28, 28, ZT_VIEW_LAYOUT_8},
    {Standard, 0, 5, "living_screen_nice.png", "9", 327, 92, 28, 28, ZT_VIEW_LAYOUT_9},
    {Standard, 1, 0, "living_screen13.png", "13", 13, 147, 28, 28, ZT_VIEW_LAYOUT_13},
    {Standard, 1, 1, "living_screen_sixteen.png", "16", 76, 147, 28, 28, ZT_VIEW_LAYOUT_16},
    {Standard, 1, 2, "living_screen_twenty-five.png", "25", 138, 147, 28, 28, ZT_VIEW_LAYOUT_25},
    {Standard, 1, 3, "living_screen_thirty-six.png", "36", 200, 147, 28, 28, ZT_VIEW_LAYOUT_36},
    {Standard, 1, 4, "living_screen_sixty-four.png", "64", 264, 147, 28, 28, ZT_VIEW_LAYOUT_64},
    {Wide, 0, 0, "wide_screen_two.png", "2", 18, 247, 30, 30, ZT_VIEW_LAYOUT_WIDE_2},
    {Wide, 0, 1, "wide_screen_three.png", "3", 68, 247, 30, 30, ZT_VIEW_LAYOUT_WIDE_3},
    {Wide, 0, 2, "wide_screen_six.png", "6", 118, 247, 30, 30, ZT_VIEW_LAYOUT_WIDE_6},
    {Wide, 0, 3, "wide_screen_seven.png", "7", 170, 247, 30, 30, ZT_VIEW_LAYOUT_WIDE_7},
    {Wide, 0, 4, "wide_screen_eight.png", "8", 222, 247, 30, 30, ZT_VIEW_LAYOUT_WIDE_8},
    {Wide, 0, 5, "wide_screen_nine.png", "9", 273, 247, 30, 30, ZT_VIEW_LAYOUT_WIDE_9},
    {Wide, 0, 6, "wide_screen_twelve.png", "12", 323, 247, 30, 30, ZT_VIEW_LAYOUT_WIDE_12},
    {Corridor, 0, 0, "corridor_screen_three.png", "3", 15, 350, 30, 30, ZT_VIEW_LAYOUT_CORRIDOR_3},
    {Corridor, 0, 1, "corridor_screen_four.png", "4", 60, 350, 30, 30, ZT_VIEW_LAYOUT_CORRIDOR_4},
    {Corridor, 0, 2, "corridor_screen_five.png", "5", 105, 350, 30, 30, ZT_VIEW_LAYOUT_CORRIDOR_5},
    {Corridor, 0, 3, "corridor_screen_seven.png", "7", 148, 350, 30, 30, ZT_VIEW_LAYOUT_CORRIDOR_7},
    {Corridor, 0, 4, "corridor_screen_nine.png", "9", 192, 350, 30, 30, ZT_VIEW_LAYOUT_CORRIDOR_9},
    {Corridor, 0, 5, "corridor_screen_ten.png", "10", 237, 350, 30, 30, ZT_VIEW_LAYOUT_CORRIDOR_10},
    {Corridor, 0, 6, "corridor_screen_twelve.png", "12", 283, 350, 30, 30, ZT_VIEW_LAYOUT_CORRIDOR_12},
    {Corridor, 0, 7, "corridor_screen_sixteen.png", "16", 327, 350, 30, 30, ZT_VIEW_LAYOUT_CORRIDOR_16},
};

QLabel* makeTitle(QWidget* frame, const QString& text, int y)
{
    auto* title = new QLabel(frame);
    title->setObjectName(QStringLiteral("camViewTitle"));
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setGeometry(QvLogic::scaled(30), QvLogic::scaled(y), QvLogic::scaled(TitleWidth),
                       QvLogic::scaled(TitleHeight));
    title->setToolTip(text);
    title->setText(title->fontMetrics().elidedText(text, Qt::ElideRight, title->width()));
    return title;
}

} // namespace

CamViewMenu::CamViewMenu(QWidget* parent)
    : QMenu(parent)
{
    const QString background = qvSkinMgr()->dlgBackgroundColor();
    auto* frame = new QFrame(this);
    QvLogic::setMyFixedSize(frame, FrameWidth, FrameHeight);
    frame->setStyleSheet(QStringLiteral("QFrame { background-color:%1;}").arg(background));
    setStyleSheet(QStringLiteral("QMenu{ background-color:%1;border: none;}").arg(background));
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(frame);
    addAction(action);

    for (int i = 0; i < ButtonCount; ++i) {
        const MenuChoice& c = MenuChoices[i];
        auto* btn = new QPushButton(frame);
        btn->setObjectName(QStringLiteral("CamViewBtn"));
        btn->setIconSize(QSize(QvLogic::scaled(IconSide), QvLogic::scaled(IconSide)));
        const QString path
            = qvSkinMgr()->patchSkinPaths(QStringLiteral("./skin/client/default/CommonUI/") + QLatin1String(c.picture));
        btn->setIcon(QIcon(path));
        m_buttons[i] = btn;

        // The pane counts sit at fixed places, outside the layouts.
        auto* count = new QLabel(QLatin1String(c.count), frame);
        count->setObjectName(QStringLiteral("lab_CamView"));
        count->setAlignment(Qt::AlignCenter);
        count->setGeometry(QvLogic::scaled(c.x), QvLogic::scaled(c.y), QvLogic::scaled(c.w), QvLogic::scaled(c.h));
    }

    QLabel* titles[]
        = {makeTitle(frame, QStringLiteral("Default split screen"), 20),
           makeTitle(frame, QStringLiteral("Wide Mode"), 200), makeTitle(frame, QStringLiteral("Corridor Mode"), 250)};
    QGridLayout* grids[] = {new QGridLayout, new QGridLayout, new QGridLayout};
    for (int i = 0; i < ButtonCount; ++i)
        grids[MenuChoices[i].group]->addWidget(m_buttons[i], MenuChoices[i].row, MenuChoices[i].column);

    auto* column = new QVBoxLayout(frame);
    grids[Standard]->setSpacing(QvLogic::scaled(StandardSpacing));
    for (int g = Standard; g <= Corridor; ++g) {
        column->addWidget(titles[g]);
        column->addLayout(grids[g]);
        column->addSpacing(QvLogic::scaled(GroupGap));
    }
    // The style's margins and spacing scale with the page like the sizes above; the wide and
    // corridor grids take the column's.
    if (QvLogic::scaleFactor() != 1.0) {
        const QMargins m = column->contentsMargins();
        column->setContentsMargins(QvLogic::scaled(m.left()), QvLogic::scaled(m.top()), QvLogic::scaled(m.right()),
                                   QvLogic::scaled(m.bottom()));
        if (column->spacing() > 0)
            column->setSpacing(QvLogic::scaled(column->spacing()));
    }

    for (QPushButton* btn : m_buttons)
        connect(btn, &QPushButton::clicked, this, &CamViewMenu::onViewLayoutClicked);
}

CamViewMenu::~CamViewMenu() = default;

void CamViewMenu::onViewLayoutClicked()
{
    auto* btn = qobject_cast<QPushButton*>(sender());
    if (!btn)
        return;
    const auto* it = std::find(std::begin(m_buttons), std::end(m_buttons), btn);
    if (it == std::end(m_buttons))
        return;
    Q_EMIT sig_ViewLayoutClicked(MenuChoices[it - std::begin(m_buttons)].layout);
}
