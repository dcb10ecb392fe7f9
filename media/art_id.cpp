// Artwork ids: sampling keeps the cost flat however large the image is.
#include "media/art_id.h"

#include <cstdint>

QString artId(QByteArrayView bytes) {
    const auto n = uint64_t(bytes.size());
    if (n == 0) return {};
    uint64_t h = n;
    uint64_t k = 0;
    for (int i = 0; i < 64; ++i) {
        h = (h * 0x100000001b3ULL) ^ uint8_t(bytes[qsizetype(k % n)]);
        k += 0x9e3779b1ULL;
    }
    return QString::number(qulonglong(h), 16);
}
