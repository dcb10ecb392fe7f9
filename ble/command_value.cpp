// Building the signed command value.
#include "ble/command_value.h"

#include <QMessageAuthenticationCode>

namespace ble {

// The state byte goes out in clear and is also signed behind the challenge, so changing it alone
// breaks the tag.
QByteArray hmacSha256(const QByteArray& key, const QByteArray& data) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, key);
    mac.addData(data);
    return mac.result();
}

QByteArray commandValue(bool wantOn, const QByteArray& challenge, const QByteArray& token) {
    const char state = wantOn ? 1 : 0;
    QByteArray message = challenge;
    message.append(state);
    QByteArray command(1, state);
    // Half of the 32-byte tag: 1 + 16 = 17 bytes.
    command.append(hmacSha256(token, message).left(16));
    return command;
}

}  // namespace ble
