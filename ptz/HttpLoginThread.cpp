#include "ptz/HttpLoginThread.h"

#include "controls/FixedText.h"
#include "ptz/PtzDeviceCalls.h"

#include "logic/ClientData.h"
#include "logic/QvLogic.h"

HttpLoginThread::HttpLoginThread(const QV::_VIDEO_WND_INFO* info)
{
    if (info && info->ChannelPtr) {
        m_channelId = QString::fromUtf8(fixedText(info->ChannelPtr->channelId));
        m_channelNo = info->ChannelPtr->channelNo;
    }
}

void HttpLoginThread::run()
{
    const auto node = qvClientData()->GetTreeNode(m_channelId);
    if (!node)
        return;
    const __tagPnNodeParam param = node->GetNodeParam();
    const QByteArray devId = param.strDevGuid.toUtf8();
    const PresetQuery q = queryPresets(devId.constData(), m_channelNo);
    const QList<PresetData> rows = toPresetRows(q.points, param.nDevType, QStringLiteral("Preset"));
    emitPresetState(this, q, rows);

    QStringList cruises;
    buildCruiseNameList(cruises, param.nDevType);
    Q_EMIT refreshCruiseList(cruises);

    IDeviceApi* api = ptzDeviceApi();
    const int speed = api ? api->GetPtzSpeed(devId.constData(), m_channelNo) : 0;
    Q_EMIT setSpeedInfo(0, 10, speed);
    Q_EMIT refreshPtzUI();
}
