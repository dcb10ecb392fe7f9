// Captures are recognised by the names the screenshot tools give them, and offered while fresh.
#include "island/services/shot_watch.h"

#include <QStandardPaths>
#include <QUrl>

#include "island/core/time_source.h"
#include "island/model/island.h"
#include "island/platform/file_facts.h"

namespace ostrel {

namespace {

// Turns finished-file events from the watched folders into send prompts on the model. start notes
// the time and registers a callback for each folder, and an event then goes to finished, which
// filters by name, by paths already asked about and by age. since_ and asked_ are the state
// carried from one event to the next.
constexpr double kFreshFor = 60;  // seconds after its birth a capture is still offered

const QStringList& capturePrefixes() {
    static const QStringList prefixes{QStringLiteral("Screenshot"), QStringLiteral("Screencast"),
                                      QStringLiteral("Screen Recording")};
    return prefixes;
}

const QSet<QString>& captureExtensions() {
    static const QSet<QString> extensions{"png", "jpg", "jpeg", "webp", "mp4", "webm", "mkv"};
    return extensions;
}

}  // namespace

ShotWatch::ShotWatch(Island& model, FileWatch& files, BirthTime bornAt)
    : model_(model), files_(files), bornAt_(std::move(bornAt)) {}

QStringList ShotWatch::folders() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    return {pictures + QStringLiteral("/Screenshots"), pictures, videos + QStringLiteral("/Screencasts")};
}

bool ShotWatch::hasCapturePrefix(const QString& name) {
    for (const QString& prefix : capturePrefixes())
        if (name.startsWith(prefix)) return true;
    return false;
}

bool ShotWatch::isCapture(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The prefix is case-sensitive but the extension is not: "Screenshot_1.JPG" passes,
    // "screenshot.png" does not. The last dot decides, so "Screenshot.png.part" is refused.
    return hasCapturePrefix(name) && dot > 0 && captureExtensions().contains(name.mid(dot + 1).toLower());
}

void ShotWatch::start(const QStringList& folders) {
    // Set before the folders are watched, so that no event is measured against the initial 0,
    // which would let old files through.
    since_ = timeSource().wallTime();
    for (const QString& folder : folders)
        files_.watchFinished(folder, [this, folder](const QByteArray& name) { finished(folder, name); });
}

void ShotWatch::finished(const QString& folder, const QByteArray& rawName) {
    const std::optional<QString> name = utf8Name(rawName);
    if (!name || !isCapture(*name)) return;
    const QString path = folder + QLatin1Char('/') + *name;
    // The key is the whole path, so the same name in another folder is a capture of its own.
    if (asked_.contains(path)) return;
    const double now = timeSource().wallTime();
    // With a start at 100, an event at 110 for a file born at 99 is refused, and so is one at 200
    // for a file born at 125, being 75 seconds old.
    const double created = bornAt_(path).value_or(now);
    // A capture that is not fresh stays un-asked: a later event for it is looked at again.
    if (created <= since_ || now - created >= kFreshFor) return;
    // Recorded whatever the model does with the question, so a capture seen while prompts are off
    // is not offered later.
    asked_.insert(path);
    model_.askShot(QUrl::fromLocalFile(path), Island::shotTitle, Island::shotSub, false, false);
}

}  // namespace ostrel
