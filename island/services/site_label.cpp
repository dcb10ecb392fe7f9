// The label rules over window titles: matching, the part after the media title, and the parts never taken.
#include "island/services/site_label.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>
#include <vector>

namespace ostrel {

namespace {

const QString separators = QStringLiteral("-\u2013\u2014|\u00b7\u2022");

qsizetype graphemes(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() >= 0) ++count;
    return count;
}

QString trimBlanks(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && (text[from] == u' ' || text[from] == u'\t')) ++from;
    while (to > from && (text[to - 1] == u' ' || text[to - 1] == u'\t')) --to;
    return text.mid(from, to - from);
}

// The text decomposed, without its accents and case folded, with the index in the text each unit came from.
struct Folded {
    QString text;
    std::vector<qsizetype> from;  // one more than text's size: the end maps to the end
};

Folded fold(const QString& text) {
    Folded out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        for (QChar c : text.mid(i, width).normalized(QString::NormalizationForm_D)) {
            if (c.category() == QChar::Mark_NonSpacing) continue;
            for (QChar f : QString(c).toCaseFolded()) {
                out.text += f;
                out.from.push_back(i);
            }
        }
        i += width;
    }
    out.from.push_back(text.size());
    return out;
}

// What follows the media title in the window title, "" when it is not found.
QString afterTitle(const QString& window, const QString& mediaTitle) {
    const Folded haystack = fold(window);
    const QString needle = fold(mediaTitle).text;
    const qsizetype at = haystack.text.indexOf(needle);
    if (at < 0 || needle.isEmpty()) return {};
    return window.mid(haystack.from[size_t(at + needle.size())]);
}

QStringList splitAtSeparators(const QString& text) {
    QStringList parts(1);
    for (QChar c : text) {
        if (separators.contains(c))
            parts << QString();
        else
            parts.last() += c;
    }
    return parts;
}

bool neverALabel(const QString& lower, const QString& ownName) {
    static const QSet<QString> words = {"google chrome",
                                        "safari",
                                        "firefox",
                                        "mozilla firefox",
                                        "microsoft edge",
                                        "brave",
                                        "arc",
                                        "opera",
                                        "vivaldi",
                                        "zen",
                                        "chromium",
                                        "audio playing",
                                        "camera or microphone recording",
                                        "personal",
                                        "work",
                                        "private browsing"};
    return words.contains(lower) || lower == ownName.toLower();
}

}  // namespace

QString siteLabel(const QStringList& windowTitles, const QString& mediaTitle, const QString& ownName) {
    const QString t = mediaTitle.toLower();
    if (graphemes(t) < 3) return {};
    static const QRegularExpression count(QStringLiteral("^\\(\\d+\\)\\s*"));
    for (const QString& title : windowTitles) {
        if (title.isEmpty()) continue;
        const QString w = QString(title).replace(count, QString());
        const QString lw = w.toLower();
        if (!lw.contains(t) && !t.contains(lw)) continue;
        const QString rest = trimBlanks(afterTitle(w, mediaTitle));
        QStringList parts = splitAtSeparators(rest);
        // Text that runs on from the media title without a separator belongs to the title, not the site.
        if (rest.isEmpty() || !separators.contains(rest[0])) parts.removeFirst();
        for (const QString& raw : parts) {
            const QString part = trimBlanks(raw);
            const QString lower = part.toLower();
            if (part.isEmpty() || neverALabel(lower, ownName) || graphemes(part) > 28 ||
                lower.endsWith(QLatin1String(" profile")))
                continue;
            return part;
        }
    }
    return {};
}

}  // namespace ostrel
