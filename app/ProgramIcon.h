#pragma once

#include <QIcon>
#include <QString>

// The viewer's icon, from the renderings of packaging/visorgpx.svg at the hicolor sizes that
// the build makes and installs (share/icons/hicolor/NxN/apps/visorgpx.png). Installed, the
// program lives in lib/visorgpx/, two folders below that share/; in the build tree it lives in
// bin/, one folder below. Falls back to the icon theme; null when there is no icon at all.
// The window takes builtInProgramIcon() and reads these files only when that one is empty.
[[nodiscard]] QIcon programIcon(const QString& executableFolder);

// The same renderings as the build decoded them into the program: every hicolor size, with the
// pixels QPixmap makes of each file. The window's icon, read without touching a file.
[[nodiscard]] QIcon builtInProgramIcon();
