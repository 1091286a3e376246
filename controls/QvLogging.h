#pragma once
// The library's logging categories, one per subsystem. A client silences one with
// QT_LOGGING_RULES, e.g. "qvcommonui.timeline.debug=false".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcControls)
Q_DECLARE_LOGGING_CATEGORY(lcTimeline)
Q_DECLARE_LOGGING_CATEGORY(lcFrame)
Q_DECLARE_LOGGING_CATEGORY(lcWeb)
Q_DECLARE_LOGGING_CATEGORY(lcTrees)
Q_DECLARE_LOGGING_CATEGORY(lcPtz)
