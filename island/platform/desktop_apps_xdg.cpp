// Desktop entries and icon themes as the XDG base directory and icon theme rules place them.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLocale>
#include <QMimeDatabase>

#include "island/platform/desktop_apps.h"
#include "island/platform/desktop_entry.h"

namespace ostrel {

namespace {

// The bytes of a regular file of at most maxBytes; empty for anything else (folders, pipes, devices).
QByteArray readBounded(const QString& path, qint64 maxBytes) {
    // The regular-file test comes before open(), because opening a named pipe for reading would
    // wait until something writes to it.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > maxBytes) return {};
    // One byte more than the limit is asked for, so a file whose real content exceeds the size it
    // reported is still noticed: with a limit of 4194304, reading 4194305 bytes gives an empty
    // result instead of a cut-off image.
    QByteArray bytes = f.read(maxBytes + 1);
    return bytes.size() > maxBytes ? QByteArray() : bytes;
}

// An icon name of the context ("apps", "mimetypes") in the themes, large sizes first.
std::optional<QImage> themeIcon(const QString& name, const QStringList& themes, const char* context,
                                const QStringList& dirs) {
    // The name becomes part of a path below, so a slash or a leading dot is refused before any
    // path is built; "../x" never reaches the disk.
    if (name.isEmpty() || name.contains(u'/') || name.startsWith(u'.')) return std::nullopt;
    static const char* const sizes[] = {"128x128", "256x256", "scalable", "512x512",
                                        "96x96",   "64x64",   "48x48",    "32x32"};
    // The nesting sets the priority: theme, then size, then data folder, then extension. Any size
    // in the first theme beats 128x128 in the next one, and a 128x128 icon in a system folder
    // beats a 256x256 one in the user's folder.
    for (const QString& theme : themes)
        for (const char* size : sizes)
            for (const QString& dir : dirs)
                for (const char* ext : {".png", ".svg"}) {
                    const QString path = QStringLiteral("%1/icons/%2/%3/%4/%5%6")
                                             .arg(dir, theme, QLatin1String(size), QLatin1String(context),
                                                  name, QLatin1String(ext));
                    // A file that is there but over 4 MiB, too large in pixels or not decodable
                    // counts as not found, and the search goes on with the next candidate.
                    if (auto image = readImageFile(path, 4 << 20, 512)) return image;
                }
    return std::nullopt;
}

// The user's theme, then the desktop's default and the freedesktop fallback.
QStringList iconThemes(bool withDefault) {
    QStringList themes;
    if (!QIcon::themeName().isEmpty()) themes << QIcon::themeName();
    // The contains() test keeps Adwaita from being searched twice when it is already the user's
    // theme.
    if (withDefault && !themes.contains(QStringLiteral("Adwaita"))) themes << QStringLiteral("Adwaita");
    themes << QStringLiteral("hicolor");
    return themes;
}

// An application icon name in the themes (the user's, then hicolor), then the pixmaps folder.
std::optional<QImage> appIcon(const QString& name, const QStringList& dirs) {
    if (auto image = themeIcon(name, iconThemes(false), "apps", dirs)) return image;
    // themeIcon() gives the same empty answer for a refused name and for one it did not find, so
    // the name is tested again before it goes into a pixmaps path.
    if (name.isEmpty() || name.contains(u'/') || name.startsWith(u'.')) return std::nullopt;
    for (const QString& dir : dirs)
        for (const char* ext : {".png", ".svg", ".xpm"})
            if (auto image = readImageFile(dir + QStringLiteral("/pixmaps/") + name + QLatin1String(ext),
                                           4 << 20, 512))
                return image;
    return std::nullopt;
}

// "Name[de_DE]", then "Name[de]", then "Name".
QString localisedName(const QHash<QString, QString>& keys) {
    const QString locale = QLocale::system().name();
    // Presence of the key decides, not its value: a translated name that is there but empty is
    // returned as it is. For the locale "de_DE", section() gives "de".
    for (const QString& key :
         {QStringLiteral("Name[%1]").arg(locale), QStringLiteral("Name[%1]").arg(locale.section(u'_', 0, 0))})
        if (keys.contains(key)) return keys.value(key);
    return keys.value(QStringLiteral("Name"));
}

// The first line of a small file under /proc, without its newline.
QString procText(qint64 pid, const char* name) {
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The read has a fixed bound of 256 bytes because files under /proc report a size of 0, which
    // says nothing about their content.
    return QString::fromUtf8(f.read(256)).section(u'\n', 0, 0);
}

class XdgApps : public DesktopApps {
public:
    std::optional<QImage> icon(const QString& desktopId) override {
        if (!validDesktopId(desktopId)) return std::nullopt;
        const QString entry = desktopEntryPath(desktopId);
        if (entry.isEmpty()) return std::nullopt;
        const QString icon = desktopEntryKeys(entry).value(QStringLiteral("Icon"));
        if (icon.isEmpty()) return std::nullopt;
        // An absolute Icon value names the file itself and skips the theme search, under the same
        // byte and pixel limits; anything else is treated as an icon name.
        if (QDir::isAbsolutePath(icon)) return readImageFile(icon, 4 << 20, 512);
        return appIcon(icon, xdgDataDirs());
    }

    QString name(const QString& desktopId) override {
        const QString entry = desktopEntryPath(desktopId);
        return entry.isEmpty() ? QString() : localisedName(desktopEntryKeys(entry));
    }

    ProcessApp ofProcess(qint64 pid) override {
        if (pid <= 0) return {};
        // The link target is empty when the process is gone or its link may not be read; the entry
        // search is then skipped and the process's own short name is used.
        const QString exe =
            QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName();
        // Entries are read and parsed one by one until the first match, so the cost grows with the
        // number of installed entries, and the folder order of desktopEntryIds() decides between
        // two entries with the same program.
        if (!exe.isEmpty())
            for (const QString& id : desktopEntryIds()) {
                const QHash<QString, QString> keys = desktopEntryKeys(desktopEntryPath(id));
                const std::optional<QStringList> command = execArguments(keys.value(QStringLiteral("Exec")));
                // first() needs no emptiness test, since execArguments() never returns an empty
                // list. Only file names are compared, so "vlc %U" and "/usr/bin/vlc %U" both match
                // a process running /usr/bin/vlc.
                if (command && QFileInfo(command->first()).fileName() == exe)
                    return {id, localisedName(keys)};
            }
        // An empty id tells the caller that no entry matched and that the name comes from the
        // process itself.
        return {QString(), procText(pid, "comm")};
    }
};

// Not owned: whoever sets it must keep the object alive until another pointer or null is set.
DesktopApps* replaced = nullptr;

}  // namespace

DesktopApps& desktopApps() {
    static XdgApps real;
    return replaced ? *replaced : real;
}

void setDesktopApps(DesktopApps* apps) {
    // Null brings the built-in implementation back.
    replaced = apps;
}

// The id is later joined to folder paths, so only ASCII letters, digits, ".", "-" and "_" pass;
// "org.example.App" is valid, while "sub/x" and "a b" are not. Without a slash an id cannot name
// anything outside the folder it is joined to.
bool validDesktopId(const QString& id) {
    if (id.isEmpty() || id.size() > 255 || id == QLatin1String(".") || id == QLatin1String(".."))
        return false;
    for (QChar c : id)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'_') return false;
    return true;
}

std::optional<QImage> fileTypeIcon(const QString& path) {
    static const QMimeDatabase types;
    // MatchExtension decides by the file name alone, so the file is not opened for this.
    const QMimeType type = types.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const QStringList themes = iconThemes(true);
    // The exact icon name is tried in all themes before the generic one, so for a PNG file
    // "image-png" in hicolor wins over "image-x-generic" in the user's theme.
    for (const QString& name : {type.iconName(), type.genericIconName()})
        if (auto image = themeIcon(name, themes, "mimetypes", xdgDataDirs())) return image;
    return std::nullopt;
}

std::optional<QImage> readImageFile(const QString& path, qint64 maxBytes, int maxSide) {
    QByteArray bytes = readBounded(path, maxBytes);
    if (bytes.isEmpty()) return std::nullopt;
    // The buffer refers to the local byte array rather than holding a copy, so the array has to
    // outlive both the buffer and the reader.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is asked for before read(), so an oversized raster image is refused before its
    // pixels are decoded.
    const QSize size = reader.size();
    const bool vector = reader.format() == "svg" || reader.format() == "svgz";
    // Vector images can be drawn at any size, so a large one is scaled down with its proportions
    // kept: 1024x512 with a limit of 512 is drawn at 512x256. An unknown size is let through here.
    if (vector) {
        if (size.isValid() && (size.width() > maxSide || size.height() > maxSide))
            reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    } else if (!size.isValid() || size.width() > maxSide || size.height() > maxSide) {
        // Raster images are refused, not scaled: with a limit of 512, one 513 pixels wide gives
        // nothing, and neither does one whose size the reader cannot tell.
        return std::nullopt;
    }
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace ostrel
