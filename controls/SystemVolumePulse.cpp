// The desktop's sound server: the default sink's volume and mute, through libpulse. One
// connection serves the process, run by libpulse's own thread: a read waits for its answer
// (bounded); a write leaves its level for that thread and wakes it, taking no lock, so a
// slider step never waits for the server or the thread (levels left faster than it sends
// them collapse into the last). A server that goes away fails the calls at once; the next
// call connects again. A server that lets a read time out counts as silent: later reads fail
// at once, keeping one connection attempt under way, until the server answers a query again
// or kSilentCoolDown has passed since the time-out; the read after that waits again.
// The connection is never freed: at exit another thread may still wait inside a read, on the
// loop's lock and condition. Only libpulse's thread is stopped then, so nothing of libpulse
// runs while the process unloads it; a call from then on fails at once.
#if defined(QV_HAVE_PULSE) && !defined(_WIN32)
#include "controls/SystemVolume.h"

#include <pulse/pulseaudio.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::chrono::microseconds kCallTimeout = std::chrono::milliseconds(2000);
// Six call time-outs: 12 s.
constexpr std::chrono::microseconds kSilentCoolDown = 6 * kCallTimeout;
constexpr const char* kDefaultSink = "@DEFAULT_SINK@";
// No level waiting to be sent.
constexpr uint32_t kNoLevel = UINT32_MAX;

struct SinkState {
    bool found = false;
    pa_cvolume volume {};
    bool muted = false;
};

// Holds the loop's lock: every libpulse call from outside its thread is made under it.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop)
        : m_loop(loop)
    {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

// Wakes the waiting caller once the time is up, so no wait outlasts kCallTimeout (on the
// monotonic clock).
class Deadline {
public:
    Deadline(pa_threaded_mainloop* loop, const pa_context* context, const std::atomic<bool>& ended)
        : m_loop(loop)
        , m_ended(ended)
        , m_api(pa_threaded_mainloop_get_api(loop))
        , m_event(pa_context_rttime_new(context, pa_rtclock_now() + pa_usec_t(kCallTimeout.count()), &Deadline::onTime,
                                        this))
    { }
    ~Deadline()
    {
        if (m_event)
            m_api->time_free(m_event);
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    // Waits (the lock released meanwhile) for a signal of the loop; false once the time is up.
    // Once the process is ending it never returns: the caller would go on into libpulse while
    // the process unloads it.
    bool wait()
    {
        if (m_expired || !m_event)
            return false;
        QvSystemVolume::countServerWait();
        pa_threaded_mainloop_wait(m_loop);
        while (m_ended.load())
            pa_threaded_mainloop_wait(m_loop);
        return !m_expired;
    }
    bool expired() const { return m_expired; }

private:
    static void onTime(pa_mainloop_api*, pa_time_event*, const timeval*, void* userdata)
    {
        auto* self = static_cast<Deadline*>(userdata);
        self->m_expired = true;
        pa_threaded_mainloop_signal(self->m_loop, 0);
    }

    pa_threaded_mainloop* m_loop;
    const std::atomic<bool>& m_ended;
    pa_mainloop_api* m_api;
    pa_time_event* m_event;
    bool m_expired = false;
};

void copySink(const pa_sink_info* info, SinkState& state)
{
    state.found = true;
    state.volume = info->volume;
    state.muted = info->mute != 0;
}

class PulseVolume : public QvSystemVolume::Backend {
public:
    PulseVolume()
        : m_loop(pa_threaded_mainloop_new())
        , m_wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    {
        if (!m_loop)
            return;
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
        if (m_wake >= 0)
            m_wakeEvent = api->io_new(api, m_wake, PA_IO_EVENT_INPUT, &PulseVolume::onWake, this);
        if (!m_wakeEvent || pa_threaded_mainloop_start(m_loop) < 0) {
            if (m_wakeEvent)
                api->io_free(m_wakeEvent);
            m_wakeEvent = nullptr;
            pa_threaded_mainloop_free(m_loop);
            m_loop = nullptr;
        }
    }
    // At exit, while other threads may be inside a call: stops libpulse's thread (waiting for
    // no more than the lock's holder to wait or leave) and fails every later call. The loop and
    // the connection stay, for the threads still waiting on them.
    void endForExit()
    {
        if (!m_loop)
            return;
        // A forked child has no such thread, and its copy of the lock may be held by it.
        if (getpid() != m_owner) {
            m_ended.store(true);
            return;
        }
        {
            const LoopLock lock(m_loop);
            m_ended.store(true);
        }
        pa_threaded_mainloop_stop(m_loop);
    }
    PulseVolume(const PulseVolume&) = delete;
    PulseVolume& operator=(const PulseVolume&) = delete;

    // A muted sink reads as silent, as the popup shows it.
    bool readLevel(float& level) override
    {
        if (!m_loop)
            return false;
        const LoopLock lock(m_loop);
        if (m_ended.load())
            return false;
        // A level still waiting goes first, so the read answers after it.
        sendPending();
        if (!ensureContext() || isSilent())
            return false;
        Deadline deadline(m_loop, m_context, m_ended);
        while (contextState() != PA_CONTEXT_READY) {
            if (!PA_CONTEXT_IS_GOOD(contextState()) || !deadline.wait()) {
                if (deadline.expired())
                    markSilent();
                return false;
            }
        }
        SinkState state;
        const bool answered = finish(
            pa_context_get_sink_info_by_name(m_context, kDefaultSink, &PulseVolume::onReadSink, &state), deadline);
        if (!answered) {
            if (deadline.expired())
                markSilent();
            dropContext(); // nor is one that stopped answering
        }
        if (!answered || !state.found)
            return false;
        keepSink(state);
        level = QvSystemVolume::shownLevel(shownScalar(pa_cvolume_max(&m_sink.volume)), m_sink.muted);
        return true;
    }

    // True when left for a ready connection that knows the sink; else false, and the thread
    // is woken to connect again.
    bool writeLevel(float level) override
    {
        if (!QvSystemVolume::isLevel(level) || !m_loop || m_ended.load())
            return false;
        const bool writable = m_writable.load();
        if (writable)
            m_pending.store(uint32_t(std::lround(double(level) * PA_VOLUME_NORM)));
        const uint64_t one = 1;
        // A full counter is still readable: the thread wakes all the same.
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
        return writable;
    }

private:
    // The raw volume as the desktop's own tools show it, to the nearest percent: a percent set
    // there is kept in the server's 1/65536 steps, a hair below it, and would read one less.
    static float shownScalar(pa_volume_t raw)
    {
        return float(std::round(double(raw) * 100.0 / PA_VOLUME_NORM) / 100.0);
    }

    // Lock held.
    bool isSilent() const { return m_silent && pa_rtclock_now() - m_silentSince < pa_usec_t(kSilentCoolDown.count()); }
    void markSilent()
    {
        m_silent = true;
        m_silentSince = pa_rtclock_now();
    }

    pa_context_state_t contextState() const
    {
        return m_context ? pa_context_get_state(m_context) : PA_CONTEXT_UNCONNECTED;
    }

    // A live or connecting context, else a new one on its way; never spawns a server, so with
    // none running the attempt simply fails.
    bool ensureContext()
    {
        if (PA_CONTEXT_IS_GOOD(contextState()))
            return true;
        dropContext();
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "QvCommonUI");
        if (!m_context)
            return false;
        pa_context_set_state_callback(m_context, &PulseVolume::onState, this);
        pa_context_set_subscribe_callback(m_context, &PulseVolume::onEvent, this);
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            dropContext();
            return false;
        }
        m_connectTimer = pa_context_rttime_new(m_context, pa_rtclock_now() + pa_usec_t(kCallTimeout.count()),
                                               &PulseVolume::onConnectTime, this);
        return true;
    }

    void dropContext()
    {
        keepSink(SinkState());
        if (m_connectTimer) {
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
            api->time_free(m_connectTimer);
            m_connectTimer = nullptr;
        }
        if (!m_context)
            return;
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }

    // Waits for op; a cancelled or timed-out one is cancelled so its callback never runs.
    bool finish(pa_operation* op, Deadline& deadline)
    {
        if (!op)
            return false;
        pa_operation_set_state_callback(op, &PulseVolume::onOperation, m_loop);
        while (pa_operation_get_state(op) == PA_OPERATION_RUNNING && deadline.wait()) { }
        const bool done = pa_operation_get_state(op) == PA_OPERATION_DONE;
        if (!done)
            pa_operation_cancel(op);
        pa_operation_unref(op);
        return done;
    }

    // Lock held: the sink as now known, and whether a write can be sent.
    void keepSink(const SinkState& sink)
    {
        m_sink = sink;
        m_writable.store(m_sink.found && contextState() == PA_CONTEXT_READY);
    }

    // Lock held. Keeps the channels' balance, from the sink as last read or reported by the
    // server; an audible level also lifts a mute.
    void sendPending()
    {
        const uint32_t pending = m_pending.exchange(kNoLevel);
        if (pending == kNoLevel || contextState() != PA_CONTEXT_READY || !m_sink.found)
            return;
        const auto target = pa_volume_t(pending);
        pa_cvolume volume = m_sink.volume;
        if (pa_cvolume_max(&volume) == PA_VOLUME_MUTED)
            pa_cvolume_set(&volume, volume.channels, target);
        else
            pa_cvolume_scale(&volume, target);
        if (!send(pa_context_set_sink_volume_by_name(m_context, kDefaultSink, &volume, nullptr, nullptr)))
            return;
        m_sink.volume = volume;
        if (m_sink.muted && target > 0
            && send(pa_context_set_sink_mute_by_name(m_context, kDefaultSink, 0, nullptr, nullptr)))
            m_sink.muted = false;
    }

    static bool send(pa_operation* op)
    {
        if (!op)
            return false;
        pa_operation_unref(op);
        return true;
    }

    // The sink as the server has it after a change, for the balance and mute of later writes.
    void refreshSink()
    {
        send(pa_context_get_sink_info_by_name(m_context, kDefaultSink, &PulseVolume::onEventSink, this));
    }

    // Callbacks run on libpulse's thread, the lock held.
    static void onWake(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* userdata)
    {
        auto* self = static_cast<PulseVolume*>(userdata);
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t got = ::read(fd, &count, sizeof count);
        if (PA_CONTEXT_IS_GOOD(self->contextState()))
            self->sendPending();
        else
            self->ensureContext();
    }
    // A server that never finishes the handshake is given up, so the next call tries anew.
    static void onConnectTime(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* userdata)
    {
        auto* self = static_cast<PulseVolume*>(userdata);
        api->time_free(event);
        self->m_connectTimer = nullptr;
        if (self->contextState() != PA_CONTEXT_READY) {
            self->markSilent();
            self->dropContext();
            pa_threaded_mainloop_signal(self->m_loop, 0);
        }
    }
    static void onState(pa_context* context, void* userdata)
    {
        auto* self = static_cast<PulseVolume*>(userdata);
        self->m_writable.store(false);
        if (pa_context_get_state(context) == PA_CONTEXT_READY) {
            self->send(pa_context_subscribe(
                context, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER), nullptr,
                nullptr));
            self->refreshSink();
        }
        pa_threaded_mainloop_signal(self->m_loop, 0);
    }
    static void onEvent(pa_context*, pa_subscription_event_type_t type, uint32_t, void* userdata)
    {
        const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        if (facility == PA_SUBSCRIPTION_EVENT_SINK || facility == PA_SUBSCRIPTION_EVENT_SERVER)
            static_cast<PulseVolume*>(userdata)->refreshSink();
    }
    static void onEventSink(pa_context*, const pa_sink_info* info, int eol, void* userdata)
    {
        auto* self = static_cast<PulseVolume*>(userdata);
        self->m_silent = false; // it answers
        if (eol < 0) {
            self->keepSink(SinkState()); // no default sink now
        } else if (!eol && info) {
            SinkState sink;
            copySink(info, sink);
            self->keepSink(sink);
        }
    }
    static void onReadSink(pa_context*, const pa_sink_info* info, int eol, void* userdata)
    {
        if (!eol && info)
            copySink(info, *static_cast<SinkState*>(userdata));
    }
    static void onOperation(pa_operation*, void* loop)
    {
        pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
    }

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    // The default sink as last known, guarded by the loop's lock.
    SinkState m_sink;
    // Read without the lock by writes: the connection is ready and knows the sink.
    std::atomic<bool> m_writable {false};
    // The process is ending: set under the lock, libpulse's thread stopped right after.
    std::atomic<bool> m_ended {false};
    // The process whose thread runs the loop.
    const pid_t m_owner = getpid();
    // The raw level left by the last write and not sent yet, else kNoLevel.
    std::atomic<uint32_t> m_pending {kNoLevel};
    // Wakes libpulse's thread for a left level or a new connection.
    int m_wake = -1;
    pa_io_event* m_wakeEvent = nullptr;
    // Bounds the handshake of the connection being made.
    pa_time_event* m_connectTimer = nullptr;
    // A read or a handshake timed out at m_silentSince and the server has not answered since;
    // guarded by the loop's lock.
    bool m_silent = false;
    pa_usec_t m_silentSince = 0;
};

} // namespace

namespace {
// Run at exit; the backend itself is never destroyed (see the top of this file).
class EndAtExit {
public:
    explicit EndAtExit(PulseVolume& pulse)
        : m_pulse(pulse)
    { }
    ~EndAtExit() { m_pulse.endForExit(); }
    EndAtExit(const EndAtExit&) = delete;
    EndAtExit& operator=(const EndAtExit&) = delete;

private:
    PulseVolume& m_pulse;
};
} // namespace

QvSystemVolume::Backend& QvSystemVolume::platform()
{
    // Held by a static pointer, so leak checkers see it reachable.
    static PulseVolume* const pulse = new PulseVolume;
    static const EndAtExit end(*pulse);
    return *pulse;
}
#endif
