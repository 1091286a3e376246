#pragma once
#include "QvDefines.h"
#include "QvLogicGlobal.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <memory>
#include <mutex>
#include <vector>

// Parameter record of a tree node, returned by value.
struct QVLOGIC_EXPORT __tagPnNodeParam {
    QString strReserved; // not read by the UI
    QString strKind; // group or device kind, e.g. "NVR"
    QString strName; // device name
    int32_t nChannel = 0; // negative for none
    int32_t nReserved = 0;
    QString strDevGuid; // device id for the SDK, snapshot name, current device
    QString strAddress;
    int32_t nPort = 0;
    int32_t nDevType = 0;
    QString strUser;
    QString strPassword;
    QString strExtra;
    int32_t nExtra = 0;
    bool bFlag1 = false;
    bool bFlag2 = false;
    int32_t nExtra2 = 0;
    int32_t nExtra3 = 0;
};

// A node of the device, view and carousel trees.
class QVLOGIC_EXPORT CTreeNodeInfo {
public:
    CTreeNodeInfo(TREE_NODE_TYPE type, const QString& guid, const QString& name,
                  const __tagPnNodeParam& param = __tagPnNodeParam());
    ~CTreeNodeInfo();

    TREE_NODE_TYPE GetTreeNodeType() const;
    __tagPnNodeParam GetNodeParam() const;
    QString GetNodeGuid() const;
    QString GetDevGuid() const;
    QString GetNodeName() const;
    QList<CTreeNodeInfo*> GetChildrenNode() const;
    int GetChildrenCount() const;
    void GetChildrenOnlineCount(int& online, int& total) const;
    int GetDevType() const;
    CTreeNodeInfo* GetParentNode() const;

    // Building and changing the tree (the logic library's side).
    void SetNodeParam(const __tagPnNodeParam& param);
    void SetNodeName(const QString& name);
    void AddChild(const std::shared_ptr<CTreeNodeInfo>& child);
    void RemoveChild(CTreeNodeInfo* child);
    std::vector<std::shared_ptr<CTreeNodeInfo>> Children() const;

    int32_t m_nOnline = 0; // 1 = online
    uint8_t m_bPlaying = 0; // non-zero while shown live

private:
    mutable std::mutex m_mutex;
    TREE_NODE_TYPE m_type;
    QString m_guid;
    QString m_name;
    __tagPnNodeParam m_param;
    CTreeNodeInfo* m_parent = nullptr;
    std::vector<std::shared_ptr<CTreeNodeInfo>> m_children;
};

Q_DECLARE_METATYPE(CTreeNodeInfo*)
