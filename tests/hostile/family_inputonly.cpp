// Families that take no hostile values yet: each is built from the table below, then gets
// input events, resizes, paints and shows, and loses its parent while shown. A family that
// grows setters worth driving moves to a file of its own.
#include "tests/hostile/HostileDriver.h"

#include "AutoHideToolBar.h"
#include "CamViewWidget.h"
#include "CheckBoxHeaderView.h"
#include "CircularAvatarButton.h"
#include "Notifications.h"
#include "PlaybackMenus.h"
#include "RecordLabel.h"
#include "SegmentedControl.h"
#include "VideoWndPopups.h"
#include "VideoWndTip.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace {

struct Maker {
    const char* name;
    std::function<QWidget*(HostileDriver&, QWidget* parent)> make;
};

const std::vector<Maker>& makers()
{
    static const std::vector<Maker> all = {
        {"SpeedMenu", [](HostileDriver&, QWidget* p) { return new SpeedMenu(p); }},
        {"PlayBackEventFilterMenu", [](HostileDriver&, QWidget* p) { return new PlayBackEventFilterMenu(p); }},
        {"BitStreamMenu", [](HostileDriver&, QWidget* p) { return new BitStreamMenu(p); }},
        {"QuickReplayPosMenu", [](HostileDriver&, QWidget* p) { return new QuickReplayPosMenu(p); }},
        {"ReminderWidget",
         [](HostileDriver& d, QWidget* p) { return new ReminderWidget(d.anyString(200), d.anyString(200), false, p); }},
        {"ImageTipDialog",
         [](HostileDriver& d, QWidget* p) {
             return new ImageTipDialog(d.anyString(200), QStringLiteral("/no/such/picture.jpg"), false, p);
         }},
        {"RecordLabel", [](HostileDriver&, QWidget* p) { return new RecordLabel(p); }},
        {"IntercomLabel", [](HostileDriver&, QWidget* p) { return new IntercomLabel(p); }},
        {"AutoHideToolBar",
         [](HostileDriver&, QWidget* p) {
             auto* owner = new AutoHideSupportWidget(p);
             new AutoHideToolBar(owner);
             return static_cast<QWidget*>(owner);
         }},
        {"VideoWndTip", [](HostileDriver&, QWidget* p) { return new VideoWndTip(p); }},
        {"CamViewWidget", [](HostileDriver&, QWidget* p) { return new CamViewWidget(p); }},
        {"CamViewMenu", [](HostileDriver&, QWidget* p) { return new CamViewMenu(p); }},
        {"CheckBoxHeaderView",
         [](HostileDriver& d, QWidget* p) {
             return new CheckBoxHeaderView(d.chance(50) ? Qt::Horizontal : Qt::Vertical, d.chance(50), p);
         }},
        {"CircularAvatarButton", [](HostileDriver&, QWidget* p) { return new CircularAvatarButton(p); }},
        {"SegmentedControl",
         [](HostileDriver& d, QWidget* p) { return new SegmentedControl(d.anyString(300), d.anyString(300), p); }},
    };
    return all;
}

void run(HostileDriver& d)
{
    auto host = std::make_unique<QWidget>();
    std::vector<QPointer<QWidget>> widgets;
    for (const Maker& m : makers())
        widgets.emplace_back(m.make(d, host.get()));
    while (d.next()) {
        const int k = d.intIn(0, int(makers().size()) - 1);
        if (!widgets[k])
            widgets[k] = makers()[k].make(d, d.chance(70) ? host.get() : nullptr);
        QWidget* w = widgets[k];
        if (d.chance(3)) {
            // The parent goes with its children shown.
            w->show();
            host = std::make_unique<QWidget>();
        } else if (d.chance(3)) {
            delete w;
        } else {
            // Children of a child (the bar's buttons, a menu's rows) get input too.
            const QList<QWidget*> inner = w->findChildren<QWidget*>();
            d.poke(inner.isEmpty() || d.chance(60) ? w : inner.at(d.intIn(0, int(inner.size()) - 1)));
        }
    }
    for (QPointer<QWidget>& w : widgets)
        if (w && !w->parent())
            delete w.data();
}

const HostileRegistration registration("later families: input and lifetimes", 1500, run);

} // namespace
