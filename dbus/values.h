// Values read off the bus, in plain Qt types whatever the sender packed them as.
#pragma once

#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace dbus {

// Unwraps variants and turns string-keyed dictionaries into QVariantMap, all the way down.
QVariant plainValue(const QVariant& value);
QVariantMap plainMap(const QVariant& value);
// A value of a numeric type as a finite number; nothing for other types, NaN and infinities.
std::optional<double> numberOf(const QVariant& value);
// A text value; "" for other types.
QString textOf(const QVariant& value);
// A Boolean value; nothing for other types.
std::optional<bool> booleanOf(const QVariant& value);

}  // namespace dbus
