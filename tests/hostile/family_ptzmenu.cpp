// The direction-pad popup: window records swapped, cleared or full to the last byte,
// direction codes from outside, presses and releases anywhere, the popup hidden while held.
#include "tests/hostile/HostileDriver.h"
#include "tests/support/FakeDeviceApi.h"
#include "tests/support/SiteBuilder.h"

#include "PtzMenu.h"

#include <QtTest>
#include <cstring>
#include <memory>

namespace {

void run(HostileDriver& d)
{
    FakeDeviceApi api;
    FakeClientSdk sdk(&api);
    VideoWindow window(QStringLiteral("ch-pad"), QStringLiteral("dev-pad"), 2);
    VideoWindow full;
    std::memset(full.channel.channelId, 'c', sizeof full.channel.channelId);
    std::memset(full.channel.deviceId, 'd', sizeof full.channel.deviceId);
    QV::_VIDEO_WND_INFO empty;

    auto menu = std::make_unique<PtzMenu>();
    while (d.next()) {
        switch (d.intIn(0, 6)) {
        case 0:
            menu->setVideoWndInfo(d.pick<const QV::_VIDEO_WND_INFO*>({&window.info, &full.info, &empty, nullptr}));
            break;
        case 1:
            menu->directBtnOperated(d.chance(60) ? d.pick({2, 4, 6, 8}) : d.anyInt(), d.chance(50));
            break;
        case 2:
            window.channel.channelNo = d.anyInt();
            break;
        case 3:
            if (d.chance(10))
                menu = std::make_unique<PtzMenu>();
            break;
        case 4: {
            // Hidden while a segment may be held: the camera is stopped at once, no release needed.
            const bool wasShown = menu->isVisible();
            menu->hide();
            const auto sent = api.calls(QStringLiteral("PtzControl"));
            if (wasShown)
                QVERIFY2(sent.isEmpty() || sent.last().cmd.isPress == 0, "a hidden popup left a camera moving");
            if (d.chance(50))
                menu->show();
            break;
        }
        default:
            d.poke(menu.get());
            break;
        }
    }
}

const HostileRegistration registration("direction-pad popup", 400, run);

} // namespace
