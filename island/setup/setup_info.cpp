// Reading a "setup" message: strings, whole numbers, the two loose Booleans and the colour dots.
#include "island/setup/setup_info.h"

#include <QJsonArray>
#include <cmath>

namespace ostrel {

namespace {

// Truncated toward zero; a number that is not finite or outside the 64-bit range has no reading.
qint64 wholeNumber(const Message& message, const QString& key) {
    const double v = numberField(message, key);
    if (!std::isfinite(v) || v >= 9223372036854775808.0 || v < -9223372036854775808.0) return -1;
    return qint64(std::trunc(v));
}

// A JSON Boolean, or the numbers 1 and 0; anything else present reads as `otherwise`.
bool looseFlag(const Message& message, const QString& key, bool missing, bool otherwise) {
    const QJsonValue v = message.value(key);
    if (v.isUndefined()) return missing;
    if (v.isBool()) return v.toBool();
    if (v.isDouble() && v.toDouble() == 1) return true;
    if (v.isDouble() && v.toDouble() == 0) return false;
    return otherwise;
}

// Only a list whose every element is a list of strings; one stray element empties it.
QList<QStringList> dotList(const Message& message) {
    const QJsonValue v = message.value(QStringLiteral("dots"));
    if (!v.isArray()) return {};
    QList<QStringList> dots;
    for (const QJsonValue& dot : v.toArray()) {
        if (!dot.isArray()) return {};
        QStringList strings;
        for (const QJsonValue& s : dot.toArray()) {
            if (!s.isString()) return {};
            strings << s.toString();
        }
        dots << strings;
    }
    return dots;
}

}  // namespace

SetupInfo setupInfo(const Message& m) {
    SetupInfo info;
    info.step = textField(m, QStringLiteral("step"));
    info.mac = textField(m, QStringLiteral("mac"));
    info.phone = textField(m, QStringLiteral("phone"));
    info.code = textField(m, QStringLiteral("code"));
    info.url = textField(m, QStringLiteral("url"));
    info.qr = textField(m, QStringLiteral("qr"));
    info.error = textField(m, QStringLiteral("error"));
    info.perms = wholeNumber(m, QStringLiteral("perms"));
    info.battery = wholeNumber(m, QStringLiteral("battery"));
    info.useNotch = looseFlag(m, QStringLiteral("useNotch"), true, true);
    info.accent = textField(m, QStringLiteral("accent"));
    info.look = textField(m, QStringLiteral("look"));
    info.dots = dotList(m);
    info.noteApp = textField(m, QStringLiteral("noteApp"));
    info.noteTitle = textField(m, QStringLiteral("noteTitle"));
    info.noteText = textField(m, QStringLiteral("noteText"));
    info.noteReply = looseFlag(m, QStringLiteral("noteReply"), false, false);
    info.dnd = flagField(m, QStringLiteral("dnd"));
    return info;
}

}  // namespace ostrel
