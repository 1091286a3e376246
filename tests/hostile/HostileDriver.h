#pragma once
// A seeded random driver for the exported widgets: extreme values, input events, paints and
// lifetimes, within a call budget. Each widget family registers itself in its own file.
#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QRandomGenerator>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <initializer_list>

class QWidget;
class QvMessageBox;

class HostileDriver {
public:
    HostileDriver(quint32 seed, int budget);

    // Spends one call of the budget; false once it is spent.
    bool next();
    int calls() const { return m_calls; }

    bool chance(int percent);
    int intIn(int lo, int hi); // uniform, both ends included
    template<typename T>
    T pick(std::initializer_list<T> values)
    {
        return *(values.begin() + intIn(0, int(values.size()) - 1));
    }

    int anyInt(); // INT_MIN, INT_MAX, -1, 0, 1, near the ends, or random
    QString anyString(); // empty, short, long, 1 MB, lone surrogates, mixed scripts, control characters
    // The same kinds cut to maxLength, for texts that Qt lays out again on every resize.
    QString anyString(int maxLength) { return anyString().left(maxLength); }
    QSize anySize(); // negative, empty, thin, wide, tall or ordinary; never larger than a screen or two
    QPoint anyPoint(); // extremes or on-screen
    QRect anyRect();
    // Invalid, the ends of QDateTime's range, far past and future, or ordinary.
    QDateTime anyDateTime();
    // Within 1971..2100: for widgets whose extreme-value handling is not in yet.
    QDateTime saneDateTime();
    QDate saneDate() { return saneDateTime().date(); }

    // One input or lifetime step on w: resize, show, hide, paint, mouse, wheel, key, focus.
    void poke(QWidget* w);
    // A point inside w, on its border or just outside it.
    QPoint pointNear(const QWidget* w);

private:
    QRandomGenerator m_rng;
    int m_budget;
    int m_calls = 0;
};

struct HostileFamily {
    QString name;
    int budget;
    std::function<void(HostileDriver&)> run;
};

QList<HostileFamily>& hostileFamilies();

// A static of this type in a family's file adds the family to the suite.
struct HostileRegistration {
    HostileRegistration(const char* name, int budget, std::function<void(HostileDriver&)> run);
};

// While alive, every message box a widget runs closes as Escape closes it.
class BoxesRejected {
public:
    BoxesRejected();
    ~BoxesRejected();
    BoxesRejected(const BoxesRejected&) = delete;
    BoxesRejected& operator=(const BoxesRejected&) = delete;

private:
    std::function<void(QvMessageBox*)> m_before;
};
