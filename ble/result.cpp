// Reading state bytes and mapping result words to exit statuses.
#include "ble/result.h"

namespace ble {

// Turns a state byte into a result word, a word into an exit status and foreign text into a single
// line; the three functions share no state.
std::optional<QString> stateWord(const QByteArray& value) {
    // at(0) needs at least one byte.
    if (value.isEmpty()) return std::nullopt;
    switch (value.at(0)) {
        case 1:
            return QStringLiteral("on");
        case 2:
            return QStringLiteral("tap");
        case 3:
            return QStringLiteral("off");
        case 9:
            return word::kRefused;
        default:
            return std::nullopt;
    }
}

int exitStatus(const QString& w) {
    return (w == QLatin1String("on") || w == QLatin1String("tap") || w == QLatin1String("off")) ? 0 : 1;
}

QString oneLine(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const auto cat = c.category();
        // U+2028 and U+2029 are not control characters, so they need their own tests.
        if (cat == QChar::Other_Control || cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return out.trimmed();
}

}  // namespace ble
