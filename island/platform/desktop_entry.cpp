// Desktop entries as the XDG base directory and desktop entry rules place and write them.
#include "island/platform/desktop_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "island/platform/desktop_apps.h"

namespace ostrel {

namespace {

constexpr qint64 maxEntryBytes = 64 << 10;

QStringList applicationDirs() {
    QStringList dirs = xdgDataDirs();
    // The trailing slash lets desktopEntryPath() append the id directly.
    for (QString& dir : dirs) dir += QStringLiteral("/applications/");
    return dirs;
}

// Works in a single pass from left to right, so the result of one escape is never read as the
// start of another: two backslashes followed by "n" become one backslash and "n", not a newline.
QString unescapeValue(const QString& raw) {
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == raw.size()) {
            out += c;
            continue;
        }
        switch (raw[i + 1].unicode()) {
            case 's':
                out += u' ';
                break;
            case 'n':
                out += u'\n';
                break;
            case 't':
                out += u'\t';
                break;
            case 'r':
                out += u'\r';
                break;
            case '\\':
                out += u'\\';
                break;
            default:
                out += c;
                // This continues the for loop and so skips the ++i below: only the backslash is
                // used up, and the next character is handled in its own turn. A backslash before a
                // quote therefore leaves both in the value.
                continue;  // not a string escape: the Exec quoting reads it later
        }
        ++i;
    }
    return out;
}

// The field codes of the desktop entry rules; all stand for files, URLs or entry data we never pass.
bool isFieldCode(QChar c) {
    return QStringLiteral("fFuUdDnNickvm").contains(c);
}

}  // namespace

QStringList xdgDataDirs() {
    QStringList dirs;
    // An empty variable counts the same as an unset one, here and for XDG_DATA_DIRS below.
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    dirs << (home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : home);
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    if (system.isEmpty()) system = QStringLiteral("/usr/local/share:/usr/share");
    // Empty parts are dropped, so "/a::/b" gives two folders; an empty one would otherwise turn
    // into "/applications/" at the root of the disk.
    dirs << system.split(u':', Qt::SkipEmptyParts);
    return dirs;
}

QString desktopEntryPath(const QString& desktopId) {
    if (!validDesktopId(desktopId)) return {};
    for (const QString& dir : applicationDirs()) {
        const QString path = dir + desktopId + QStringLiteral(".desktop");
        // A folder that happens to be called "<id>.desktop" does not end the search; the next data
        // folder is tried.
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

QStringList desktopEntryIds() {
    QStringList ids;
    // The set answers whether an id was met before, while the list keeps the folder order, which
    // callers see as priority.
    QSet<QString> seen;
    for (const QString& dir : applicationDirs())
        for (const QFileInfo& file :
             QDir(dir).entryInfoList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {
            // completeBaseName() removes only the last suffix, so "org.example.App.desktop" gives
            // "org.example.App"; baseName() would stop at the first dot and give "org".
            const QString id = file.completeBaseName();
            // File names that are no valid id are left out, because desktopEntryPath() would
            // refuse them anyway.
            if (validDesktopId(id) && !seen.contains(id)) {
                seen.insert(id);
                ids << id;
            }
        }
    return ids;
}

QHash<QString, QString> desktopEntryKeys(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > maxEntryBytes)
        return {};
    QHash<QString, QString> keys;
    bool inEntry = false;
    // Splitting the raw bytes before decoding is correct, because a newline byte never occurs
    // inside a longer UTF-8 character. The trim below also removes the "\r" of Windows line ends.
    for (const QByteArray& raw : file.read(maxEntryBytes).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            // Any other group header switches reading off again, so the keys of action groups do
            // not mix with those of the entry.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines outside the group, lines without "=" and lines with nothing before it.
        if (!inEntry || eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        // The split is at the first "=", so "Exec=app --file=%f" keeps its second one. Trimming
        // comes before unescaping, so a space written as "\s" at either end of a value survives.
        if (!keys.contains(key)) keys.insert(key, unescapeValue(line.mid(eq + 1).trimmed()));
    }
    return keys;
}

std::optional<QStringList> execArguments(const QString& exec) {
    QStringList args;
    QString arg;
    // inArg records that an argument has begun even if it has no characters yet; that is how an
    // empty pair of quotes differs from plain spaces between arguments.
    bool inArg = false, inQuotes = false, hadFieldCode = false;
    auto finish = [&] {
        // Only an argument that consisted of nothing but field codes is dropped: "%f" vanishes,
        // "--file=%f" stays as "--file=", and an empty pair of quotes stays as an empty argument.
        if (!(arg.isEmpty() && hadFieldCode)) args << arg;  // a lone field code leaves no argument
        arg.clear();
        inArg = hadFieldCode = false;
    };
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        const QChar next = i + 1 < exec.size() ? exec[i + 1] : QChar();
        // Percent signs are handled before the quote state is looked at, so field codes are
        // removed inside quotes too.
        if (c == u'%') {
            if (next == u'%') {
                arg += u'%';
            } else if (!next.isNull() && isFieldCode(next)) {
                hadFieldCode = true;
            } else {
                return std::nullopt;
            }
            inArg = true;
            ++i;
        } else if (inQuotes) {
            // A closing quote does not end the argument; only white space or the end of the line
            // does, so "a"b"c d" written with quotes around a and c d becomes the single argument
            // abc d.
            if (c == u'"') {
                // Inside quotes a backslash escapes only the quote, the backtick, the dollar sign
                // and itself; before any other character it is kept as an ordinary character.
                inQuotes = false;
            } else if (c == u'\\' && !next.isNull() && QStringLiteral("\"`$\\").contains(next)) {
                arg += next;
                ++i;
            } else {
                arg += c;
            }
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArg) finish();
        } else {
            inArg = true;
            if (c == u'"') {
                inQuotes = true;
            } else if (c == u'\\' && !next.isNull()) {
                arg += next;
                ++i;
            } else {
                arg += c;
            }
        }
    }
    if (inQuotes) return std::nullopt;
    if (inArg) finish();
    // The first argument is the program, so a line without one, or with an empty one, is refused.
    // Callers rely on this when they take first() of the result.
    if (args.isEmpty() || args.first().isEmpty()) return std::nullopt;
    return args;
}

}  // namespace ostrel
