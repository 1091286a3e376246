#pragma once
#include "QvLogicGlobal.h"

#include <QMargins>
#include <QSize>

class QWidget;
class QLayout;
class IPnClientSdk;
class SkinMgr;
class ParamsMgr;
class ClientData;
class LanguageMgr;
class LogMgr;

// Static helpers and the device SDK object of the logic library.
class QVLOGIC_EXPORT QvLogic {
public:
    static IPnClientSdk* m_ClientSdk;

    // Sizes in design pixels, scaled by the logic library's factor (1 in the stand-in).
    static void setMyFixedSize(QWidget* w, const QSize& size);
    static void setMyFixedSize(QWidget* w, int width, int height);
    static void setMyFixedWidth(QWidget* w, int width);
    static void setMyFixedHeight(QWidget* w, int height);
    static void setLayoutMarginsAndSpacing(QLayout* layout, int left, int top, int right, int bottom, int spacing);
    static void setLayoutMarginsAndSpacing(QLayout* layout, const QMargins& margins, int spacing);
    static int scaled(int value);
    static void setScaleFactor(double factor);
    static double scaleFactor();
};

QVLOGIC_EXPORT SkinMgr* qvSkinMgr();
QVLOGIC_EXPORT ParamsMgr* qvParamsMgr();
QVLOGIC_EXPORT ClientData* qvClientData();
QVLOGIC_EXPORT LanguageMgr* qvLanguageMgr();
QVLOGIC_EXPORT LogMgr* qvLogMgr();
