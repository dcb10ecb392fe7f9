// The command table of the computer's media service.
#include "island/services/media_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ostrel {

// Translates the island's transport words into the reader's line, the players' method name, or a
// seek line. Words are limited to ASCII letters, so a space or line break cannot turn one word
// into a longer command.
std::optional<QByteArray> readerWord(const QString& op) {
    if (op.isEmpty() || op.size() > 32) return std::nullopt;
    for (QChar c : op)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return std::nullopt;
    if (op == QLatin1String("previous")) return QByteArray("prev");
    return op.toLatin1();
}

QString playerMethod(const QString& op) {
    if (op == QLatin1String("toggle")) return QStringLiteral("PlayPause");
    if (op == QLatin1String("next")) return QStringLiteral("Next");
    if (op == QLatin1String("play")) return QStringLiteral("Play");
    if (op == QLatin1String("pause")) return QStringLiteral("Pause");
    if (op == QLatin1String("prev") || op == QLatin1String("previous")) return QStringLiteral("Previous");
    return {};
}

QByteArray seekLine(double seconds) {
    char text[32];
    // NaN and infinity count as 0, as negative positions do, and to_chars ignores the locale, so
    // the point is never a comma.
    const auto written =
        std::to_chars(text, text + sizeof text, std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0);
    QByteArray number(text, written.ptr - text);
    // 12 is written as "12" and gets ".0" added, while 75.5 already has its point.
    if (!number.contains('.') && !number.contains('e')) number += ".0";
    return "seek " + number;
}

}  // namespace ostrel
