#include "controls/QvLogging.h"

// Each category is a function with a local static: nothing runs at load time.
Q_LOGGING_CATEGORY(lcControls, "qvcommonui.controls")
Q_LOGGING_CATEGORY(lcTimeline, "qvcommonui.timeline")
Q_LOGGING_CATEGORY(lcFrame, "qvcommonui.frame")
Q_LOGGING_CATEGORY(lcWeb, "qvcommonui.web")
Q_LOGGING_CATEGORY(lcTrees, "qvcommonui.trees")
Q_LOGGING_CATEGORY(lcPtz, "qvcommonui.ptz")
