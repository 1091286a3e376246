/*
 * Chooses the volume backend for the whole process, an installed one before the platform's, and
 * counts waits for a sound server. Builds with neither Windows nor PulseAudio get a platform
 * backend here whose calls all fail.
 */
#include "controls/SystemVolume.h"

#include <atomic>

namespace {

// Returns the pointer by reference, so install can assign through the call.
QvSystemVolume::Backend*& installed()
{
    static QvSystemVolume::Backend* backend = nullptr;
    return backend;
}

std::atomic<unsigned long long>& waits()
{
    // Atomic, so waits on different threads are all counted.
    static std::atomic<unsigned long long> count {0};
    return count;
}

} // namespace

unsigned long long QvSystemVolume::serverWaits() { return waits().load(); }

void QvSystemVolume::countServerWait() { ++waits(); }

QvSystemVolume::Backend& QvSystemVolume::current()
{
    Backend* b = installed();
    return b ? *b : platform();
}

// Ownership stays with the caller: nothing here deletes a backend, so it must live until it is
// replaced.
QvSystemVolume::Backend* QvSystemVolume::install(Backend* backend)
{
    Backend* previous = installed();
    installed() = backend;
    return previous;
}

#if !defined(_WIN32) && !defined(QV_HAVE_PULSE)
// No sound server to talk to: every read and write fails.
namespace {
class NoSystemVolume : public QvSystemVolume::Backend {
public:
    bool readLevel(float&) override { return false; }
    bool writeLevel(float) override { return false; }
};
} // namespace

QvSystemVolume::Backend& QvSystemVolume::platform()
{
    static NoSystemVolume none;
    return none;
}
#endif
