// The host message dispatcher: the kind in "t" picks one branch; fields are read with textField,
// numberField and flagField.
#include "island/program/dispatcher.h"

#include <QFileInfo>
#include <QImageReader>
#include <QUrl>
#include <algorithm>
#include <climits>

#include "island/core/format.h"
#include "island/core/records.h"
#include "island/core/theme.h"
#include "island/kit/transaction.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/model/start_values.h"
#include "island/program/moments.h"
#include "island/program/state_message.h"
#include "island/search/fetcher.h"

namespace ostrel {

namespace {

// Artwork files come from the host; anything but a plain file of sensible size is no image.
constexpr qint64 maxArtBytes = qint64(32) << 20;

// Gives no image for an empty path, a folder, a missing file, one over the size limit or one that
// does not decode. The caller takes that as an order to clear the artwork.
std::optional<QImage> loadArt(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    QFileInfo info(path);
    // The size is checked before decoding, so an oversized file is never read into memory.
    if (!info.isFile() || info.size() > maxArtBytes) return std::nullopt;
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return image;
}

// A sound's pan: a missing one (read as exactly -1) is the centre.
float panOf(const Message& message) {
    double pan = numberField(message, "pan");
    return pan == -1 ? 0.0f : float(pan);
}

// Reads the fields that a single note and a list entry share. The time and the thread lines are
// left at their defaults; applyNotes fills them in for list entries.
NoteInfo noteOf(const QJsonObject& o) {
    NoteInfo n;
    n.key = textField(o, "key");
    n.app = textField(o, "app");
    n.title = textField(o, "title");
    n.text = textField(o, "text");
    n.icon = textField(o, "icon");
    n.reply = flagField(o, "reply");
    n.color = hexColor(textField(o, "color"));
    return n;
}

// Replaces the whole list: a message without "list" gives an empty result and so clears the notes.
void applyNotes(Island& m, const Message& message) {
    QList<NoteInfo> result;
    for (const QJsonObject& o : objectList(message, "list").value_or(QList<QJsonObject>())) {
        NoteInfo note = noteOf(o);
        // The host counts in milliseconds and the model in seconds, so 5000 becomes 5. A missing
        // time reads as -1 and, like other negative ones, becomes 0.
        note.at = std::max(numberField(o, "at"), 0.0) / 1000;
        note.lines = threadLines(o);
        expandThread(result, note);
    }
    // The list is finished before this one assignment, so the change is animated as a whole.
    kit::withAnimation(kit::Animation::spring(0.36, 0.86), [&] { m.setNotes(result); });
}

void applyToast(Island& m, const Message& message) {
    QString icon = textField(message, "icon");
    if (icon.isEmpty()) icon = "checkmark";
    double secs = numberField(message, "secs");
    // A missing "secs" reads as -1, so it gets the default of 2.4 seconds just as 0 does.
    m.showToast(icon, textField(message, "title"), textField(message, "sub"), secs > 0 ? secs : 2.4);
    QString sound = textField(message, "sound");
    if (!sound.isEmpty()) m.effects().playSound(sound, panOf(message), 1);
}

void applyPhotos(Island& m, const Message& message) {
    QList<PhotoInfo> photos;
    for (const QJsonObject& item : objectList(message, "items").value_or(QList<QJsonObject>())) {
        // The JSON type is checked here, so an id sent as the number 7 becomes an empty string and
        // the photo is still kept.
        QJsonValue id = item.value("id"), path = item.value("path");
        photos.append({id.isString() ? id.toString() : QString(),
                       path.isString() ? path.toString() : QString(), textField(item, "name")});
    }
    // The query and its photos change in one transaction, so the results are not shown under
    // another query.
    kit::withAnimation(defaultSpring, [&] {
        m.photosFor = textField(message, "q");
        m.photos = photos;
    });
}

// Each key acts on its own and several may come in one message. Keys checked by type are skipped
// when the type is wrong; "charge" and "burst" only need to be present, so a word there reads as
// -1.
void applyDebug(Island& m, const Message& message) {
    QJsonValue hover = message.value("hover");
    if (hover.isBool()) {
        // Sets the pin together with the hover state itself, so both follow the message.
        m.pinHover = hover.toBool();
        m.hover = hover.toBool();
    }
    if (message.value("query").isString()) m.query = message.value("query").toString();
    if (message.value("hud").isString())
        m.showHud(message.value("hud").toString(), numberField(message, "v"), false);
    if (message.contains("charge")) m.showCharge(saturatingInt(numberField(message, "charge")));
    if (message.value("pods").isString()) {
        PodsInfo pods;
        pods.name = message.value("pods").toString();
        pods.left = 80;
        pods.right = 75;
        pods.case_ = 40;
        pods.single = -1;
        m.showPods(pods);
    }
    // One entry that is not a string voids the list, and the shelf then stays as it was.
    if (std::optional<QStringList> paths = stringList(message, "shelf")) {
        QList<QUrl> urls;
        for (const QString& path : *paths) urls.append(QUrl::fromLocalFile(path));
        m.shelf = urls;
    }
    if (message.value("drag").isBool()) m.dragOver = message.value("drag").toBool();
    if (message.contains("burst") && hostHooks().burst)
        hostHooks().burst(
            int(std::clamp<qint64>(saturatingInt(numberField(message, "burst")), INT_MIN, INT_MAX)));
}

}  // namespace

// The caller's list is only appended to, so applyNotes can run its entries through here in the
// order they came.
void expandThread(QList<NoteInfo>& out, const NoteInfo& note) {
    qsizetype n = note.lines.size();
    // A note with no line or a single one goes through unchanged, with its own key and its lines
    // kept.
    if (n < 2) {
        out.append(note);
        return;
    }
    // Lines are stored oldest first, so counting down puts the newest on top.
    for (qsizetype i = n - 1; i >= 0; --i) {
        const NoteLine& line = note.lines[i];
        NoteInfo one;
        // The index keeps the keys within one thread apart: key "c" with three lines gives endings
        // 2, 1 and 0.
        one.key = note.key + QChar(0x0001) + QString::number(i);
        one.text = line.who.isEmpty() ? line.text : line.who + ": " + line.text;
        // With three lines and a time of 5 the notes get 5, 4.999 and 4.998, so sorting by time
        // keeps the thread's order.
        one.at = note.at - 0.001 * double(n - 1 - i);
        one.app = note.app;
        one.title = note.title;
        one.reply = note.reply;
        one.color = note.color;
        one.icon = note.icon;
        out.append(one);
    }
}

HostHooks& hostHooks() {
    // Made on first use and shared by all callers, so a hook set once serves the messages that
    // follow.
    static HostHooks hooks;
    return hooks;
}

void apply(const Message& message) {
    apply(model(), message);
}

void apply(Island& m, const Message& message) {
    // Kinds are compared exactly, with case. A missing or unknown one matches no branch and falls
    // out at the end.
    const QString kind = textField(message, "t");
    HostHooks& hooks = hostHooks();
    if (kind == "askAccess") {
        // Trust for clicks and keys in other programs comes with the X11 connection; there is nothing to ask.
    } else if (kind == "theme") {
        // The tick moves only when setAccent reports true; sending the accent already in use
        // causes no redraw.
        if (setAccent(textField(message, "accent")))
            kit::withAnimation(kit::Animation::easeInOut(0.45), [&] { m.themeTick = m.themeTick + 1; });
    } else if (kind == "macMedia") {
        // The app comes from the item now held, not from the message, and without an item the
        // command is dropped.
        if (m.macNP) m.effects().macControl(textField(message, "op"), m.macNP->app);
    } else if (kind == "hud") {
        // A missing level reads as -1 and is clamped to 0. The debug message skips this clamp.
        m.showHud(textField(message, "kind"), std::clamp(numberField(message, "v"), 0.0, 1.0), false);
    } else if (kind == "state") {
        applyState(m, message);
    } else if (kind == "ask") {
        QString path = textField(message, "path");
        if (!path.isEmpty())
            m.askShot(QUrl::fromLocalFile(path), textField(message, "title"), textField(message, "sub"),
                      false, true);
    } else if (kind == "art") {
        std::optional<QImage> art = loadArt(textField(message, "path"));
        // The same picture again keeps the image shown, so its colours and its ease are not redone.
        const bool same = art && m.foldArt && *art == *m.foldArt;
        // Without a loaded image "same" is false, so a bad path clears the artwork with the same
        // ease.
        if (!same) kit::withAnimation(kit::Animation::easeInOut(0.35), [&] { m.foldArt = art; });
    } else if (kind == "note") {
        m.showNote(noteOf(message));
    } else if (kind == "notes") {
        applyNotes(m, message);
    } else if (kind == "toast") {
        applyToast(m, message);
    } else if (kind == "photos") {
        applyPhotos(m, message);
    } else if (kind == "fetched") {
        // The request id in "req" links the host's answer to the load that is waiting for it.
        Fetcher::fetched(textField(message, "req"), flagField(message, "ok"), textField(message, "path"));
    } else if (kind == "open") {
        m.openSearch();
    } else if (kind == "ping") {
        Wire::send(QJsonObject{{"e", "pong"}});
    } else if (kind == "sound") {
        m.effects().playSound(textField(message, "name"), panOf(message), 1);
    } else if (kind == "debug") {
        applyDebug(m, message);
    } else if (kind == "upgraded") {
        applyUpgraded(m, message);
    } else if (kind == "pour") {
        if (hooks.pour) hooks.pour(message);
    } else if (kind == "pourEnd") {
        if (hooks.pourEnd) hooks.pourEnd();
    } else if (kind == "setup") {
        if (hooks.setup) hooks.setup(message);
    } else if (kind == "intro") {
        applyIntro(m, message);
    }
}

}  // namespace ostrel
