// Bus values: players are other programs, so every field is checked for its type before use.
#include "dbus/values.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <cmath>

namespace dbus {

// Strips the D-Bus wrapping from a value and reads it as a map, number, text or flag. Unwrapping
// calls itself, so variants inside variants and maps inside maps come out plain. The scalar
// readers do not unwrap, so a value still inside a variant yields nothing or an empty string.
QVariant plainValue(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return plainValue(value.value<QDBusVariant>().variant());
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        // The signature is checked before the cast; an argument of another shape is returned still
        // packed.
        if (argument.currentType() == QDBusArgument::MapType && argument.currentSignature() == "a{sv}") {
            QVariantMap map = qdbus_cast<QVariantMap>(argument);
            for (auto& entry : map) entry = plainValue(entry);
            return map;
        }
    }
    return value;
}

QVariantMap plainMap(const QVariant& value) {
    const QVariant plain = plainValue(value);
    return plain.metaType() == QMetaType::fromType<QVariantMap>() ? plain.toMap() : QVariantMap();
}

std::optional<double> numberOf(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar: {
            const double number = value.toDouble();
            // NaN and infinity are valid D-Bus doubles, but count as no number here.
            if (std::isfinite(number)) return number;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

QString textOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) return value.toString();
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return {};
}

std::optional<bool> booleanOf(const QVariant& value) {
    // toBool() would also accept numbers and strings.
    if (value.typeId() != QMetaType::Bool) return std::nullopt;
    return value.toBool();
}

}  // namespace dbus
