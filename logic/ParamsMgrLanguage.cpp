#include "logic/LanguageMgr.h"
#include "logic/ParamsMgr.h"
#include "logic/QvLogic.h"

QString ParamsMgr::currentLanCode() const { return qvLanguageMgr()->curCode(); }
