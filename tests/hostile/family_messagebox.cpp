// Message boxes: captions, icons and buttons from outside, static runs answered any way,
// parents dying while a box runs, count-downs from any number of seconds.
#include "tests/hostile/HostileDriver.h"

#include "QvMessageBox.h"
#include "controls/QvMessageBoxSeam.h"

#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace {

// Feeds message boxes arguments and answers of arbitrary kind until the driver stops handing out
// steps. A round pokes a box built on the stack, runs one of four static functions, or drives a
// count-down box by calling its timeout slot. The static route needs its answerer in the seam
// before the call, because the box is answered from inside that call. Both helpers mix plausible
// values with arbitrary integers cast to the flag or enum type.
QvMessageBox::StandardButtons anyButtons(HostileDriver& d)
{
    return QvMessageBox::StandardButtons(
        d.pick({0u, 0x400u, 0x4000u | 0x10000u, 0x400u | 0x400000u, 0xFFFFFFFFu, unsigned(d.anyInt())}));
}

QvMessageBox::Icon anyIcon(HostileDriver& d) { return QvMessageBox::Icon(d.chance(70) ? d.intIn(0, 4) : d.anyInt()); }

void run(HostileDriver& d)
{
    while (d.next()) {
        switch (d.intIn(0, 3)) {
        case 0: {
            QvMessageBox box(d.anyString(), d.anyString(), anyIcon(d), anyButtons(d),
                             QvMessageBox::StandardButton(d.pick({0u, 0x400u, 0x4000u, 0x400000u})));
            // The count is tested first, so no step is drawn from the driver once it reaches zero.
            for (int i = d.intIn(1, 6); i > 0 && d.next(); --i)
                d.poke(&box);
            break;
        }
        case 1: {
            // A static run, answered by accept, reject, a button, a key, or the parent's death.
            auto parent = std::make_unique<QWidget>();
            parent->show();
            QPointer<QWidget> guard(parent.get());
            const int how = d.intIn(0, 4);
            // Captures parent by reference so that the answer can destroy the widget while the
            // static call is still running.
            QvMessageBoxSeam::setAnswerer([&d, how, guard, &parent](QvMessageBox* box) {
                QvMessageBoxSeam::setAnswerer({});
                d.poke(box);
                switch (how) {
                case 0:
                    box->accept();
                    break;
                case 1:
                    box->reject();
                    break;
                case 2:
                    if (auto* b = box->findChild<QPushButton*>(QStringLiteral("cancelBtn")))
                        b->click();
                    // Runs with or without a cancelBtn, so a button set lacking one still gets an
                    // answer.
                    box->done(0);
                    break;
                case 3:
                    // The QPointer clears itself when the widget dies. The box may die with its
                    // parent, so nothing touches it after the reset.
                    if (guard)
                        parent.reset();
                    break;
                default:
                    box->done(d.anyInt());
                    break;
                }
            });
            using Fn = QvMessageBox::StandardButton (*)(QWidget*, const QString&, const QString&,
                                                        QvMessageBox::StandardButtons, QvMessageBox::StandardButton);
            const Fn fn = d.pick<Fn>(
                {&QvMessageBox::question, &QvMessageBox::information, &QvMessageBox::warning, &QvMessageBox::critical});
            fn(d.chance(20) ? nullptr : parent.get(), d.anyString(), d.anyString(), anyButtons(d),
               QvMessageBox::NoButton);
            // Had the call returned without using the answerer, it would stay installed with a
            // reference to parent, which ends with this block.
            QvMessageBoxSeam::setAnswerer({});
            break;
        }
        default: {
            TimingMessageBox box(d.anyString(), d.anyString(), d.anyInt(), anyIcon(d), anyButtons(d),
                                 QvMessageBox::StandardButton(d.pick({0u, 0x400u, 0x400000u})));
            box.show();
            for (int i = d.intIn(1, 5); i > 0 && d.next(); --i) {
                // Called by name, so no real second has to pass; a renamed slot would still
                // compile but no longer be reached.
                QMetaObject::invokeMethod(&box, "onTimerTimeout");
                d.poke(&box);
            }
            break;
        }
        }
    }
}

const HostileRegistration registration("controls: message boxes", 120, run);

} // namespace
