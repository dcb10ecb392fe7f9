// The media service's instance: the reader's start and restarts, and the commands back to the player.
#include "island/services/mac_media.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

#include "island/core/log.h"
#include "island/core/main_queue.h"
#include "island/model/island.h"
#include "island/services/media_commands.h"

namespace ostrel {

const QList<MacMedia::App>& MacMedia::apps() {
    static const QList<App> list = {
        {QStringLiteral("spotify"), QStringLiteral("Spotify"),
         QStringLiteral("org.mpris.MediaPlayer2.spotify")},
        {QStringLiteral("org.gnome.Rhythmbox3"), QStringLiteral("Rhythmbox"),
         QStringLiteral("org.mpris.MediaPlayer2.rhythmbox")},
    };
    return list;
}

const QSet<QString>& MacMedia::browsers() {
    static const QSet<QString> ids = {
        "com.apple.Safari", "com.apple.SafariTechnologyPreview", "com.google.Chrome",
        "com.google.Chrome.beta", "com.google.Chrome.dev", "com.google.Chrome.canary",
        "company.thebrowser.Browser", "company.thebrowser.dia", "org.mozilla.firefox",
        "org.mozilla.firefoxdeveloperedition", "org.mozilla.nightly", "com.microsoft.edgemac",
        "com.brave.Browser", "com.operasoftware.Opera", "com.operasoftware.OperaGX", "com.vivaldi.Vivaldi",
        "com.kagi.kagimacOS", "app.zen-browser.zen", "org.chromium.Chromium", "com.duckduckgo.macos.browser",
        "com.openai.atlas",
        // The same browsers as Linux desktops name them.
        "firefox", "firefox-esr", "chromium", "google-chrome", "brave-browser", "microsoft-edge",
        "vivaldi-stable", "opera", "org.gnome.Epiphany"};
    return ids;
}

MacMedia::MacMedia(Island& model, Parts parts)
    : m_(model),
      reader_(std::move(parts.reader)),
      players_(std::move(parts.players)),
      titles_(std::move(parts.titles)),
      q_(std::move(parts.q)) {
    reader_->onObject = [this](const QJsonObject& d) { heard(d); };
    reader_->onEnd = [this](int status) { readerEnded(status); };
}

MacMedia::~MacMedia() {
    pollTimer_.cancel();
    restart_.cancel();
}

void MacMedia::start() {
    startReader();
    pollTimer_ = timeSource().every(1, [self = QPointer(this)] {
        if (self) self->poll();
    });
    poll();
}

void MacMedia::startReader() {
    QString error;
    switch (reader_->start(error)) {
        case ReaderProcess::Start::started:
            break;
        case ReaderProcess::Start::missing:
            logLine(QStringLiteral("media: no reader (%1 or perl missing), player fallback only")
                        .arg(QLatin1String(readerLibraryName)));
            break;
        case ReaderProcess::Start::failed:
            logLine(QStringLiteral("media: perl didn't start: ") + error);
            break;
    }
}

void MacMedia::readerEnded(int status) {
    const bool wasLive = live_;
    live_ = false;
    sys_.reset();
    ++fails_;
    logLine(QStringLiteral("media: reader ended (%1), try %2").arg(status).arg(fails_));
    if (wasLive || showingSys_) poll();  // the players take over at once
    if (!wasLive && fails_ >= 5) return;
    // 2, 4, 8 and 16 s after the first four ends; a reader that went live starts the count again.
    const double wait = std::min(std::pow(2.0, std::min(fails_, 5)), 30.0);
    restart_ = timeSource().after(wait, [self = QPointer(this)] {
        if (self) self->startReader();
    });
}

void MacMedia::send(const QByteArray& line) {
    reader_->send(line);
}

const MacMedia::App* MacMedia::appNamed(const QString& name) const {
    const auto found =
        std::find_if(apps().begin(), apps().end(), [&](const App& a) { return a.name == name; });
    return found == apps().end() ? nullptr : &*found;
}

void MacMedia::pollAfter(double seconds) {
    timeSource().after(seconds, [self = QPointer(this)] {
        if (self) self->poll();
    });
}

void MacMedia::control(const QString& op, const QString& app) {
    if (showingSys_ && live_) {
        if (const std::optional<QByteArray> word = readerWord(op)) send(*word);
        return;
    }
    const App* player = appNamed(app);
    const QString method = playerMethod(op);
    if (!player || method.isEmpty()) return;
    q_->async([players = players_.get(), bus = player->busName, method, self = QPointer(this)] {
        players->command(bus, method);
        post([self] {
            if (self) self->pollAfter(0.25);
        });
    });
}

void MacMedia::seek(double seconds, const QString& app) {
    if (showingSys_ && live_) {
        send(seekLine(seconds));
        return;
    }
    // Only the players we ask ourselves; a reader item's app name could be anyone's.
    const App* player = appNamed(app);
    if (!player) return;
    q_->async([players = players_.get(), bus = player->busName, seconds = std::max(seconds, 0.0),
               self = QPointer(this)] {
        players->setPosition(bus, seconds);
        post([self] {
            if (self) self->pollAfter(0.3);
        });
    });
}

std::unique_ptr<MacMedia> makeMacMedia(Island& model) {
    QStringList busNames;
    for (const MacMedia::App& app : MacMedia::apps()) busNames << app.busName;
    return std::make_unique<MacMedia>(
        model, MacMedia::Parts{makeReaderProcess(), makeDirectPlayers(busNames), makeWindowTitles(),
                               makeSerialQueue("ostrel.media")});
}

}  // namespace ostrel
