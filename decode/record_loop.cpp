// The decoder's main loop over the input records.
#include "decode/record_loop.h"

#include <cstdio>
#include <vector>

#include "decode/annexb.h"

namespace decode {

void runRecords(RecordReader& reader, Decoder& decoder, PictureSink& sink,
                const std::function<bool()>& sinkGone) {
    std::vector<ByteView> units;
    std::vector<uint8_t> sample;
    while (auto record = reader.next()) {
        if (record->type == kReset) {
            decoder.stop();
        } else if (record->type == kAccessUnit) {
            // Access units are dropped while the decoder is not running, as after a reset; this
            // path also passes over the sinkGone check below.
            if (!decoder.running()) continue;
            lengthPrefixed(record->payload, units, sample);
            if (!sample.empty()) decoder.decode(sample, sink);
            // Asked after each unit that met a running decoder, even when its sample came out
            // empty; other record types never ask, so a departed sink is noticed only here.
            if (sinkGone()) return;
        } else if (record->type == kParameterSets) {
            auto sets = pickParameterSets(record->payload, units);
            if (!sets) continue;
            if (int status = decoder.start(sets->sps, sets->pps); status != 0)
                std::fprintf(stderr, "bad parameter sets %d\n", status);
        }
    }
}

}  // namespace decode
