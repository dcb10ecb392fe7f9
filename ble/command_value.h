// The 17-byte command the phone checks: the wanted state and the head of an HMAC-SHA256 tag over the
// challenge.
#pragma once

#include <QByteArray>

namespace ble {

// HMAC-SHA256 of data keyed by key exactly as given (HMAC's own key handling only).
QByteArray hmacSha256(const QByteArray& key, const QByteArray& data);

// State byte (1 on, 0 off), then the first 16 bytes of HMAC-SHA256(token, challenge + state byte).
QByteArray commandValue(bool wantOn, const QByteArray& challenge, const QByteArray& token);

}  // namespace ble
