// The video window's popups and overlays: window records full, empty or swapped, speeds,
// streams and positions from outside, a system volume that answers anything, timers driven
// by their slots, then input and lifetimes as for every pooled widget.
#include "tests/hostile/WidgetPool.h"
#include "tests/support/SiteBuilder.h"

#include "AutoHideToolBar.h"
#include "CheckBoxHeaderView.h"
#include "CircularAvatarButton.h"
#include "Notifications.h"
#include "PlaybackMenus.h"
#include "RecordLabel.h"
#include "VideoWndPopups.h"
#include "VideoWndTip.h"
#include "controls/SystemVolume.h"

#include <QMetaObject>
#include <QPixmap>
#include <QStandardItemModel>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Reads and writes fail, or read back levels no device gives.
class HostileVolume : public QvSystemVolume::Backend {
public:
    explicit HostileVolume(HostileDriver& d)
        : m_d(d)
    { }
    bool readLevel(float& level) override
    {
        // Leaves before level is written, so after a failed read the caller still has whatever its
        // variable held.
        if (m_d.chance(20))
            return false;
        // Besides levels outside 0 to 1, NaN matters most: every ordered comparison with it is
        // false, so a clamp written as two comparisons lets it through unchanged.
        level = m_d.pick({0.f, 0.5f, 1.f, -1.f, 2.f, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min()});
        return true;
    }
    // The value is dropped, so a later readLevel has no relation to what was written.
    bool writeLevel(float) override { return m_d.chance(70); }

private:
    // Held by reference: the driver has to outlive this backend, as run's argument does.
    HostileDriver& m_d;
};

// The records shared by the speed and event filter menus. any() hands out pointers into this
// object, so it must stay in place until the last widget that could hold one is gone.
struct Windows {
    VideoWindow ordinary {QStringLiteral("ch-vw"), QStringLiteral("dev-vw"), 1};
    VideoWindow full;
    QV::_VIDEO_WND_INFO empty;

    Windows()
    {
        // Every byte is filled and no terminating zero is left, so a reader has to stop at the
        // array's size.
        std::memset(full.channel.channelId, 'c', sizeof full.channel.channelId);
        std::memset(full.channel.deviceId, 'd', sizeof full.channel.deviceId);
        std::memset(full.channel.channelText, 't', sizeof full.channel.channelText);
    }
    // Rewrites both filled records on every call, whichever pointer it then returns. A menu that
    // kept a pointer from an earlier call sees its record change underneath it, even when this
    // call gives empty or null.
    QV::_VIDEO_WND_INFO* any(HostileDriver& d)
    {
        ordinary.info.speedType = d.chance(50) ? d.intIn(2, 6) : d.anyInt();
        ordinary.info.recordType = d.anyInt();
        ordinary.channel.supportedRecordingTypes = d.anyInt();
        full.info.speedType = d.anyInt();
        full.info.recordType = d.anyInt();
        full.channel.supportedRecordingTypes = d.anyInt();
        // The element type is spelled out because a list mixing record pointers and nullptr has no
        // single type to deduce.
        return d.pick<QV::_VIDEO_WND_INFO*>({&ordinary.info, &full.info, &empty, nullptr});
    }
};

// Adapts a callback on a concrete widget type to the QWidget signature of the pool entries. T is
// named by the caller and F deduced; f is copied into the result, but what f captured by reference
// must outlive it. A widget that is not a T is skipped silently.
template<typename T, typename F>
std::function<void(HostileDriver&, QWidget*)> driving(F f)
{
    return [f](HostileDriver& d, QWidget* w) {
        if (T* t = qobject_cast<T*>(w))
            f(d, t);
    };
}

// Where a video window opens its menus: on a screen or just off one. A menu placed at the far
// end of int and then grown overflows Qt's own geometry; the popup-menu family keeps that case.
QPoint onScreen(HostileDriver& d) { return QPoint(d.intIn(-200, 2000), d.intIn(-200, 1200)); }

// Gives a null pixmap at times, otherwise independent sides, so thin shapes such as 400 by 1 or 1
// by 200 come up too.
QPixmap anyPixmap(HostileDriver& d)
{
    if (d.chance(30))
        return QPixmap();
    QPixmap pm(d.pick({1, 2, 30, 400}), d.pick({1, 3, 30, 200}));
    // A pixmap made from a size alone has undefined pixels until it is filled.
    pm.fill(Qt::darkCyan);
    return pm;
}

// The record and intercom labels: started, ended, paused and resumed in any order, their
// one-second tick fired many times over.
template<typename L>
void driveTimedLabel(HostileDriver& d, L* l, void (L::*start)(), void (L::*end)(), void (L::*pause)(),
                     void (L::*resume)(), const char* tick, int (L::*seconds)())
{
    // No state is tracked between calls, so resume can come before start and end can come twice.
    // The method pointers let one body serve both labels, whose methods are named differently.
    switch (d.intIn(0, 4)) {
    case 0:
        (l->*start)();
        break;
    case 1:
        (l->*end)();
        break;
    case 2:
        (l->*pause)();
        break;
    case 3:
        (l->*resume)();
        break;
    default:
        // Up to 200 ticks run here without waiting for a timer. The slot is found by its name at
        // run time and the result is not checked, so after a rename the string must follow or the
        // tick is no longer exercised.
        for (int i = d.intIn(1, 200); i > 0; --i)
            QMetaObject::invokeMethod(l, tick);
        (l->*seconds)();
        break;
    }
}

void run(HostileDriver& d)
{
    HostileVolume volume(d);
    // Installed before the pool makes any widget; the previous backend is kept so that it can be
    // put back at the end.
    QvSystemVolume::Backend* before = QvSystemVolume::install(&volume);
    Windows windows;
    // Shared by the header views: a horizontal one gets four sections from it, a vertical one
    // three. It lives on this frame, so no header owns it.
    QStandardItemModel headerModel(3, 4);

    // Each entry has a name, a factory and a step to drive the widget. Several lambdas capture
    // windows or headerModel by reference, which is why those are declared first.
    const std::vector<PoolEntry> entries = {
        {"SpeedMenu", [](HostileDriver&, QWidget* p) { return new SpeedMenu(p); },
         driving<SpeedMenu>([&windows](HostileDriver& d, SpeedMenu* m) {
             m->setVidoWndInfo(windows.any(d));
             // Drawn apart from the record set just above, so the menu's speed and its record's
             // speed can disagree.
             m->setSpeedType(d.chance(50) ? d.intIn(2, 6) : d.anyInt());
             if (d.chance(20))
                 m->showAt(onScreen(d));
             if (d.chance(10))
                 m->onTriggered(nullptr);
         })},
        {"PlayBackEventFilterMenu", [](HostileDriver&, QWidget* p) { return new PlayBackEventFilterMenu(p); },
         driving<PlayBackEventFilterMenu>([&windows](HostileDriver& d, PlayBackEventFilterMenu* m) {
             m->setVidoWndInfo(windows.any(d));
             m->currentRecordType();
             if (d.chance(20))
                 m->showAt(onScreen(d));
             if (d.chance(10))
                 m->onTriggered(nullptr);
         })},
        {"BitStreamMenu", [](HostileDriver&, QWidget* p) { return new BitStreamMenu(p); },
         driving<BitStreamMenu>([](HostileDriver& d, BitStreamMenu* m) {
             m->setBitStreamType(d.anyInt());
             if (d.chance(10))
                 m->onTriggered(nullptr);
         })},
        {"VolumeMenu", [](HostileDriver&, QWidget* p) { return new VolumeMenu(p); },
         driving<VolumeMenu>([](HostileDriver&, VolumeMenu* m) {
             m->updateVolume();
             m->volume();
         })},
        {"QuickReplayPosMenu", [](HostileDriver&, QWidget* p) { return new QuickReplayPosMenu(p); },
         driving<QuickReplayPosMenu>([](HostileDriver& d, QuickReplayPosMenu* m) { m->UpdatePos(d.anyInt()); })},
        {"RecordLabel", [](HostileDriver&, QWidget* p) { return new RecordLabel(p); },
         driving<RecordLabel>([](HostileDriver& d, RecordLabel* l) {
             driveTimedLabel(d, l, &RecordLabel::startRecord, &RecordLabel::endRecord, &RecordLabel::pauseRecording,
                             &RecordLabel::resumeRecording, "recording", &RecordLabel::recordTime);
         })},
        {"IntercomLabel", [](HostileDriver&, QWidget* p) { return new IntercomLabel(p); },
         driving<IntercomLabel>([](HostileDriver& d, IntercomLabel* l) {
             driveTimedLabel(d, l, &IntercomLabel::startIntercom, &IntercomLabel::endIntercom,
                             &IntercomLabel::pauseIntercoming, &IntercomLabel::resumeIntercoming, "intercoming",
                             &IntercomLabel::intercomTime);
         })},
        {"AutoHideToolBar",
         [](HostileDriver&, QWidget* p) {
             // The pool gets the support widget, with the bar built on it; the step below has to
             // look the bar up again.
             auto* owner = new AutoHideSupportWidget(p);
             new AutoHideToolBar(owner);
             return static_cast<QWidget*>(owner);
         },
         [](HostileDriver& d, QWidget* owner) {
             auto* bar = owner->findChild<AutoHideToolBar*>();
             if (!bar)
                 return;
             switch (d.intIn(0, 4)) {
             case 0:
                 bar->setToolBarMaxHeight(d.anyInt());
                 break;
             case 1:
                 bar->setTitle(d.chance(50), d.chance(50));
                 bar->setShow(d.chance(50));
                 break;
             case 2:
                 bar->stopAutoHide(d.chance(50));
                 break;
             case 3:
                 owner->resize(d.anySize());
                 break;
             default:
                 // Each slot has its own chance, so a leave can arrive without an enter, or an
                 // animation can finish that never started.
                 for (const char* slot : {"onParentMouseEntered", "onParentMouseMoved", "onNoActionTimer",
                                          "onParentMouseLeaved", "onAnimationFinished"})
                     if (d.chance(50))
                         QMetaObject::invokeMethod(bar, slot);
                 break;
             }
         }},
        {"VideoWndTip", [](HostileDriver&, QWidget* p) { return new VideoWndTip(p); },
         driving<VideoWndTip>([](HostileDriver& d, VideoWndTip* t) {
             t->setText(d.anyString(2000), anyPixmap(d), d.anyString(300));
             t->isTextFullyVisible();
         })},
        {"CheckBoxHeaderView",
         [&headerModel](HostileDriver& d, QWidget* p) {
             auto* header = new CheckBoxHeaderView(d.chance(50) ? Qt::Horizontal : Qt::Vertical, d.chance(50), p);
             // Otherwise the header starts with no model and so no sections.
             if (d.chance(70))
                 header->setModel(&headerModel);
             return header;
         },
         driving<CheckBoxHeaderView>([&headerModel](HostileDriver& d, CheckBoxHeaderView* h) {
             h->setChecked(d.chance(50));
             h->isChecked();
             // Swaps or removes the model under a live header.
             if (d.chance(20))
                 h->setModel(d.chance(50) ? &headerModel : nullptr);
         })},
        {"CircularAvatarButton", [](HostileDriver&, QWidget* p) { return new CircularAvatarButton(p); },
         driving<CircularAvatarButton>([](HostileDriver& d, CircularAvatarButton* b) { b->setAvatar(anyPixmap(d)); })},
        {"QvLowerRightCornerMessageBox", [](HostileDriver&, QWidget* p) { return new QWidget(p); },
         [](HostileDriver& d, QWidget* parent) {
             // The box comes from a static call, so the pool holds only the plain widget offered
             // as its parent.
             QvLowerRightCornerMessageBox::success(d.chance(50) ? parent : nullptr, d.anyString(500), d.anyString(500),
                                                   d.chance(50));
         }},
    };
    runWidgetPool(d, entries);
    // Must come before volume goes out of scope, or the installed pointer would refer to a dead
    // object.
    QvSystemVolume::install(before);
}

// Constructed during static initialisation, which is how run is made known; nothing else here
// refers to it.
const HostileRegistration registration("video-window popups and overlays", 1500, run);

} // namespace
