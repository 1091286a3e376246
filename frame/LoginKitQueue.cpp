#include "frame/LoginKitQueue.h"
#include "controls/QvLogging.h"
#include "frame/LoginConstants.h"
#include "frame/StoreSession.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <deque>

namespace LoginKitQueue {

namespace {

struct Kept {
    Call call;
    Reads reads;
};

bool isRead(const Reads& reads) { return reads.what != nullptr; }

struct State {
    bool busy = false;
    // The application the next call is posted to; a posted call goes with its application.
    QPointer<QCoreApplication> scheduledOn;
    // The application whose end the kit watches (see watchEnd()).
    QPointer<QCoreApplication> watched;
    // Its event loop returned and has not run again: a posted call may never run.
    bool loopEnded = false;
    std::deque<Kept> waiting;
    int keptReads = 0;
};

// Passes of the event loop that run no call between two calls (see post()).
constexpr int kPassesBetweenCalls = 1;

State& state()
{
    static State s;
    return s;
}

Call takeFront()
{
    State& s = state();
    Kept kept = std::move(s.waiting.front());
    s.waiting.pop_front();
    s.keptReads -= isRead(kept.reads) ? 1 : 0;
    return std::move(kept.call);
}

void runOne(const Call& call, StoreSession& session)
{
    State& s = state();
    s.busy = true;
    struct Idle {
        ~Idle() { state().busy = false; }
    } idle;
    call(session);
}

void runOne(const Call& call)
{
    StoreSession session;
    runOne(call, session);
}

// Runs every kept call now, in order, their store jobs within one budget of budgetMs; past
// it the calls do their file work and warn, naming the users, of what the store missed.
void runAllNow(int budgetMs)
{
    StoreSession session(budgetMs);
    while (!state().waiting.empty())
        runOne(takeFront(), session);
}

void schedule();

// Kept calls go with their application's end rather than unseen: once its event loop has
// returned they run at once, and at its destruction (no event loop, no store) they do their
// file work.
void watchEnd(QCoreApplication* app)
{
    State& s = state();
    if (s.watched == app)
        return;
    s.watched = app;
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] {
        state().loopEnded = true;
        schedule();
    });
    QObject::connect(app, &QObject::destroyed, [] {
        if (!state().busy)
            runAllNow(0);
    });
}

void runNext()
{
    State& s = state();
    s.scheduledOn = nullptr;
    // A call still running schedules the next one when it ends.
    if (s.busy || s.waiting.empty())
        return;
    runOne(takeFront());
    schedule();
}

// The next call runs from a posted event, but only after a pass of the event loop that
// runs no call: the window system hands out its input after a pass's posted events, and
// in a pass whose posted event ran a call (its wait takes no input) it hands out none, so
// calls posted back to back would hold the user's input for as long as they come.
void post(QCoreApplication* app, int passesFirst)
{
    QMetaObject::invokeMethod(
        app,
        [app, passesFirst] {
            if (passesFirst > 0)
                post(app, passesFirst - 1);
            else
                runNext();
        },
        Qt::QueuedConnection);
}

void schedule()
{
    State& s = state();
    if (s.busy || s.waiting.empty())
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        // No event loop to come back to: nothing else can run meanwhile.
        while (!s.waiting.empty())
            runOne(takeFront());
        return;
    }
    // A call made while an event loop runs: the application's loop runs again.
    if (QThread::currentThread()->loopLevel() > 0)
        s.loopEnded = false;
    if (s.loopEnded) {
        runAllNow(SecretStore::callWaitBudgetMs());
        return;
    }
    if (s.scheduledOn)
        return;
    watchEnd(app);
    s.scheduledOn = app;
    post(app, kPassesBetweenCalls);
}

} // namespace

bool Reads::operator==(const Reads& other) const
{
    return what && other.what && std::strcmp(what, other.what) == 0 && widgets == other.widgets;
}

void run(Call call, const Reads& reads)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        qCWarning(lcFrame) << "login kit called off the application's thread; the call is refused";
        return;
    }
    State& s = state();
    if (s.busy || !s.waiting.empty()) {
        if (isRead(reads)) {
            const auto earlier = std::find_if(s.waiting.begin(), s.waiting.end(),
                                              [&](const Kept& kept) { return kept.reads == reads; });
            if (earlier != s.waiting.end()) {
                s.waiting.erase(earlier);
                --s.keptReads;
            } else if (s.keptReads >= LoginConstants::kMaxKeptReads) {
                qCWarning(lcFrame) << "login kit: already" << LoginConstants::kMaxKeptReads
                                   << "reading calls wait their turn; this one is refused";
                return;
            }
            ++s.keptReads;
        }
        s.waiting.push_back({std::move(call), reads});
        schedule();
        return;
    }
    runOne(call);
    schedule();
}

int pending() { return int(state().waiting.size()); }

} // namespace LoginKitQueue
