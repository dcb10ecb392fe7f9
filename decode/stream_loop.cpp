// The decoder's main loop: input records in, pictures out, until input ends or the output is closed.
#include "decode/stream_loop.h"

#include <cstdio>
#include <vector>

#include "decode/annexb.h"

namespace decode {

void runDecoder(ByteSource& input, PictureSink& output) {
    // With no cap passed, the reader holds payloads to its default of 64 MiB; longer access units
    // and parameter sets never reach this loop.
    RecordReader reader(input);
    Decoder decoder;
    std::vector<ByteView> units;
    std::vector<uint8_t> sample;
    while (auto record = reader.next()) {
        if (record->type == kReset) {
            decoder.stop();
        } else if (record->type == kAccessUnit) {
            if (!decoder.running()) continue;
            lengthPrefixed(record->payload, units, sample);
            if (!sample.empty()) decoder.decode(sample, output);
            if (output.closed()) return;
        } else if (record->type == kParameterSets) {
            auto sets = pickParameterSets(record->payload, units);
            // A payload that yields no sets leaves the decoder as it was; sets that start rejects
            // are printed with their status, and the loop reads on.
            if (!sets) continue;
            if (int status = decoder.start(sets->sps, sets->pps); status != 0)
                std::fprintf(stderr, "bad parameter sets %d\n", status);
        }
    }
}

}  // namespace decode
