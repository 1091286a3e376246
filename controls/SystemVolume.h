#pragma once
// The master volume of the default playback device, one implementation per platform
// (Core Audio on Windows, the PulseAudio server elsewhere); tests install a fake.
// Plain C++: the Windows implementation is built without Qt.

namespace QvSystemVolume {

class Backend {
public:
    virtual ~Backend() = default;
    // Scalar 0..1, a muted device reading 0; false when it cannot be read (level is left
    // alone).
    virtual bool readLevel(float& level) = 0;
    // Scalar 0..1; an audible level also lifts a mute. False for a level outside 0..1 (NaN
    // included) and when the device did not take it. A layer may send the level without
    // waiting for the device's answer; true then means sent.
    virtual bool writeLevel(float level) = 0;
};

// The platform's implementation, for the whole process.
Backend& platform();
// The installed backend, else the platform's.
Backend& current();
// Installs backend (null restores the platform's); returns the one it replaces.
Backend* install(Backend* backend);

// How often, in this process, a layer has waited for a sound server's answer (tests count
// them); a layer counts each wait.
unsigned long long serverWaits();
void countServerWait();

// What every layer takes: 0..1; NaN fails both comparisons and is refused.
constexpr bool isLevel(float level) { return level >= 0.0f && level <= 1.0f; }
// A device's scalar as it is shown: 0 when muted, else held to 0..1 (NaN reads 0).
constexpr float shownLevel(float scalar, bool muted)
{
    if (muted || !(scalar > 0.0f))
        return 0.0f;
    return scalar < 1.0f ? scalar : 1.0f;
}

} // namespace QvSystemVolume
