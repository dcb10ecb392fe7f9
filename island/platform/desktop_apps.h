// Installed applications by desktop-entry id, their names and icons, the application a process runs, the
// icons of file types, and bounded reading of image files.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace ostrel {

// The application a process runs: the desktop entry whose command is its executable, else its own name.
struct ProcessApp {
    QString id;  // "" when no entry runs this executable
    QString name;
};

class DesktopApps {
public:
    virtual ~DesktopApps() = default;
    // The icon of the installed application with this desktop-entry id, or none when there is none.
    virtual std::optional<QImage> icon(const QString& desktopId) = 0;
    // The entry's name in the user's language; "" when there is no such entry.
    virtual QString name(const QString& desktopId) = 0;
    // Empty when the process cannot be read.
    virtual ProcessApp ofProcess(qint64 pid) = 0;
};

// The real lookup (desktop entries in the XDG application folders, the icon theme) unless replaced.
DesktopApps& desktopApps();
// For tests: nullptr restores the real lookup. The caller keeps ownership.
void setDesktopApps(DesktopApps* apps);

// A desktop-entry id we accept: letters, digits, ".", "-" and "_", nothing else.
bool validDesktopId(const QString& id);

// The icon theme's picture for the type of the file, judged by its name alone (nothing is read); none
// when the themes have no icon for it.
std::optional<QImage> fileTypeIcon(const QString& path);

// Reads an image only from a regular file of at most maxBytes whose picture is at most maxSide pixels
// on each side; a larger vector picture is drawn at that size. None for anything else.
std::optional<QImage> readImageFile(const QString& path, qint64 maxBytes = 8 << 20, int maxSide = 2048);

}  // namespace ostrel
