// The short id that names one artwork image in the reader's lines.
#pragma once

#include <QByteArrayView>
#include <QString>

// A hash of 64 sampled bytes and the length, in lower-case hex without leading zeros; "" for no bytes.
QString artId(QByteArrayView bytes);
