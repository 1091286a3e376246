/*
 * Fixes the wording, parent and buttons of two message boxes, so callers deal only with a bool or
 * with nothing.
 */
#include "ptz/VPtzDialogs.h"

#include "QvMessageBox.h"
#include "UiUtility.h"

bool confirmPtzDelete()
{
    // Any result other than Yes counts as a refusal.
    return QvMessageBox::question(MainWnd::GetMainWnd(), QStringLiteral("Confirm to delete?"), QStringLiteral("Note"),
                                  QvMessageBox::Yes | QvMessageBox::No, QvMessageBox::NoButton)
        == QvMessageBox::Yes;
}

void showPtzPointLimit()
{
    QvMessageBox::information(MainWnd::GetMainWnd(),
                              QStringLiteral("A single cruise line can set up to 20 preset points."),
                              QStringLiteral("Information"), QvMessageBox::Ok, QvMessageBox::NoButton);
}
