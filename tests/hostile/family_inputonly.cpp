// Families that take no hostile values yet: each is built from the table below, then gets
// input events, resizes, paints and shows, and loses its parent while shown. A family that
// grows setters worth driving moves to a file of its own.
#include "tests/hostile/WidgetPool.h"

#include "CamViewWidget.h"
#include "Notifications.h"
#include "SegmentedControl.h"

namespace {

void run(HostileDriver& d)
{
    const std::vector<PoolEntry> entries = {
        {"ReminderWidget",
         [](HostileDriver& d, QWidget* p) { return new ReminderWidget(d.anyString(200), d.anyString(200), false, p); }},
        {"ImageTipDialog",
         [](HostileDriver& d, QWidget* p) {
             return new ImageTipDialog(d.anyString(200), QStringLiteral("/no/such/picture.jpg"), false, p);
         }},
        {"CamViewWidget", [](HostileDriver&, QWidget* p) { return new CamViewWidget(p); }},
        {"CamViewMenu", [](HostileDriver&, QWidget* p) { return new CamViewMenu(p); }},
        {"SegmentedControl",
         [](HostileDriver& d, QWidget* p) { return new SegmentedControl(d.anyString(300), d.anyString(300), p); }},
    };
    runWidgetPool(d, entries);
}

const HostileRegistration registration("later families: input and lifetimes", 600, run);

} // namespace
