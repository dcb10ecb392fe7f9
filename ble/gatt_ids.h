// The phone's hotspot GATT service and its three characteristics, as BlueZ spells UUIDs (lower case).
#pragma once

#include <QString>

namespace ble {

inline const QString kService = QStringLiteral("7c1e0001-5b3a-4c6e-9d2a-70656c6c6f72");
inline const QString kNonce = QStringLiteral("7c1e0002-5b3a-4c6e-9d2a-70656c6c6f72");
inline const QString kCmd = QStringLiteral("7c1e0003-5b3a-4c6e-9d2a-70656c6c6f72");
inline const QString kState = QStringLiteral("7c1e0004-5b3a-4c6e-9d2a-70656c6c6f72");

}  // namespace ble
