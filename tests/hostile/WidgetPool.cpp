/*
 * Drives a table of widget factories at random, tracking what they build in QPointers that share
 * the entries' indexes. A slot that has become null, because its widget was deleted alone or with
 * the host, is rebuilt on its next pick, sometimes without a parent. Parentless survivors are
 * deleted at the end; the host takes the rest.
 */
#include "tests/hostile/WidgetPool.h"

#include <QPointer>
#include <QWidget>
#include <memory>

void runWidgetPool(HostileDriver& d, const std::vector<PoolEntry>& entries)
{
    auto host = std::make_unique<QWidget>();
    std::vector<QPointer<QWidget>> widgets;
    for (const PoolEntry& e : entries)
        widgets.emplace_back(e.make(d, host.get()));
    while (d.next()) {
        const int k = d.intIn(0, int(entries.size()) - 1);
        if (!widgets[k])
            widgets[k] = entries[k].make(d, d.chance(70) ? host.get() : nullptr);
        QWidget* w = widgets[k];
        if (d.chance(3)) {
            // The parent goes with its children shown.
            w->show();
            // Assigning a new host deletes the old one and its children, so w may be gone from
            // here on.
            host = std::make_unique<QWidget>();
        } else if (d.chance(3)) {
            delete w;
        } else if (entries[k].drive && d.chance(50)) {
            entries[k].drive(d, w);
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
