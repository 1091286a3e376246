#include "logic/ParamsMgr.h"
#include "logic/ViewLayout.h"

int ParamsMgr::getViewLayoutType() const
{
    return value(QStringLiteral("viewLayoutType"), int(ZT_VIEW_LAYOUT_4)).toInt();
}

void ParamsMgr::setViewLayoutType(int layoutType) { setValue(QStringLiteral("viewLayoutType"), layoutType); }
