// The desktop's sound server: the default sink's volume and mute, through libpulse. A
// connection is made per call, as the popup reads and writes seldom.
#if defined(QV_HAVE_PULSE) && !defined(_WIN32)
#include "controls/SystemVolume.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr auto kCallTimeout = std::chrono::milliseconds(2000);
constexpr const char* kDefaultSink = "@DEFAULT_SINK@";

class PulseSession {
public:
    PulseSession()
        : m_loop(pa_mainloop_new())
    {
        if (m_loop)
            m_context = pa_context_new(pa_mainloop_get_api(m_loop), "QvCommonUI");
    }
    ~PulseSession()
    {
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        if (m_loop)
            pa_mainloop_free(m_loop);
    }
    PulseSession(const PulseSession&) = delete;
    PulseSession& operator=(const PulseSession&) = delete;

    // Never spawns a server: with none running the call simply fails.
    bool connect()
    {
        if (!m_context || pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        const bool settled = runUntil([this] {
            const pa_context_state_t s = pa_context_get_state(m_context);
            return s == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(s);
        });
        return settled && pa_context_get_state(m_context) == PA_CONTEXT_READY;
    }

    bool finish(pa_operation* op)
    {
        if (!op)
            return false;
        const bool settled = runUntil([this, op] {
            return pa_operation_get_state(op) != PA_OPERATION_RUNNING
                || !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context));
        });
        const bool done = settled && pa_operation_get_state(op) == PA_OPERATION_DONE;
        if (!done)
            pa_operation_cancel(op);
        pa_operation_unref(op);
        return done;
    }

    pa_context* context() const { return m_context; }

private:
    template<class Done>
    bool runUntil(Done done)
    {
        using namespace std::chrono;
        const auto deadline = steady_clock::now() + kCallTimeout;
        while (!done()) {
            const auto left = duration_cast<microseconds>(deadline - steady_clock::now()).count();
            if (left <= 0)
                return false;
            if (pa_mainloop_prepare(m_loop, int(left)) < 0 || pa_mainloop_poll(m_loop) < 0
                || pa_mainloop_dispatch(m_loop) < 0)
                return false;
        }
        return true;
    }

    pa_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
};

struct SinkState {
    bool found = false;
    pa_cvolume volume {};
    bool muted = false;
};

void onSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* userdata)
{
    if (eol || !info)
        return;
    auto* state = static_cast<SinkState*>(userdata);
    state->found = true;
    state->volume = info->volume;
    state->muted = info->mute != 0;
}

void onSuccess(pa_context*, int success, void* userdata) { *static_cast<bool*>(userdata) = success != 0; }

bool readSink(PulseSession& session, SinkState& state)
{
    return session.finish(pa_context_get_sink_info_by_name(session.context(), kDefaultSink, onSinkInfo, &state))
        && state.found;
}

class PulseVolume : public QvSystemVolume::Backend {
public:
    // A muted sink reads as silent, as the popup shows it.
    bool readLevel(float& level) override
    {
        PulseSession session;
        SinkState state;
        if (!session.connect() || !readSink(session, state))
            return false;
        const double scalar = state.muted ? 0.0 : double(pa_cvolume_max(&state.volume)) / PA_VOLUME_NORM;
        level = float(std::clamp(scalar, 0.0, 1.0));
        return true;
    }

    // Keeps the channels' balance; an audible level also lifts a mute.
    bool writeLevel(float level) override
    {
        if (!(level >= 0.0f && level <= 1.0f))
            return false;
        PulseSession session;
        SinkState state;
        if (!session.connect() || !readSink(session, state))
            return false;
        const auto target = pa_volume_t(std::lround(double(level) * PA_VOLUME_NORM));
        pa_cvolume volume = state.volume;
        if (pa_cvolume_max(&volume) == PA_VOLUME_MUTED)
            pa_cvolume_set(&volume, volume.channels, target);
        else
            pa_cvolume_scale(&volume, target);
        bool ok = false;
        if (!session.finish(
                pa_context_set_sink_volume_by_name(session.context(), kDefaultSink, &volume, onSuccess, &ok))
            || !ok)
            return false;
        if (state.muted && target > 0) {
            ok = false;
            if (!session.finish(pa_context_set_sink_mute_by_name(session.context(), kDefaultSink, 0, onSuccess, &ok)))
                return false;
        }
        return ok;
    }
};

} // namespace

QvSystemVolume::Backend& QvSystemVolume::platform()
{
    static PulseVolume pulse;
    return pulse;
}
#endif
