// The fetch exchange with the host, and the drag data that waits for it.
#include "island/search/fetcher.h"

#include <sys/stat.h>

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonObject>
#include <QMimeData>
#include <QUrl>
#include <QUuid>
#include <memory>

#include "island/core/log.h"
#include "island/core/time_source.h"
#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/platform/user_temp.h"
#include "island/search/file_names.h"

namespace ostrel {

namespace Fetcher {

namespace {

const QString uriList = QStringLiteral("text/uri-list");

struct Request {
    QString folder;
    std::function<void(std::optional<QString>)> done;
    TimerHandle bound;
};

// Touched on the main thread only.
QHash<QString, Request>& waiting() {
    static QHash<QString, Request> table;
    return table;
}

void finish(const QString& req, std::optional<QString> path) {
    const auto it = waiting().find(req);
    if (it == waiting().end()) return;
    Request request = std::move(*it);
    waiting().erase(it);
    request.bound.cancel();
    request.done(std::move(path));
}

// Cut to at most maxBytes of UTF-8 at a whole character, the extension kept.
QString capped(const QString& name, qsizetype maxBytes) {
    if (name.toUtf8().size() <= maxBytes) return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    QString extension = dot > 0 ? name.mid(dot) : QString();
    if (extension.toUtf8().size() > 32) extension.clear();  // no extension of a photo is that long
    const qsizetype budget = maxBytes - extension.toUtf8().size();
    QString stem;
    qsizetype used = 0;
    for (const uint code : name.left(name.size() - extension.size()).toUcs4()) {
        const char32_t c = code;
        const QString character = QString::fromUcs4(&c, 1);
        used += character.toUtf8().size();
        if (used > budget) break;
        stem += character;
    }
    return stem + extension;
}

// A new folder of the request in the user's temporary folder; mkdir makes it 0700 and never follows a
// link in its place. A folder that cannot be made is left to the host, whose answer is then refused.
QString requestFolder(const QString& req) {
    const QString base = userTempFolder();
    if (base.isEmpty()) return {};
    const QString folder = base + "/ostrel-drag-" + req;
    mkdir(QFile::encodeName(folder).constData(), 0700);
    return folder;
}

// The path names a regular file inside the folder, also after every link on the way is followed.
bool inside(const QString& folder, const QString& path) {
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && !real.isEmpty() && real.startsWith(root + u'/') && QFileInfo(real).isFile();
}

// Waits for the photo's file in a loop of its own: the drag's data is asked for on the main thread,
// where the host's answer arrives too.
std::optional<QString> fetchNow(const PhotoInfo& photo) {
    struct Wait {
        QEventLoop* loop = nullptr;
        bool over = false;
        std::optional<QString> path;
    };
    auto wait = std::make_shared<Wait>();
    load(photo, [wait](std::optional<QString> path) {
        wait->path = std::move(path);
        wait->over = true;
        if (wait->loop) wait->loop->quit();
    });
    if (!wait->over) {
        QEventLoop loop;
        wait->loop = &loop;
        loop.exec();
        wait->loop = nullptr;
    }
    return wait->path;
}

QByteArray boundedBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes) return {};
    const QByteArray bytes = file.read(maxBytes + 1);
    return bytes.size() > maxBytes ? QByteArray() : bytes;
}

class PhotoData : public QMimeData {
public:
    explicit PhotoData(PhotoInfo photo) : photo_(std::move(photo)) {}
    QStringList formats() const override { return {contentType(photo_.name), uriList}; }

protected:
    QVariant retrieveData(const QString& type, QMetaType) const override {
        const bool asFile = type == uriList;
        if (!asFile && type != contentType(photo_.name)) return {};
        const std::optional<QString> path = fetchNow(photo_);
        if (!path) return {};
        if (asFile) return QUrl::fromLocalFile(*path).toEncoded() + "\r\n";
        return boundedBytes(*path);
    }

private:
    PhotoInfo photo_;
};

}  // namespace

QString contentType(const QString& name) {
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String(".mp4"))) return QStringLiteral("video/mp4");
    if (lower.endsWith(QLatin1String(".png"))) return QStringLiteral("image/png");
    return QStringLiteral("image/jpeg");
}

QString fileName(const QString& name) {
    QString clean;
    for (const QChar c : lastPathComponent(name))
        if (c.category() != QChar::Other_Control) clean += c;
    if (clean.isEmpty() || clean == QLatin1String(".") || clean == QLatin1String("..") ||
        clean == QLatin1String("/"))
        return QStringLiteral("photo.jpg");
    return capped(clean, 255);
}

void load(const PhotoInfo& photo, std::function<void(std::optional<QString> path)> done) {
    const QString req = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString folder = requestFolder(req);
    if (folder.isEmpty()) {
        logLine(QStringLiteral("fetch: no private folder for the photo, the drop is refused"));
        done(std::nullopt);
        return;
    }
    const QString path = folder + u'/' + fileName(photo.name);
    waiting().insert(
        req, {folder, std::move(done), timeSource().after(patience, [req] { finish(req, std::nullopt); })});
    Wire::send(QJsonObject{{"e", "fetch"}, {"req", req}, {"id", photo.id}, {"path", path}});
}

void fetched(const QString& req, bool ok, const QString& path) {
    const auto it = waiting().constFind(req);
    if (it == waiting().constEnd()) return;
    const bool handed = ok && inside(it->folder, path);
    finish(req, handed ? std::optional(path) : std::nullopt);
    if (handed) model().effects().playSound(QStringLiteral("drop"), 0, 1.0);
}

QMimeData* provider(const PhotoInfo& photo) {
    return new PhotoData(photo);
}

}  // namespace Fetcher

}  // namespace ostrel
