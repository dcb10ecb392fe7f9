// The result words of a run, how a state byte reads, and which exit status a word gives.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace ble {

namespace word {
inline const QString kRefused = QStringLiteral("refused");
inline const QString kNoBle = QStringLiteral("noble");
inline const QString kNotFound = QStringLiteral("notfound");
inline const QString kTimeout = QStringLiteral("fail timeout");
inline const QString kConnect = QStringLiteral("fail connect ");
inline const QString kNoService = QStringLiteral("fail no service");
inline const QString kNoCharacteristics = QStringLiteral("fail no characteristics");
inline const QString kRead = QStringLiteral("fail read ");
inline const QString kNoAnswer = QStringLiteral("fail no answer");
}  // namespace word

// The word of a final state value ("on", "tap", "off", "refused"); nothing while the phone has no answer yet.
std::optional<QString> stateWord(const QByteArray& value);

// 0 for the success words "on", "tap" and "off", 1 for every other word.
int exitStatus(const QString& word);

// Platform text made safe for the one result line: control characters become blanks, the ends are trimmed.
QString oneLine(const QString& text);

}  // namespace ble
