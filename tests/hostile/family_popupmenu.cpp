// The owner-drawn popup menu: rows from outside, placement against any point and screen,
// sub-menus opened and deleted, menus deleted from their own signals and with their parents,
// rows deleted by the caller, rows far longer than any screen.
#include "tests/hostile/HostileDriver.h"

#include "CustomMenuWidget.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPointer>
#include <memory>

namespace {

void hover(AdvancedMenuItem* item)
{
    QEnterEvent ev(QPointF(2, 2), QPointF(2, 2), QPointF(item->mapToGlobal(QPoint(2, 2))));
    QApplication::sendEvent(item, &ev);
}

constexpr int kTallRows = 20;
constexpr int kLongRow = 200000;

void run(HostileDriver& d)
{
    auto host = std::make_unique<QWidget>();
    const auto tall = std::make_unique<CustomMenuWidget>();
    QPointer<CustomMenuWidget> menu = new CustomMenuWidget(host.get());
    QPointer<CustomMenuWidget> sub;
    while (d.next()) {
        if (!menu)
            menu = new CustomMenuWidget(d.chance(50) ? host.get() : nullptr);
        const QList<AdvancedMenuItem*> items = menu->findChildren<AdvancedMenuItem*>();
        AdvancedMenuItem* item = items.isEmpty() ? nullptr : items.at(d.intIn(0, int(items.size()) - 1));
        switch (d.intIn(0, 17)) {
        case 0:
            menu->addItem(d.anyString(), d.pick({QString(), QStringLiteral("/no/such.png"), d.anyString()}));
            break;
        case 1:
            menu->addCheckableItem(d.anyString(), d.chance(50));
            break;
        case 2:
            if (!sub || d.chance(30)) {
                if (sub && !sub->parent())
                    delete sub.data();
                sub = new CustomMenuWidget(d.chance(50) ? static_cast<QWidget*>(menu.data()) : nullptr);
            }
            sub->addItem(d.anyString());
            menu->addSubMenuItem(d.anyString(), d.chance(80) ? sub.data() : nullptr);
            break;
        case 3:
            menu->addSeparator();
            menu->addItem(static_cast<AdvancedMenuItem*>(nullptr));
            break;
        case 4:
            menu->adjustWidth();
            break;
        case 5:
            menu->showAt(d.anyPoint());
            break;
        case 6:
            menu->calculateOptimalPosition(d.anyPoint(), d.anySize(), d.anyRect());
            menu->calculateOptimalWidth();
            break;
        case 7:
            menu->setRoundedCorners(d.anyInt());
            menu->setCheckedItem(d.chance(30) ? nullptr : item);
            break;
        case 8:
            if (item)
                hover(item);
            break;
        case 9:
            if (item) {
                item->setEnabled(d.chance(70));
                item->setCheckable(d.chance(50));
                item->setChecked(d.chance(50));
                item->setShortcut(d.anyString());
            }
            break;
        case 10:
            // The client deletes the menu from its own click signal.
            if (item && d.chance(50)) {
                CustomMenuWidget* m = menu.data();
                QObject::connect(m, &CustomMenuWidget::itemClicked, m, [m] { delete m; });
            }
            if (item)
                d.poke(item);
            break;
        case 11:
            delete sub.data();
            break;
        case 12:
            // The parent goes with the menu and its sub-menu open.
            if (item)
                hover(item);
            host = std::make_unique<QWidget>();
            break;
        case 13:
            delete menu.data();
            break;
        case 14:
            // The caller deletes a row the menu handed out, then the menu measures and fits again.
            delete item;
            if (d.chance(50))
                menu->adjustWidth();
            break;
        case 15: {
            // A shown menu of rows far longer than any screen, painted again and again.
            const QList<AdvancedMenuItem*> rows = tall->findChildren<AdvancedMenuItem*>();
            if (rows.size() >= kTallRows)
                delete rows.at(d.intIn(0, int(rows.size()) - 1));
            tall->addItem(QString(kLongRow, QChar(d.pick({u'W', u'i', u'\u0301', u'\u4F60'}))),
                          d.chance(50) ? QString() : QStringLiteral("/no/such.png"));
            tall->adjustWidth();
            tall->showAt(d.anyPoint());
            tall->grab();
            break;
        }
        default:
            d.poke(d.chance(70) ? static_cast<QWidget*>(menu.data()) : static_cast<QWidget*>(item));
            break;
        }
    }
    delete menu.data();
    delete sub.data();
}

const HostileRegistration registration("controls: popup menu", 600, run);

} // namespace
