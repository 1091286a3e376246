/*
 * Opens a folder through an installed opener or, when none is set, through the platform's file
 * manager.
 */
#include "controls/OpenFolder.h"

#include <QDir>
#ifdef Q_OS_WIN
#include <QProcess>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace {

// Built on first use, so open() and setOpener() may be called at any point of start-up.
QvOpenFolder::Opener& installed()
{
    static QvOpenFolder::Opener opener;
    return opener;
}

bool platformOpen(const QString& folder)
{
#ifdef Q_OS_WIN
    // The folder is one argument of its own, never parsed by a shell.
    return QProcess::startDetached(QStringLiteral("explorer"), {QDir::toNativeSeparators(folder)});
#else
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
#endif
}

} // namespace

bool QvOpenFolder::open(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    if (const Opener& opener = installed()) {
        opener(folder);
        return true;
    }
    return platformOpen(folder);
}

QvOpenFolder::Opener QvOpenFolder::setOpener(Opener opener)
{
    // The old opener is moved out before its slot is overwritten, so it can be handed back for a
    // later restore.
    Opener previous = std::move(installed());
    installed() = std::move(opener);
    return previous;
}
