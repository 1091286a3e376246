/*
 * Turns one seeded generator into extreme values and GUI events for widgets, so a build given the
 * same seed repeats the same sequence. A caller loops while next() grants budget, draws values and
 * hands widgets to poke(). Every draw advances the shared generator, so adding, removing or
 * reordering one changes all that follows for a given seed. Families collect in a process-wide
 * list, and a scoped guard keeps message boxes from blocking a run.
 */
#include "tests/hostile/HostileDriver.h"

#include "QvMessageBox.h"
#include "controls/QvMessageBoxSeam.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <climits>

HostileDriver::HostileDriver(quint32 seed, int budget)
    : m_rng(seed)
    , m_budget(budget)
{ }

// The counter also rises on the call that refuses: with a budget of 3, three calls return true,
// the fourth returns false and calls() then gives 4.
bool HostileDriver::next() { return m_calls++ < m_budget; }

// Draws 0 to 99, so 0 never hits and 100 always does.
bool HostileDriver::chance(int percent) { return intIn(0, 99) < percent; }

int HostileDriver::intIn(int lo, int hi)
{
    // An empty or reversed range gives lo and uses up no draw.
    if (lo >= hi)
        return lo;
    // The upper bound of bounded() is exclusive, so hi needs one added. In int that would overflow
    // for INT_MAX, hence the 64-bit arguments; the result still fits an int.
    return int(m_rng.bounded(qint64(lo), qint64(hi) + 1));
}

int HostileDriver::anyInt()
{
    // Values 5 to 7 reach the default, so three draws in eight give a small ordinary number.
    switch (intIn(0, 7)) {
    case 0:
        return pick({INT_MIN, INT_MAX});
    case 1:
        return pick({INT_MIN + 1, INT_MAX - 1, INT_MIN / 2, INT_MAX / 2});
    case 2:
        return pick({-1, 0, 1});
    case 3:
        return intIn(-100, 100);
    case 4:
        return int(m_rng.generate());
    default:
        return intIn(0, 40);
    }
}

QString HostileDriver::anyString()
{
    switch (intIn(0, 9)) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("   ");
    case 2:
        return QString(intIn(1000, 40000), QChar(u'W'));
    // This case comes up once in ten and the long form once in five of those, about 2 percent of
    // strings. It has 1,000,000 characters, the other 2000.
    case 3:
        // Rarely: a megabyte of words.
        return chance(20) ? QStringLiteral("word ").repeated(200000) : QStringLiteral("a b ").repeated(500);
    case 4: {
        // A high surrogate with no low one after it, then a low one with no high one before it.
        // The word between them keeps the two from forming a valid pair.
        QString s = QStringLiteral("lone");
        s.append(QChar(0xD800));
        s.append(QStringLiteral("surrogate"));
        s.append(QChar(0xDC00));
        return s;
    }
    case 5:
        return QStringLiteral("مرحبا שלום 你好 \u202E reversed \u200B");
    case 6:
        // The explicit length carries the text past the embedded null, where it would otherwise
        // end. The 20 units include the literal's terminator, so the string also ends in a null.
        return QString::fromUtf16(u"line\nbreak\ttab\r\0nul", 20);
    case 7:
        return QStringLiteral("%1 %2 %L1 %99 <b>rich</b> &amp;");
    default:
        return QStringLiteral("Text %1").arg(intIn(0, 999));
    }
}

QSize HostileDriver::anySize()
{
    switch (intIn(0, 5)) {
    case 0:
        return QSize(intIn(-100, -1), intIn(-100, -1));
    case 1:
        return QSize(0, 0);
    case 2:
        return QSize(1, intIn(1, 3));
    case 3:
        return QSize(intIn(2000, 4000), intIn(1, 60));
    case 4:
        return QSize(intIn(1, 60), intIn(1500, 3000));
    default:
        return QSize(intIn(10, 1200), intIn(10, 800));
    }
}

QPoint HostileDriver::anyPoint()
{
    // Each coordinate is picked on its own, so an extreme can be paired with an ordinary value,
    // such as (INT_MIN, 0).
    if (chance(30))
        return QPoint(pick({INT_MIN, INT_MAX, -1, 0}), pick({INT_MIN, INT_MAX, -1, 0}));
    return QPoint(intIn(-200, 2000), intIn(-200, 1200));
}

// QRect itself computes its edges in int, so its corner stays where that cannot overflow.
QRect HostileDriver::anyRect() { return QRect(QPoint(intIn(-5000, 5000), intIn(-5000, 5000)), anySize()); }

QDateTime HostileDriver::anyDateTime()
{
    switch (intIn(0, 6)) {
    case 0:
        return QDateTime();
    case 1:
        return QDateTime::fromMSecsSinceEpoch(
            pick({std::numeric_limits<qint64>::min() / 2, std::numeric_limits<qint64>::max() / 2}));
    case 2:
        return QDateTime(QDate(pick({-4713, -1, 1, 9999, 1000000}), 1, 1), QTime(0, 0));
    case 3:
        // The day stops at 28, which every month has. Year 0 can be drawn and does not exist for
        // QDate, so this case may also yield an invalid value.
        return QDateTime(QDate(intIn(-3000, 3000), intIn(1, 12), intIn(1, 28)), QTime(intIn(0, 23), intIn(0, 59)));
    default:
        return saneDateTime();
    }
}

QDateTime HostileDriver::saneDateTime()
{
    return QDateTime(QDate(intIn(1971, 2100), intIn(1, 12), intIn(1, 28)),
                     QTime(intIn(0, 23), intIn(0, 59), intIn(0, 59)));
}

QPoint HostileDriver::pointNear(const QWidget* w)
{
    const QRect r = w->rect();
    switch (intIn(0, 3)) {
    case 0:
        return QPoint(intIn(-20, -1), intIn(-20, r.height() + 20));
    case 1:
        // right() and bottom() are the last pixels inside, so a 100 by 50 widget gives (99, 49)
        // and an empty one (-1, -1).
        return QPoint(r.right(), r.bottom());
    default:
        return QPoint(intIn(0, qMax(0, r.width() - 1)), intIn(0, qMax(0, r.height() - 1)));
    }
}

void HostileDriver::poke(QWidget* w)
{
    if (!w)
        return;
    // Drawn before the step is chosen, so each call uses these draws even when the step has no
    // need of a point.
    const QPoint at = pointNear(w);
    const QPointF local(at);
    const QPointF global(w->mapToGlobal(at));
    switch (intIn(0, 11)) {
    case 0:
        w->resize(anySize());
        break;
    case 1:
        w->show();
        break;
    case 2:
        w->hide();
        break;
    case 3:
    case 4:
        // Renders into a pixmap that is thrown away, which runs the paint code at once, even for a
        // hidden widget. Two of the twelve values lead here.
        w->grab();
        break;
    case 5: {
        const Qt::MouseButton b = pick({Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
        QMouseEvent press(QEvent::MouseButtonPress, local, global, b, b, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        break;
    }
    case 6: {
        // Half of the moves report the left button as held, so a widget can see a drag that no
        // press began.
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, chance(50) ? Qt::LeftButton : Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        break;
    }
    case 7: {
        const Qt::MouseButton b = pick({Qt::LeftButton, Qt::RightButton});
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, b, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        break;
    }
    case 8: {
        // One notch of an ordinary wheel is 120, so these are one notch, the smallest step and a
        // hundred notches, each in both directions.
        const int delta = pick({-120, 120, -1, 1, -12000, 12000});
        QWheelEvent wheel(local, global, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(w, &wheel);
        break;
    }
    case 9: {
        const int key = pick({int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_Up), int(Qt::Key_Down),
                              int(Qt::Key_Left), int(Qt::Key_Right), int(Qt::Key_Space), int(Qt::Key_A)});
        // The text is "a" for every key, so even Escape and the arrows arrive with printable text.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(w, &press);
        break;
    }
    case 10: {
        QHelpEvent tip(QEvent::ToolTip, at, global.toPoint());
        QApplication::sendEvent(w, &tip);
        break;
    }
    default: {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
        break;
    }
    }
}

QList<HostileFamily>& hostileFamilies()
{
    // Built on the first call, so a static registration in another source file can append whatever
    // the order in which statics are initialised.
    static QList<HostileFamily> families;
    return families;
}

HostileRegistration::HostileRegistration(const char* name, int budget, std::function<void(HostileDriver&)> run)
{
    // Only stores the function. For a static registration this runs before main, when no
    // QApplication exists and widgets cannot be created.
    hostileFamilies().append(HostileFamily {QString::fromLatin1(name), budget, std::move(run)});
}

// setAnswerer returns the answerer it replaces, and the destructor puts that one back. Nested
// guards must therefore end in reverse order, as scopes do.
BoxesRejected::BoxesRejected()
    : m_before(QvMessageBoxSeam::setAnswerer([](QvMessageBox* box) { box->reject(); }))
{ }

BoxesRejected::~BoxesRejected() { QvMessageBoxSeam::setAnswerer(m_before); }
