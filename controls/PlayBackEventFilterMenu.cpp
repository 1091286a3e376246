/*
 * Offers a popup menu that picks one recording kind, or all of them, for a video window.
 * setVidoWndInfo() takes the channel's mask of supported kinds and the current choice, then shows
 * and checks the rows to match. A click goes to onTriggered(), which turns the row back into a
 * mask and emits it. m_itemBits ties rows to bits in both directions; the row for all videos is
 * not in it and stands for the whole supported mask. Call setVidoWndInfo() before showAt(), since
 * the menu keeps the state of the last window it was given.
 */
#include "PlaybackMenus.h"

#include "CustomMenuWidget.h"
#include "controls/QvLogging.h"

#include "logic/QvDefines.h"
#include "logic/QvLogic.h"
#include "logic/SkinMgr.h"

namespace {

// The analytic kinds the menu has no row for; they are only logged.
struct UnlistedKind {
    // Tested with & against the supported mask, so one channel can match several entries.
    int bit;
    const char* name;
};
// A kind that gets a row of its own belongs in m_itemBits instead; left here as well, it would
// still be logged as unlisted.
constexpr UnlistedKind kUnlisted[] = {
    {ZT_RECORD_FILE_AREA_INVASION, "ZT_RECORD_FILE_AREA_INVASION"},
    {ZT_RECORD_FILE_PERSON_GATHER_RECORD, "ZT_RECORD_FILE_PERSON_GATHER_RECORD"},
    {ZT_RECORD_FILE_CROSSING_DETECTION, "ZT_RECORD_FILE_CROSSING_DETECTION"},
    {ZT_RECORD_FILE_WANDERING_DETECTION, "ZT_RECORD_FILE_WANDERING_DETECTION"},
    {ZT_RECORD_FILE_PARCEL_DETECTION, "ZT_RECORD_FILE_PARCEL_DETECTION"},
    {ZT_RECORD_FILE_PASSENGER_STATISTICS, "ZT_RECORD_FILE_PASSENGER_STATISTICS"},
    {ZT_RECORD_FILE_AIANALYSIS_DETECTION, "ZT_RECORD_FILE_AIANALYSIS_DETECTION"},
    {ZT_RECORD_FILE_NON_MOTORIZED_VEHICLE, "ZT_RECORD_FILE_NON_MOTORIZED_VEHICLE"},
    {ZT_RECORD_FILE_LOW_POWER_RECORDING, "ZT_RECORD_FILE_LOW_POWER_RECORDING"},
};

} // namespace

PlayBackEventFilterMenu::PlayBackEventFilterMenu(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Popup | Qt::Tool);
    m_menu = new CustomMenuWidget(this);
    // Builds a checkable row and adds it to the menu, so the order of the calls below is the order
    // in which rows are added.
    auto row = [this](const QString& text, const char* icon, const char* name) {
        const QString path
            = qvSkinMgr()->patchSkinPaths(QStringLiteral("./skin/client/default/PlayBackUI/") + QLatin1String(icon));
        auto* item = new AdvancedMenuItem(text, path, Normal);
        item->setObjectName(QLatin1String(name));
        item->setCheckable(true);
        m_menu->addItem(item);
        return item;
    };
    m_all = row(tr("All Videos"), "AllRecord.png", "allRecord");
    m_scheduled = row(tr("Scheduled Recording"), "TimeRecord.png", "scheduledRecord");
    m_motion = row(tr("Motion Detection"), "MotionDetection.png", "motionRecord");
    m_person = row(tr("Person Detection"), "HuManDetection.png", "personRecord");
    m_vehicle = row(tr("Vehicle Detection"), "CarDetection.png", "vehicleRecord");
    m_pet = row(tr("Pet Detection"), "PetDetection.png", "petRecord");
    m_crying = row(tr("Crying Detection"), "CryDetection.png", "cryingRecord");
    // Filled after the rows exist, because it copies their pointers. A kind row missing here would
    // be neither hidden nor checked by setVidoWndInfo(), and a click on it would not change the
    // choice.
    m_itemBits = {{m_scheduled, ZT_RECORD_FILE_SCHEDULED_RECORDING},
                  {m_motion, ZT_RECORD_FILE_MOTION_DETECTION},
                  {m_person, ZT_RECORD_FILE_PERSON_DETECTION},
                  {m_vehicle, ZT_RECORD_FILE_VEHICLE_DETECTION},
                  {m_pet, ZT_RECORD_FILE_PET_DETECTION},
                  {m_crying, ZT_RECORD_FILE_CRYING_DETECTION}};
    m_all->setChecked(true);
    connect(m_menu, &CustomMenuWidget::itemClicked, this, &PlayBackEventFilterMenu::onTriggered);
}

void PlayBackEventFilterMenu::setVidoWndInfo(const QV::_VIDEO_WND_INFO* info)
{
    // Without a window or a channel both masks become 0, which hides all the rows below.
    if (!info || !info->ChannelPtr) {
        m_supported = 0;
        m_current = 0;
        qCDebug(lcControls) << "PlayBackEventFilterMenu: no wndInfo or no ChannelPtr";
    } else {
        m_supported = info->ChannelPtr->supportedRecordingTypes;
        m_current = info->recordType;
        // The channel text may fill its array without a NUL, so its length is bounded by the array
        // size.
        qCDebug(lcControls) << "PlayBackEventFilterMenu:"
                            << QString::fromUtf8(
                                   info->ChannelPtr->channelText,
                                   int(qstrnlen(info->ChannelPtr->channelText, sizeof(info->ChannelPtr->channelText))))
                            << "supportedRecordingTypes" << m_supported << "m_currentRecordType " << m_current;
    }

    m_all->setVisible(m_supported > 0);
    for (const auto& [item, bit] : m_itemBits)
        item->setVisible(m_supported & bit);
    for (const UnlistedKind& kind : kUnlisted) {
        if (m_supported & kind.bit)
            qCDebug(lcControls) << kind.name;
    }

    // Equality, not a bit test. With a supported mask of 5, a choice of 5 checks the row for all
    // videos and a choice of 4 checks just the row whose bit is 4. If the channel supports a
    // single kind, both rows are checked, as their masks are the same.
    m_all->setChecked(m_current == m_supported);
    for (const auto& [item, bit] : m_itemBits)
        item->setChecked(m_current == bit);
}

void PlayBackEventFilterMenu::showAt(const QPoint& globalPos)
{
    // The set of visible rows may have changed since the last showing, so the size is worked out
    // again before the menu is placed.
    m_menu->ensurePolished();
    m_menu->adjustSize();
    m_menu->showAt(globalPos);
}

int PlayBackEventFilterMenu::currentRecordType() const { return m_current; }

// The choice is not written back to the window's info. Whoever receives the signal has to store
// it, or the next setVidoWndInfo() brings the old one back.
void PlayBackEventFilterMenu::onTriggered(AdvancedMenuItem* ac)
{
    if (ac == m_all) {
        m_current = m_supported;
    } else {
        for (const auto& [item, bit] : m_itemBits) {
            if (item == ac) {
                m_current = bit;
                qCDebug(lcControls) << "PlayBackEventFilterMenu: currentRecordType" << m_current;
                break;
            }
        }
    }
    // Sent for every click, even when the choice stays the same.
    Q_EMIT sig_switchRecordType(m_current);
}
