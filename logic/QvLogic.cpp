#include "logic/QvLogic.h"
#include "logic/CTreeNodeInfo.h"
#include "logic/ClientData.h"
#include "logic/LanguageMgr.h"
#include "logic/LogMgr.h"
#include "logic/ParamsMgr.h"
#include "logic/SkinMgr.h"

#include <QLayout>
#include <QWidget>
#include <cmath>

IPnClientSdk* QvLogic::m_ClientSdk = nullptr;

namespace {
double& factor()
{
    static double f = 1.0;
    return f;
}
} // namespace

int QvLogic::scaled(int value) { return int(std::lround(value * factor())); }
void QvLogic::setScaleFactor(double f) { factor() = f > 0 ? f : 1.0; }
double QvLogic::scaleFactor() { return factor(); }

void QvLogic::setMyFixedSize(QWidget* w, const QSize& size)
{
    if (w)
        w->setFixedSize(scaled(size.width()), scaled(size.height()));
}

void QvLogic::setMyFixedSize(QWidget* w, int width, int height) { setMyFixedSize(w, QSize(width, height)); }

void QvLogic::setMyFixedWidth(QWidget* w, int width)
{
    if (w)
        w->setFixedWidth(scaled(width));
}

void QvLogic::setMyFixedHeight(QWidget* w, int height)
{
    if (w)
        w->setFixedHeight(scaled(height));
}

void QvLogic::setLayoutMarginsAndSpacing(QLayout* layout, int left, int top, int right, int bottom, int spacing)
{
    if (!layout)
        return;
    layout->setContentsMargins(scaled(left), scaled(top), scaled(right), scaled(bottom));
    layout->setSpacing(scaled(spacing));
}

void QvLogic::setLayoutMarginsAndSpacing(QLayout* layout, const QMargins& m, int spacing)
{
    setLayoutMarginsAndSpacing(layout, m.left(), m.top(), m.right(), m.bottom(), spacing);
}

SkinMgr* qvSkinMgr()
{
    static SkinMgr s;
    return &s;
}

ParamsMgr* qvParamsMgr()
{
    static ParamsMgr s;
    return &s;
}

ClientData* qvClientData()
{
    // The trees' nodes travel in signals connected by signature: their type has its name
    // from the moment the data exists.
    static ClientData s = [] {
        qRegisterMetaType<CTreeNodeInfo*>("CTreeNodeInfo*");
        return ClientData();
    }();
    return &s;
}

LanguageMgr* qvLanguageMgr()
{
    static LanguageMgr s;
    return &s;
}

LogMgr* qvLogMgr()
{
    static LogMgr s;
    return &s;
}
