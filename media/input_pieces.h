// Standard input of the reader, cut into command lines.
#pragma once

#include <QByteArray>
#include <cstdio>
#include <functional>

// Hands every non-empty trimmed piece of in to take, in order, until the end of input. Lines are
// read with a 512-byte buffer, so a line longer than 511 bytes arrives as several pieces.
void readCommandLines(FILE* in, const std::function<void(QByteArray)>& take);
