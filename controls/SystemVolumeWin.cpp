// Core Audio: the default render endpoint's master volume. Only Windows headers and the
// standard library here, so it builds with a cross compiler without Qt.
#ifdef _WIN32
#include "controls/SystemVolume.h"

#include <endpointvolume.h>
#include <mmdeviceapi.h>
#include <objbase.h>
#include <windows.h>

namespace {

// COM for the span of one call. Uninitialises only what it initialised; a thread already in
// the other apartment mode can still make the calls.
class ComScope {
public:
    ComScope()
        : m_hr(CoInitialize(nullptr))
    { }
    ~ComScope()
    {
        if (SUCCEEDED(m_hr))
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    bool usable() const { return SUCCEEDED(m_hr) || m_hr == RPC_E_CHANGED_MODE; }

private:
    HRESULT m_hr;
};

template<class T>
void release(T*& p)
{
    if (p) {
        p->Release();
        p = nullptr;
    }
}

// The endpoint volume of the default console render device; null when any step fails.
IAudioEndpointVolume* endpointVolume(DWORD context)
{
    IMMDeviceEnumerator* enumerator = nullptr;
    IMMDevice* device = nullptr;
    IAudioEndpointVolume* volume = nullptr;
    HRESULT hr = CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, context, __uuidof(IMMDeviceEnumerator),
                                  reinterpret_cast<void**>(&enumerator));
    if (SUCCEEDED(hr))
        hr = enumerator->GetDefaultAudioEndpoint(eRender, eConsole, &device);
    if (SUCCEEDED(hr))
        hr = device->Activate(__uuidof(IAudioEndpointVolume), context, nullptr, reinterpret_cast<void**>(&volume));
    if (FAILED(hr))
        release(volume);
    release(device);
    release(enumerator);
    return volume;
}

class CoreAudioVolume : public QvSystemVolume::Backend {
public:
    // A muted device reads as silent, as the popup shows it.
    bool readLevel(float& level) override
    {
        ComScope com;
        if (!com.usable())
            return false;
        IAudioEndpointVolume* volume = endpointVolume(CLSCTX_ALL);
        if (!volume)
            return false;
        float scalar = 0.0f;
        BOOL muted = FALSE;
        const bool ok = SUCCEEDED(volume->GetMasterVolumeLevelScalar(&scalar)) && SUCCEEDED(volume->GetMute(&muted));
        release(volume);
        if (ok)
            level = QvSystemVolume::shownLevel(scalar, muted != FALSE);
        return ok;
    }

    // An audible level also lifts a mute.
    bool writeLevel(float level) override
    {
        if (!QvSystemVolume::isLevel(level))
            return false;
        ComScope com;
        if (!com.usable())
            return false;
        IAudioEndpointVolume* volume = endpointVolume(CLSCTX_INPROC_SERVER);
        if (!volume)
            return false;
        bool ok = SUCCEEDED(volume->SetMasterVolumeLevelScalar(level, nullptr));
        BOOL muted = FALSE;
        if (ok && level > 0.0f && SUCCEEDED(volume->GetMute(&muted)) && muted)
            ok = SUCCEEDED(volume->SetMute(FALSE, nullptr));
        release(volume);
        return ok;
    }
};

} // namespace

QvSystemVolume::Backend& QvSystemVolume::platform()
{
    static CoreAudioVolume coreAudio;
    return coreAudio;
}
#endif
