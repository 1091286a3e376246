#include "logic/ParamsMgr.h"

// Stand-in defaults: addresses under a reserved domain, so nothing real is reached.
bool ParamsMgr::isNX740() const { return value(QStringLiteral("isNX740"), false).toBool(); }

QString ParamsMgr::p2pIpcDomain() const
{
    return value(QStringLiteral("p2pIpcDomain"), QStringLiteral("http://p2p.example.com/web/ipc/?")).toString();
}

QString ParamsMgr::p2pNvrDomain() const
{
    return value(QStringLiteral("p2pNvrDomain"), QStringLiteral("http://p2p.example.com/web/nvr/?")).toString();
}

QString ParamsMgr::p2pDomain() const
{
    return value(QStringLiteral("p2pDomain"), QStringLiteral("p2p.example.com")).toString();
}
