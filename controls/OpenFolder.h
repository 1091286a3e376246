#pragma once
// Opens a folder in the platform's file manager: on Windows explorer with the folder in
// native separators, detached; elsewhere the desktop's file manager. Tests install an opener
// that records the folder asked for.
#include <QString>
#include <functional>

namespace QvOpenFolder {
// An empty folder is refused (nothing opens, false). True when the file manager was
// started (or an installed opener took the folder).
bool open(const QString& folder);

using Opener = std::function<void(const QString& folder)>;
// Replaces the platform opener (an empty one restores it); returns the one it replaces.
Opener setOpener(Opener opener);
} // namespace QvOpenFolder
