// What one run is asked to do: the wanted state from the arguments and the token from the first input line.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace ble {

inline constexpr const char* kUsageLine = "fail usage: ostrelble on|off, the token on stdin";

// The longest token line accepted; a longer one counts as no token.
inline constexpr qsizetype kMaxTokenLine = qsizetype(1) << 20;

// Reads the first line of fd byte by byte, so nothing after it is consumed, and drops its LF or CR LF.
// Empty when the input ends before any byte, or when the line is longer than kMaxTokenLine: the rest
// of such a line is still read, so that the host can finish writing it, and dropped.
QByteArray readTokenLine(int fd);

// true for "on", false for "off", nothing for anything else (only the first argument counts).
std::optional<bool> wantedState(const QStringList& argsAfterProgram);

// Overwrites the bytes before letting them go, so the token does not linger in freed memory.
void wipe(QByteArray& secret);

}  // namespace ble
