// The page base and the idle monitor: page kinds and page data from outside, the monitor
// installed on widgets that take input, are deleted, or lose it, its timer fired at will.
#include "tests/hostile/HostileDriver.h"

#include "QvPage.h"
#include "UserActivityMonitor.h"
#include "logic/QvDefines.h"

#include <QMetaObject>
#include <QPointer>
#include <memory>

namespace {

void run(HostileDriver& d)
{
    auto monitor = std::make_unique<UserActivityMonitor>();
    QPointer<QvPage> page = new QvPage;
    page->installEventFilter(monitor.get());
    while (d.next()) {
        if (!page) {
            page = new QvPage;
            page->installEventFilter(monitor.get());
        }
        switch (d.intIn(0, 6)) {
        case 0:
            page->setPageType(QV::PageType(d.intIn(0, 5)));
            break;
        case 1:
            if (QV::_PageData* data = page->pageData()) {
                data->text = d.anyString(300);
                data->picture = d.anyString(300);
                data->ptr = nullptr;
            }
            break;
        case 2:
            QMetaObject::invokeMethod(monitor.get(), "onTimeout");
            break;
        case 3:
            if (d.chance(20)) {
                // The monitor goes before the widget it watches, or the other way round.
                if (d.chance(50))
                    monitor = std::make_unique<UserActivityMonitor>();
                else
                    delete page.data();
                if (page)
                    page->installEventFilter(monitor.get());
            }
            break;
        default:
            d.poke(page);
            break;
        }
    }
    delete page.data();
}

const HostileRegistration registration("page base and idle monitor", 300, run);

} // namespace
