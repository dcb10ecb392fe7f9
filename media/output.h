// Standard output of the reader: whole lines only, from any thread.
#pragma once

#include <QByteArrayView>

// Writes the bytes, one newline, and nothing else in between, under the one output lock.
void writeLine(QByteArrayView line);
// Takes the output lock, so that no line is cut, and ends the process with status.
[[noreturn]] void finish(int status);
