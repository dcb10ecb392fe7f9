// New screenshots and screen recordings offer themselves to be sent to the phone, each one once.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "island/platform/file_watch.h"

namespace ostrel {

class Island;

class ShotWatch {
public:
    using BirthTime = std::function<std::optional<double>(const QString& path)>;

    // bornAt gives a file's creation time in seconds since 1970, none when unknown.
    ShotWatch(Island& model, FileWatch& files, BirthTime bornAt);
    ShotWatch(const ShotWatch&) = delete;
    ShotWatch& operator=(const ShotWatch&) = delete;

    // Pictures/Screenshots, Pictures and Videos/Screencasts, from the user's folder settings.
    static QStringList folders();
    // The name begins as the capture tools name their files ("Screenshot", "Screencast", …).
    static bool hasCapturePrefix(const QString& name);
    // A capture prefix and the extension of a picture or a recording.
    static bool isCapture(const QString& name);

    // Only captures created from now on are offered.
    void start(const QStringList& folders);
    // Paths of the captures already offered, also while the prompt is switched off.
    const QSet<QString>& asked() const { return asked_; }

private:
    void finished(const QString& folder, const QByteArray& name);

    Island& model_;
    FileWatch& files_;
    BirthTime bornAt_;
    double since_ = 0;
    QSet<QString> asked_;
};

}  // namespace ostrel
