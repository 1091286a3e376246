#include "controls/OpenFolder.h"

#include <QDir>
#ifdef Q_OS_WIN
#include <QProcess>
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace {

QvOpenFolder::Opener& installed()
{
    static QvOpenFolder::Opener opener;
    return opener;
}

void platformOpen(const QString& folder)
{
#ifdef Q_OS_WIN
    // The folder is one argument of its own, never parsed by a shell.
    QProcess::startDetached(QStringLiteral("explorer"), {QDir::toNativeSeparators(folder)});
#else
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
#endif
}

} // namespace

void QvOpenFolder::open(const QString& folder)
{
    if (folder.isEmpty())
        return;
    if (const Opener& opener = installed())
        opener(folder);
    else
        platformOpen(folder);
}

QvOpenFolder::Opener QvOpenFolder::setOpener(Opener opener)
{
    Opener previous = std::move(installed());
    installed() = std::move(opener);
    return previous;
}
