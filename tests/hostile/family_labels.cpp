// The eliding and wrapping labels, the tool-tip menu and the context-menu filter.
#include "tests/hostile/HostileDriver.h"

#include "CustomLabel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <memory>

namespace {

void run(HostileDriver& d)
{
    auto label = std::make_unique<CustomLabel>();
    auto wrapped = std::make_unique<FunctionLabel>();
    auto menu = std::make_unique<CustomMenu>(nullptr, d.anyString());
    QLineEdit edit;
    // Declared after the edit, so it is destroyed first; Qt then drops it from the edit's filters.
    LineEditEventFilter filter;
    edit.installEventFilter(&filter);
    while (d.next()) {
        switch (d.intIn(0, 9)) {
        case 0:
            label->setText(d.anyString());
            break;
        case 1:
            wrapped->setText(d.anyString());
            break;
        case 2: {
            // Actions pile up from pass to pass until case 3 clears the menu or the default case
            // replaces it.
            QAction* a = menu->addAction(d.anyString());
            a->setToolTip(d.anyString());
            break;
        }
        case 3:
            // Runs before the possible clear, so it meets a filled menu as well as an empty one.
            menu->updateActionWith();
            if (d.chance(20))
                menu->clear();
            break;
        case 4:
            if (d.chance(30))
                menu->popup(d.anyPoint());
            d.poke(menu.get());
            break;
        case 5: {
            // The event can live on the stack because sendEvent delivers it before returning and
            // does not take ownership.
            QContextMenuEvent ev(QContextMenuEvent::Mouse, d.pointNear(&edit));
            QApplication::sendEvent(&edit, &ev);
            d.poke(&edit);
            break;
        }
        case 6:
            d.poke(label.get());
            break;
        case 7:
            d.poke(wrapped.get());
            break;
        default:
            // The old menu goes with the actions it owns, perhaps while popped up by case 4.
            if (d.chance(10))
                menu = std::make_unique<CustomMenu>(nullptr, d.anyString());
            break;
        }
    }
}

const HostileRegistration registration("controls: labels and tool-tip menu", 600, run);

} // namespace
