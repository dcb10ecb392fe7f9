// Helpers of the shared records.
#include "island/core/records.h"

#include <QJsonArray>
#include <QTextBoundaryFinder>

namespace ostrel {

QString NowPlayingInfo::macWhere() const {
    // With a site, the app is taken as the browser that shows it; without one, the app is the
    // player itself.
    if (!site.isEmpty())
        return site + QStringLiteral(" in ") + (app.isEmpty() ? QStringLiteral("the browser") : app);
    return (app.isEmpty() ? QStringLiteral("Music") : app) + QStringLiteral(" on this Mac");
}

QString NowPlayingInfo::macLine() const {
    const QString where = macWhere();
    if (artist.isEmpty()) return where;
    return artist + QStringLiteral(" \u00B7 ") + where;
}

QString NoteInfo::baseKey() const {
    // The cut is at the first U+0001, so several suffixes go at once and a key that begins with
    // the mark gives an empty base.
    const qsizetype cut = key.indexOf(QChar(0x0001));
    return cut < 0 ? key : key.left(cut);
}

QString NoteInfo::stackKey() const {
    // U+0002 keeps the two parts apart: app "Chat" with title "Ann" can't match a plain app named
    // "ChatAnn".
    return reply ? app + QChar(0x0002) + title : app;
}

bool NoteInfo::long_(const QString& text, bool short_) {
    if (text.contains(QChar(u'\n'))) return true;
    const qsizetype bound = short_ ? 54 : 105;
    if (text.size() <= bound) return false;  // never more characters than code units
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // toNextBoundary() gives -1 at the end of the text. Counting stops one past the bound, so a
    // very long text isn't walked to its end.
    while (graphemes.toNextBoundary() > 0) {
        if (++count > bound) return true;
    }
    return false;
}

bool NoteInfo::operator==(const NoteInfo& o) const {
    return key == o.key && text == o.text && title == o.title && stamp == o.stamp &&
           lines.size() == o.lines.size() && at == o.at && reply == o.reply && icon == o.icon;
}

bool Answer::operator==(const Answer& o) const {
    // Only the payload that belongs to the kind is compared; what the other field holds makes no
    // difference.
    if (kind != o.kind) return false;
    switch (kind) {
        case Kind::photos:
            return query == o.query;
        case Kind::person:
            return who == o.who;
        case Kind::battery:
        case Kind::find:
            return true;
    }
    return true;
}

QList<NoteLine> threadLines(const QJsonObject& message) {
    const QJsonValue value = message.value(QStringLiteral("lines"));
    if (!value.isArray()) return {};
    const QJsonArray items = value.toArray();
    // Checked before any line is built, so one wrong item empties the whole result instead of
    // leaving a partial thread.
    for (const QJsonValue& item : items) {
        if (!item.isString()) return {};  // only a list of strings counts
    }
    QList<NoteLine> lines;
    lines.reserve(items.size());
    const QChar separator(0x001F);
    for (const QJsonValue& item : items) {
        const QString line = item.toString();
        // Only the first U+001F splits: A, U+001F, B, U+001F, C gives who "A" and a text that
        // keeps the second separator. An item without one is all text, with an empty who.
        const qsizetype cut = line.indexOf(separator);
        if (cut < 0)
            lines.append({QString(), line});
        else
            lines.append({line.left(cut), line.mid(cut + 1)});
    }
    return lines;
}

QString modeName(Mode mode) {
    // Indexed by the enum's value with no range check, so a mode added to or moved in Mode needs
    // its name at the same position here.
    static const char* const names[] = {"idle",   "pulling", "notes",       "np",       "note",     "shot",
                                        "toast",  "ringing", "callCompact", "callOpen", "transfer", "search",
                                        "intro",  "setup",   "music",       "hud",      "charge",   "pods",
                                        "glance", "shelf",   "drop",        "live",     "liveOpen"};
    return QString::fromLatin1(names[static_cast<int>(mode)]);
}

}  // namespace ostrel
