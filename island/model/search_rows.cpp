// What the search panel offers for a query (action tables, rows for what runs now, the keyword
// answer, the result list) and what choosing a row does.
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "island/core/format.h"
#include "island/core/text_trim.h"
#include "island/core/wire.h"
#include "island/model/island.h"
#include "island/model/start_values.h"
#include "island/model/timing.h"

namespace ostrel {

const QList<Row>& Island::actions() {
    static const QList<Row> rows{
        {"ring", "bell.and.waves.left.and.right", "Ring your phone", "Loud, even on silent"},
        {"mirror", "iphone.gen3", "Show the phone", "Its live screen in Pelloran"},
        {"clip", "doc.on.clipboard", "Send what you copied", "Onto the phone's clipboard"},
        {"hotspot", "personalhotspot", "Join the phone's hotspot", "Turns it on, then joins it"},
        {"messages", "message", "Messages", "Texts from your phone"},
        {"calls", "phone", "Calls", "Ring here, talk on the phone"},
        {"photos", "photo.on.rectangle", "Photos", "Everything on your phone"},
        {"files", "folder", "Files", "The phone's storage"},
        {"notifs", "bell", "Notifications", "From your phone"},
        {"shot", "camera.viewfinder", "Screenshot the phone", "Lands on your Desktop"},
        {"scan", "doc.viewfinder", "Scan to Mac", "The phone's camera opens by itself"},
        {"webcam", "web.camera", "Use the phone as webcam", "FaceTime, Zoom and Meet"},
        {"dnd", "moon", "Do Not Disturb on both", "Mac and phone together"},
        {"dndoff", "moon.zzz", "Do Not Disturb off", "Mac and phone together"},
        {"apk", "shippingbox", "Install the newest APK", "From ~/Developer, over Wi-Fi"},
        {"lock", "lock", "Lock the phone", "Its screen goes off"},
    };
    return rows;
}

const QList<Row>& Island::macActions() {
    // Built on first use, after the command line has chosen the edition.
    static const QList<Row> rows{
        {"mac:toggle", "playpause", "Play or pause", "Whatever plays on this Mac"},
        {"mac:next", "forward", "Next track", "Whatever plays on this Mac"},
        {"mac:previous", "backward", "Previous track", "Whatever plays on this Mac"},
        {"mac:shelf", "tray", "Show the shelf", "Files you parked in the notch"},
        {"mac:shot", "camera.viewfinder", "Take a screenshot", "The Mac's screenshot tools"},
        {"mac:lock", "lock", "Lock this Mac", "Back to the login screen"},
        {"settings", "gearshape", appTitle() + " Settings", "Display, sounds, the pill"},
    };
    return rows;
}

QList<Row> Island::actionRows() const {
    if (macOnly) return macActions();
    QList<Row> rows = actions();
    if (!devBuild) rows.removeIf([](const Row& r) { return r.id == QLatin1String("apk"); });
    return rows;
}

QList<Row> Island::contextRows() const {
    if (inCall()) {
        const CallInfo& c = call;
        return {
            {"mute", c.muted ? "mic" : "mic.slash", c.muted ? "Unmute this call" : "Mute this call",
             "On your phone", true},
            {"speaker", "speaker.wave.2", c.speaker ? "Speaker off" : "Speaker on", "On your phone", true},
            {"hangup", "phone.down", "Hang up", "Ends the call on your phone", true},
        };
    }
    const std::optional<NowPlayingInfo> p = playing();
    if (p && p->playing) {
        const QString sub = p->source == QLatin1String("mac") ? p->macLine()
                            : p->artist.isEmpty()             ? QStringLiteral("On your phone")
                                                              : p->artist;
        return {{"media:toggle", "pause", "Pause " + p->title, sub, true}};
    }
    return {};
}

namespace {
bool shorterThanTwo(const QString& text) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (graphemes.toNextBoundary() > 0) {
        if (++count >= 2) return false;
    }
    return true;
}

bool nameMatches(const QString& name, const QString& q) {
    const QString lower = name.toLower();
    if (lower.startsWith(q)) return true;
    const QStringList words = lower.split(' ', Qt::SkipEmptyParts);
    return std::any_of(words.begin(), words.end(), [&](const QString& w) { return w.startsWith(q); });
}

// Fixed patterns; the query is only ever the text searched.
const QRegularExpression& batteryWords() {
    static const QRegularExpression re("batt|charg|power|percent");
    return re;
}
const QRegularExpression& findWords() {
    static const QRegularExpression re("where|find|lost|my phone|ring it");
    return re;
}
const QRegularExpression& photoWords() {
    static const QRegularExpression re("photo|pic|picture|screenshot|camera|image|album");
    return re;
}
}  // namespace

QString Island::normalisedQuery() const {
    return trimBlanks(query).toLower();
}

std::optional<Answer> Island::answer() const {
    const QString q = normalisedQuery();
    if (shorterThanTwo(q)) return std::nullopt;
    if (batteryWords().match(q).hasMatch()) {
        if (macOnly && macBattery < 0) return std::nullopt;
        return Answer::battery();
    }
    if (macOnly) return std::nullopt;
    if (findWords().match(q).hasMatch()) return Answer::find();
    if (photoWords().match(q).hasMatch()) return Answer::photos(q);
    for (const Person& p : people.get()) {
        if (nameMatches(p.name, q)) return Answer::person(p);
    }
    return std::nullopt;
}

QList<Row> Island::results() const {
    const QString q = normalisedQuery();
    if (q.isEmpty()) return (contextRows() + actionRows()).mid(0, 6);
    QList<Row> matching;
    for (const Row& r : actionRows()) {
        if ((r.title + ' ' + r.sub).toLower().contains(q)) matching << r;
    }
    const bool answered = answer().has_value();
    if (matching.isEmpty() && !answered && !macOnly && !people->isEmpty()) {
        const Person& p = people->first();
        return {{"send:" + p.convo, "paperplane",
                 QStringLiteral("Send \u201C") + trimBlanks(query) + QStringLiteral("\u201D to ") + p.name,
                 p.app}};
    }
    return matching.mid(0, answered ? 3 : 6);
}

void Island::run(const Row& row) {
    closeSearch();
    const QString& id = row.id;
    const bool send = id.startsWith(QLatin1String("send:"));
    effects_->playSound(send ? QStringLiteral("sent") : QStringLiteral("tap"), 0, 1);

    if (send) {
        Wire::send(QJsonObject{{"e", "chat"}, {"convo", id.mid(5)}, {"text", trimBlanks(query)}});
        showToast(QStringLiteral("paperplane.fill"), QStringLiteral("Sent from your phone"), query);
    } else if (id == QLatin1String("mute") || id == QLatin1String("speaker")) {
        Wire::send(QJsonObject{{"e", "call"}, {"op", id}});
    } else if (id == QLatin1String("hangup")) {
        Wire::send(QJsonObject{{"e", "call"}, {"op", "end"}});
    } else if (id.startsWith(QLatin1String("media:"))) {
        media(id.mid(6));
    } else if (id == QLatin1String("mac:toggle") || id == QLatin1String("mac:next") ||
               id == QLatin1String("mac:previous")) {
        if (!macNP)
            showToast(QStringLiteral("music.note"), QStringLiteral("Nothing plays on this Mac"),
                      QStringLiteral("Start a song or a video"));
        else
            effects_->macControl(id.mid(4), macNP->app);
    } else if (id == QLatin1String("mac:shelf")) {
        if (shelf->isEmpty())
            showToast(QStringLiteral("tray"), QStringLiteral("The shelf is empty"),
                      QStringLiteral("Drag files onto the notch to park them"));
        else
            kit::withAnimation(defaultSpring, [&] { hover = true; });
    } else if (id == QLatin1String("mac:shot")) {
        later(*this, 0.3, [](Island& m) { m.effects().takeScreenshot(); });
    } else if (id == QLatin1String("mac:lock")) {
        effects_->lockSession();
    } else {
        Wire::send(QJsonObject{{"e", "action"}, {"id", id}});
    }
}

}  // namespace ostrel
