// Command lines: a bounded buffer, so no input can make the reader hold more than one piece.
#include "media/input_pieces.h"

#include <cctype>
#include <cstring>

void readCommandLines(FILE* in, const std::function<void(QByteArray)>& take) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, in)) {
        const char* begin = buffer;
        const char* end = buffer + std::strlen(buffer);
        while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
        while (end > begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
        if (begin < end) take(QByteArray(begin, end - begin));
    }
}
