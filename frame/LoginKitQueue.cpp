#include "frame/LoginKitQueue.h"
#include "controls/QvLogging.h"
#include "frame/LoginConstants.h"
#include "frame/StoreSession.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <deque>

namespace LoginKitQueue {

namespace {

struct State {
    bool busy = false;
    // The application the next call is posted to; a posted call goes with its application.
    QPointer<QCoreApplication> scheduledOn;
    std::deque<Call> waiting;
};

// Passes of the event loop that run no call between two calls (see post()).
constexpr int kPassesBetweenCalls = 1;

State& state()
{
    static State s;
    return s;
}

void runOne(const Call& call)
{
    State& s = state();
    s.busy = true;
    struct Idle {
        ~Idle() { state().busy = false; }
    } idle;
    StoreSession session;
    call(session);
}

void schedule();

void runNext()
{
    State& s = state();
    s.scheduledOn = nullptr;
    // A call still running schedules the next one when it ends.
    if (s.busy || s.waiting.empty())
        return;
    const Call call = std::move(s.waiting.front());
    s.waiting.pop_front();
    runOne(call);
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
    if (s.busy || s.scheduledOn || s.waiting.empty())
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        // No event loop to come back to: nothing else can run meanwhile.
        while (!s.waiting.empty()) {
            const Call call = std::move(s.waiting.front());
            s.waiting.pop_front();
            runOne(call);
        }
        return;
    }
    s.scheduledOn = app;
    post(app, kPassesBetweenCalls);
}

} // namespace

void run(Call call)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        qCWarning(lcFrame) << "login kit called off the application's thread; the call is refused";
        return;
    }
    State& s = state();
    if (s.busy || !s.waiting.empty()) {
        if (s.waiting.size() >= size_t(LoginConstants::kMaxKeptCalls)) {
            qCWarning(lcFrame) << "login kit: already" << LoginConstants::kMaxKeptCalls
                               << "calls wait their turn; this one is refused";
            return;
        }
        s.waiting.push_back(std::move(call));
        schedule();
        return;
    }
    runOne(call);
    schedule();
}

int pending() { return int(state().waiting.size()); }

} // namespace LoginKitQueue
