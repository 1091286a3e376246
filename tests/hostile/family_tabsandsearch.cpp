// The button tab bar and widget, the search edit and the icon line edit.
#include "tests/hostile/HostileDriver.h"

#include "BtnTabWidget.h"
#include "SearchLineEdit.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace {

// Two independent drivers send arbitrary text, indexes and clicks to the tab controls and to the
// search edits. Both keep their widgets across steps, so tabs, text and attached icons pile up
// until a rare step replaces the widgets. The tab widget and the bare tab bar are separate objects
// and share no state here.
void tabs(HostileDriver& d)
{
    auto widget = std::make_unique<BtnTabWidget>();
    auto bar = std::make_unique<BtnTabBar>();
    while (d.next()) {
        switch (d.intIn(0, 8)) {
        case 0:
            widget->addTab(d.anyString(300), d.anyString(300), d.chance(85) ? new QLabel(d.anyString(300)) : nullptr,
                           d.chance(70) ? d.intIn(0, 300) : d.intIn(-100000, 3000));
            break;
        case 1:
            // Widths or positions are not checked here: the last argument may be as low as
            // -100000.
            bar->addBtn(d.anyString(300), d.anyString(300), d.chance(70) ? d.intIn(0, 300) : d.intIn(-100000, 3000));
            break;
        case 2:
            // The index is drawn without regard to how many tabs exist, so it can be negative or
            // far past the end.
            widget->setTabVisible(d.anyInt(), d.chance(50));
            bar->setTabVisible(d.anyInt(), d.chance(50));
            break;
        case 3:
            widget->setCurrenTab(d.chance(50) ? d.intIn(-1, 5) : d.anyInt());
            bar->setCurrenTab(d.anyInt());
            break;
        case 4:
            widget->setHeadVisible(d.chance(50));
            widget->currentTabIndex();
            break;
        case 5:
            // Buttons are looked up afresh because earlier steps add tabs or replace the widget.
            // The empty test keeps the range from becoming 0 to -1.
            if (auto buttons = widget->findChildren<QPushButton*>(); !buttons.isEmpty())
                buttons.at(d.intIn(0, int(buttons.size()) - 1))->click();
            break;
        case 6:
            if (d.chance(10))
                widget = std::make_unique<BtnTabWidget>();
            break;
        default:
            d.poke(d.chance(70) ? static_cast<QWidget*>(widget.get()) : static_cast<QWidget*>(bar.get()));
            break;
        }
    }
}

void searchEdits(HostileDriver& d)
{
    auto search = std::make_unique<SearchLineEdit>();
    auto plain = std::make_unique<QLineEdit>();
    while (d.next()) {
        switch (d.intIn(0, 5)) {
        case 0:
            search->setText(d.anyString(300));
            break;
        case 1:
            if (auto* clear = search->findChild<QPushButton*>(QStringLiteral("clearBtn")))
                clear->click();
            break;
        case 2: {
            QLineEdit* target = d.pick<QLineEdit*>({search.get(), plain.get(), nullptr});
            auto* icon = new IConLineEdit(d.anyString(300), target, d.anyString(300));
            // Without a target edit this code deletes the icon itself; otherwise the icon stays
            // with its target for later steps.
            if (!target)
                delete icon;
            break;
        }
        case 3:
            if (d.chance(15)) {
                // The new edit is built before the old one is destroyed by the assignment.
                search = std::make_unique<SearchLineEdit>();
                plain = std::make_unique<QLineEdit>();
            }
            break;
        default:
            d.poke(d.chance(70) ? static_cast<QWidget*>(search.get()) : static_cast<QWidget*>(plain.get()));
            break;
        }
    }
}

const HostileRegistration tabRegistration("controls: tab bar", 600, tabs);
const HostileRegistration searchRegistration("controls: search edits", 600, searchEdits);

} // namespace
