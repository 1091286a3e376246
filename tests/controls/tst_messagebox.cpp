// Message boxes: captions, answers, icons, the hidden title, the count-down and dragging.
#include "QvMessageBox.h"
#include "controls/QvMessageBoxSeam.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <functional>

using MB = QvMessageBox;
// QVariant has to know both types before they can serve as test data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(QvMessageBox::StandardButton)
Q_DECLARE_METATYPE(QvMessageBox::StandardButtons)

namespace {

// A dialog with a parent is still a top-level widget, so boxes with and without a parent are
// found. Returns null when no box is visible.
QvMessageBox* shownBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QvMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// Runs act on the next box that a static function runs, once its modal loop turns.
void whenShown(std::function<void(QvMessageBox*)> act)
{
    // The hook removes itself when it fires, so it serves one box: a test has to call whenShown()
    // again before every static call it wants answered.
    QvMessageBoxSeam::setAnswerer([act](QvMessageBox* box) {
        QvMessageBoxSeam::setAnswerer({});
        QVERIFY(box->isVisible());
        // A failed check must not leave the modal loop waiting for a click.
        QTimer::singleShot(3000, box, [box] { box->done(-1); });
        // Nothing may use box after this call, since act can destroy it, as the deleted-parent
        // test does. The timer has box as its context object and is dropped with it.
        act(box);
    });
}

// Goes by the default flag, not by name or visibility, so it also finds the button while it is
// hidden. Null if no button is the default.
QPushButton* okBtn(QvMessageBox* box)
{
    // The accepting button is the dialog's default push button.
    for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->isDefault())
            return b;
    return nullptr;
}

QPushButton* cancelBtn(QvMessageBox* box) { return box->findChild<QPushButton*>(QStringLiteral("cancelBtn")); }

// Sends the event straight to the widget without moving the real pointer. button is the one that
// changed, held the ones that are down: a move has NoButton for the first and the dragging button
// in the second.
void sendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The global position is worked out from where the widget is now, so it stays right after the
    // box has been moved.
    QMouseEvent ev(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

} // namespace

// The static functions block in a modal loop, so those tests plant their clicks with whenShown()
// first and check the returned answer afterwards. The other tests build a box themselves and look
// at it directly.
class TestMessageBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the button set, the two captions and the answers for accepting and rejecting.
    // Captions and answers are separate columns because they do not have to agree.
    void captionsAndAnswers_data()
    {
        QTest::addColumn<MB::StandardButtons>("buttons");
        QTest::addColumn<QString>("okText");
        QTest::addColumn<QString>("cancelText");
        QTest::addColumn<MB::StandardButton>("accepted");
        QTest::addColumn<MB::StandardButton>("rejected");
        // An empty caption means the button is hidden.
        QTest::newRow("Ok") << MB::StandardButtons(MB::Ok) << "OK"
                            << "" << MB::Ok << MB::No;
        QTest::newRow("Yes|No") << MB::StandardButtons(MB::Yes | MB::No) << "Yes"
                                << "No" << MB::Yes << MB::No;
        QTest::newRow("Ok|Cancel") << MB::StandardButtons(MB::Ok | MB::Cancel) << "OK"
                                   << "Cancel" << MB::Ok << MB::Cancel;
        QTest::newRow("Yes|Cancel") << MB::StandardButtons(MB::Yes | MB::Cancel) << "Yes"
                                    << "Cancel" << MB::Yes << MB::Cancel;
        // With both pairs given, the captions come from Yes and No but the answers from Ok and
        // Cancel: a click on "Yes" returns Ok.
        QTest::newRow("both pairs") << MB::StandardButtons(MB::Ok | MB::Yes | MB::Cancel | MB::No) << "Yes"
                                    << "No" << MB::Ok << MB::Cancel;
        // Without Ok in the set, accepting returns Yes even though Yes was not asked for. In the
        // same way, rejecting returns No where Cancel is missing, as in the row "Ok".
        QTest::newRow("Cancel only") << MB::StandardButtons(MB::Cancel) << ""
                                     << "Cancel" << MB::Yes << MB::Cancel;
        QTest::newRow("neither") << MB::StandardButtons(MB::NoButton) << ""
                                 << "" << MB::Yes << MB::No;
        // Save and Help bring up no button and change no answer, so this row expects the same as
        // "neither".
        QTest::newRow("inert buttons") << MB::StandardButtons(MB::Save | MB::Help) << ""
                                       << "" << MB::Yes << MB::No;
    }

    void captionsAndAnswers()
    {
        QFETCH(MB::StandardButtons, buttons);
        QFETCH(QString, okText);
        QFETCH(QString, cancelText);
        QFETCH(MB::StandardButton, accepted);
        QFETCH(MB::StandardButton, rejected);

        using Fn
            = MB::StandardButton (*)(QWidget*, const QString&, const QString&, MB::StandardButtons, MB::StandardButton);
        // The four functions share one signature and differ in nothing that this test looks at, so
        // one table of expectations covers them.
        const Fn fns[] = {&MB::question, &MB::information, &MB::warning, &MB::critical};
        // Three runs per function: accept, reject through Cancel where it is visible, and reject
        // with Escape whatever is visible.
        for (Fn fn : fns) {
            // Accept through the visible OK button (or directly when it is hidden).
            whenShown([&](QvMessageBox* box) {
                QPushButton* ok = okBtn(box);
                QPushButton* cancel = cancelBtn(box);
                // Both buttons must exist even when the row expects them hidden; a missing caption
                // shows in the visibility alone.
                QVERIFY(ok && cancel);
                QCOMPARE(ok->isVisible(), !okText.isEmpty());
                QCOMPARE(cancel->isVisible(), !cancelText.isEmpty());
                if (!okText.isEmpty()) {
                    QCOMPARE(ok->text(), okText);
                    QCOMPARE(ok->objectName(), QStringLiteral("okBtn"));
                    QTest::mouseClick(ok, Qt::LeftButton);
                } else {
                    // Return must not accept through the hidden default button.
                    QTest::keyClick(box, Qt::Key_Return);
                    // The key press was handled synchronously, so a box that is still visible has
                    // ignored it. accept() then ends the run by code, to learn the answer for a
                    // hidden button.
                    QVERIFY(box->isVisible());
                    box->accept();
                }
                // The box has been answered by now but still exists, because the static function
                // cannot return before this callback does.
                if (!cancelText.isEmpty())
                    QCOMPARE(cancel->text(), cancelText);
            });
            // Blocks until the callback has answered the box. The lambda may therefore capture the
            // locals by reference.
            QCOMPARE(fn(nullptr, QStringLiteral("Message"), QStringLiteral("Title"), buttons, MB::NoButton), accepted);
            QVERIFY(!shownBox());

            // Reject by the Cancel button when shown, else by Escape.
            whenShown([&](QvMessageBox* box) {
                QPushButton* cancel = cancelBtn(box);
                if (cancel->isVisible())
                    QTest::mouseClick(cancel, Qt::LeftButton);
                else
                    QTest::keyClick(box, Qt::Key_Escape);
            });
            QCOMPARE(fn(nullptr, QStringLiteral("Message"), QStringLiteral("Title"), buttons, MB::NoButton), rejected);

            whenShown([](QvMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
            QCOMPARE(fn(nullptr, QStringLiteral("Message"), QStringLiteral("Title"), buttons, MB::NoButton), rejected);
        }
    }

    // A parent deleted while the box runs takes the box with it: no second free, and the
    // answer is the one of a box closed without a choice.
    void parentDeletedWhileRunning_data()
    {
        QTest::addColumn<MB::StandardButtons>("buttons");
        QTest::addColumn<MB::StandardButton>("answer");
        // The answers equal the rejected column of the captions test: No unless Cancel is in the
        // set, so Ok alone gives No as well.
        QTest::newRow("Yes|No") << MB::StandardButtons(MB::Yes | MB::No) << MB::No;
        QTest::newRow("Ok|Cancel") << MB::StandardButtons(MB::Ok | MB::Cancel) << MB::Cancel;
        QTest::newRow("Ok") << MB::StandardButtons(MB::Ok) << MB::No;
    }
    void parentDeletedWhileRunning()
    {
        QFETCH(MB::StandardButtons, buttons);
        QFETCH(MB::StandardButton, answer);
        // On the heap, because the callback deletes it while question() is still running.
        auto* parent = new QWidget;
        parent->show();
        // Becomes null when the box is destroyed, which lets the test check its end without
        // touching freed memory.
        QPointer<QvMessageBox> seen;
        whenShown([&](QvMessageBox* box) {
            seen = box;
            QCOMPARE(box->parentWidget(), parent);
            // Deletes the box too, as a child of parent, in the middle of its own modal loop.
            // question() must notice this and neither read nor delete the box afterwards.
            delete parent;
        });
        QCOMPARE(MB::question(parent, QStringLiteral("M"), QStringLiteral("T"), buttons, MB::NoButton), answer);
        QVERIFY(!seen);
        QVERIFY(!shownBox());
    }

    // Pins names and numbers that other code may look up through the meta-object system. The casts
    // to uint are there because keyToValue() returns a signed int.
    void metaEnums()
    {
        const QMetaEnum buttons = QMetaEnum::fromType<MB::StandardButtons>();
        QVERIFY(buttons.isFlag());
        QCOMPARE(QByteArray(buttons.name()), QByteArray("StandardButtons"));
        QCOMPARE(uint(buttons.keyToValue("Cancel")), 0x400000u);
        QCOMPARE(uint(buttons.keyToValue("RestoreDefaults")), 0x8000000u);
        // Every bit except 0x300.
        QCOMPARE(uint(MB::ButtonMask), 0xFFFFFCFFu);
        // Ok is 0x400 and Yes is 0x4000; together they give 0x4400.
        QCOMPARE(uint(MB::StandardButtons(MB::Ok | MB::Yes)), 0x4400u);
        const QMetaEnum icons = QMetaEnum::fromType<MB::Icon>();
        QCOMPARE(icons.keyToValue("Critical"), 4);
        QCOMPARE(icons.keyToValue("NoIcon"), 0);
    }

    void iconObjectNames_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture"); // the placeholder skin's colour, empty for none
        QTest::newRow("0") << 0 << "noIcon"
                           << "";
        QTest::newRow("1") << 1 << "questionIcon"
                           << "#648FFB";
        QTest::newRow("2") << 2 << "informationIcon"
                           << "#648FFB";
        QTest::newRow("3") << 3 << "warningIcon"
                           << "#F5A623";
        QTest::newRow("4") << 4 << "criticalIcon"
                           << "#F5A623";
        // One past the last icon, and below it one before the first: values outside the
        // enumeration fall back to noIcon and show no picture.
        QTest::newRow("5") << 5 << "noIcon"
                           << "";
        QTest::newRow("-1") << -1 << "noIcon"
                            << "";
    }

    void iconObjectNames()
    {
        QFETCH(int, icon);
        QFETCH(QString, name);
        QFETCH(QString, picture);
        // The cast from int lets a row pass numbers that no enumerator has.
        QvMessageBox box(QStringLiteral("T"), QStringLiteral("M"), MB::Icon(icon), MB::Ok, MB::NoButton, nullptr);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        auto* label = box.findChild<QLabel*>(name);
        QVERIFY(label);
        // The label is there and keeps its 24 x 24 place even when it has no picture to show.
        QVERIFY(label->isVisible());
        QCOMPARE(label->size(), QSize(24, 24));
        QVERIFY(label->text().isEmpty());
        // The drag test relies on this width of 376 for its edge positions.
        QCOMPARE(box.size(), QSize(376, 160));
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(box.windowFlags() & Qt::WindowStaysOnTopHint);
        // The skin's picture really shows (left of the placeholder's letter).
        const QColor pixel = box.grab().toImage().pixelColor(label->geometry().topLeft() + QPoint(2, 12));
        // The sample lies 2 pixels in from the label's left edge and halfway down its 24 pixels.
        // Without a picture the white of the box shows there.
        if (picture.isEmpty())
            QCOMPARE(pixel, QColor(QStringLiteral("#FFFFFF")));
        else
            QCOMPARE(pixel, QColor(picture));
    }

    // A label may hold the title as long as it stays hidden, so the test checks visibility and not
    // mere presence. The window title must not contain it either.
    void titleIsNeverShown()
    {
        const QString title = QStringLiteral("Unmistakable title");
        QvMessageBox box(title, QStringLiteral("The message"), MB::Question, MB::Yes | MB::No, MB::NoButton, nullptr);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(!box.windowTitle().contains(title));
        // Makes sure the loop has really met a visible label; otherwise the title check could pass
        // on a box that shows nothing.
        bool messageShown = false;
        for (QLabel* l : box.findChildren<QLabel*>()) {
            if (l->text() == title)
                QVERIFY2(!l->isVisible(), "title label visible");
            if (l->isVisible() && l->text() == QLatin1String("The message"))
                messageShown = true;
        }
        QVERIFY(messageShown);
        // No visible close button in the box's own frame either.
        for (QPushButton* b : box.findChildren<QPushButton*>())
            if (b != okBtn(&box) && b != cancelBtn(&box))
                QVERIFY(!b->isVisible());
    }

    // start is the first number in the caption. It equals seconds except where seconds is zero or
    // negative.
    void countDownCaptions_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<MB::StandardButtons>("buttons");
        QTest::addColumn<MB::StandardButton>("defaultButton");
        QTest::addColumn<QString>("caption"); // the word before the count
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("result"); // -1: never answers
        QTest::newRow("Ok 3") << 3 << MB::StandardButtons(MB::Ok) << MB::Ok << "OK" << 3 << int(QDialog::Accepted);
        QTest::newRow("Yes 2") << 2 << MB::StandardButtons(MB::Yes | MB::No) << MB::Yes << "Yes" << 2
                               << int(QDialog::Accepted);
        // Counting down on No or Cancel ends in Rejected, on Ok or Yes in Accepted: the time-out
        // acts like a press of the default button.
        QTest::newRow("No 1") << 1 << MB::StandardButtons(MB::Yes | MB::No) << MB::No << "No" << 1
                              << int(QDialog::Rejected);
        // Zero, like the negative value in the next row, does not end the box at once but counts
        // from 5.
        QTest::newRow("seconds 0") << 0 << MB::StandardButtons(MB::Ok) << MB::Ok << "OK" << 5 << int(QDialog::Accepted);
        QTest::newRow("seconds -3") << -3 << MB::StandardButtons(MB::Ok) << MB::Ok << "OK" << 5
                                    << int(QDialog::Accepted);
        // Cancel is not in the set, so its button is hidden, yet the count runs on it and still
        // rejects the box.
        QTest::newRow("hidden Cancel") << 2 << MB::StandardButtons(MB::Ok) << MB::Cancel << "Cancel" << 2
                                       << int(QDialog::Rejected);
        // Without a default button the timer runs, but no caption changes and the box never
        // finishes.
        QTest::newRow("NoButton") << 2 << MB::StandardButtons(MB::Ok | MB::Cancel) << MB::NoButton << "" << 2 << -1;
    }

    void countDownCaptions()
    {
        QFETCH(int, seconds);
        QFETCH(MB::StandardButtons, buttons);
        QFETCH(MB::StandardButton, defaultButton);
        QFETCH(QString, caption);
        QFETCH(int, start);
        QFETCH(int, result);

        // The box is neither shown nor run. The constructor alone must start the one-second timer
        // and write the first caption.
        TimingMessageBox box(QStringLiteral("T"), QStringLiteral("M"), seconds, MB::Information, buttons, defaultButton,
                             nullptr);
        auto* timer = box.findChild<QTimer*>();
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        QVERIFY(!timer->isSingleShot());

        const bool onOk = defaultButton == MB::Ok || defaultButton == MB::Yes;
        // NoButton lands on the Cancel side here. That does no harm to the check, as neither
        // caption may change in that row.
        QPushButton* counted = onOk ? okBtn(&box) : cancelBtn(&box);
        QPushButton* other = onOk ? cancelBtn(&box) : okBtn(&box);
        const QString otherText = other->text();
        const QString countedBefore = counted->text();
        QSignalSpy finished(&box, &QDialog::finished);

        // Drives the slot by hand instead of waiting for real seconds. For "Ok 3" the captions
        // read OK(3s), OK(2s), OK(1s) and OK(0s), with three ticks between them.
        for (int n = start; n >= 0; --n) {
            if (caption.isEmpty()) {
                QCOMPARE(counted->text(), countedBefore);
            } else {
                QCOMPARE(counted->text(), QStringLiteral("%1(%2s)").arg(caption).arg(n));
                QCOMPARE(counted->width(), 200);
            }
            QCOMPARE(other->text(), otherText);
            // The box must finish exactly on reaching 0, not one tick earlier or later, and not at
            // all where result is -1.
            QCOMPARE(finished.count(), n == 0 && result >= 0 ? 1 : 0);
            if (n > 0)
                QMetaObject::invokeMethod(&box, "onTimerTimeout");
        }
        if (result >= 0) {
            // The first argument of the first finished signal is the dialog's result code.
            QCOMPARE(finished.first().first().toInt(), result);
            QVERIFY(!timer->isActive());
        }
    }

    void countDownAnswersModalRun()
    {
        // The count runs from construction: a box built a second before exec() answers at once.
        TimingMessageBox box(QStringLiteral("T"), QStringLiteral("M"), 1, MB::Warning, MB::Ok | MB::Cancel, MB::Cancel,
                             nullptr);
        QElapsedTimer clock;
        clock.start();
        // 42 is neither Accepted nor Rejected, so a box closed by this timer fails the comparison
        // below instead of passing by chance.
        QTimer::singleShot(5000, &box, [&box] { box.done(42); }); // safety net only
        QCOMPARE(box.exec(), int(QDialog::Rejected));
        // A count of 1 takes about a second. The limit of 4 leaves slack for a slow machine and
        // stays under the 5 seconds of the net.
        QVERIFY(clock.elapsed() < 4000);
    }

    void dragStrip_data()
    {
        QTest::addColumn<int>("pressX");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("drags");
        QTest::newRow("left edge") << 0 << int(Qt::LeftButton) << true;
        QTest::newRow("middle") << 180 << int(Qt::LeftButton) << true;
        // The box is 376 wide and its right-hand 32 pixels do not drag: x = 343 is the last
        // position that does, and 344 to 375 belong to the strip.
        QTest::newRow("last pixel before strip") << 376 - 33 << int(Qt::LeftButton) << true;
        QTest::newRow("strip start") << 376 - 32 << int(Qt::LeftButton) << false;
        QTest::newRow("strip end") << 375 << int(Qt::LeftButton) << false;
        QTest::newRow("right button") << 180 << int(Qt::RightButton) << false;
    }

    void dragStrip()
    {
        QFETCH(int, pressX);
        QFETCH(int, button);
        QFETCH(bool, drags);
        QvMessageBox box(QStringLiteral("T"), QStringLiteral("M"), MB::Question, MB::Ok, MB::NoButton, nullptr);
        box.move(100, 100);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Read back after the box is on screen, because the window system may have put it
        // somewhere other than 100, 100.
        const QPoint start = box.pos();
        const QPoint press(pressX, 10);
        sendMouse(&box, QEvent::MouseButtonPress, press, Qt::MouseButton(button), Qt::MouseButton(button));
        // The move reports the left button as held in every row, also in "right button". What
        // decides about dragging must thus be the press that came before.
        sendMouse(&box, QEvent::MouseMove, press + QPoint(-20, 30), Qt::NoButton, Qt::LeftButton);
        // The box follows the pointer by the same offset: from 100, 100 it goes to 80, 130.
        QCOMPARE(box.pos(), drags ? start + QPoint(-20, 30) : start);
        sendMouse(&box, QEvent::MouseButtonRelease, press, Qt::MouseButton(button), Qt::NoButton);
        // After the release, moving no longer drags.
        const QPoint after = box.pos();
        // The left button is again reported as held, so the box stays put only if the release has
        // ended the drag.
        sendMouse(&box, QEvent::MouseMove, press + QPoint(50, 50), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(box.pos(), after);
    }
};

// Supplies main() and the QApplication; the .moc below holds the meta-object code for the test
// class defined above.
QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
