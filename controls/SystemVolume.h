#pragma once
// The master volume of the default playback device, one implementation per platform
// (Core Audio on Windows, the PulseAudio server elsewhere); tests install a fake.
// Plain C++: the Windows implementation is built without Qt.

namespace QvSystemVolume {

class Backend {
public:
    virtual ~Backend() = default;
    // Scalar 0..1; false when it cannot be read (level is left alone).
    virtual bool readLevel(float& level) = 0;
    // Scalar 0..1; false when the device did not take it.
    virtual bool writeLevel(float level) = 0;
};

// The platform's implementation, for the whole process.
Backend& platform();
// The installed backend, else the platform's.
Backend& current();
// Installs backend (null restores the platform's); returns the one it replaces.
Backend* install(Backend* backend);

} // namespace QvSystemVolume
