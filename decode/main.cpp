// ostreldecode: length-prefixed H.264 records on standard input, BGRA picture records on standard output.
#include <csignal>
#include <cstdio>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "decode/annexb.h"
#include "decode/decoder.h"
#include "decode/fd_io.h"
#include "decode/picture_writer.h"
#include "decode/record_reader.h"

int main() {
    using namespace decode;
    // A host that goes away must end the program quietly, not by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // Standard error carries only our own line.
    av_log_set_level(AV_LOG_QUIET);

    widenPipe(1);
    FdSource input(0);
    RecordReader reader(input);
    PictureWriter writer(1);
    Decoder decoder;
    std::vector<ByteView> units;
    std::vector<uint8_t> sample;

    while (auto record = reader.next()) {
        if (record->type == kReset) {
            decoder.stop();
        } else if (record->type == kAccessUnit) {
            if (!decoder.running()) continue;
            lengthPrefixed(record->payload, units, sample);
            if (!sample.empty()) decoder.decode(sample, writer);
            if (writer.closed()) return 0;
        } else if (record->type == kParameterSets) {
            auto sets = pickParameterSets(record->payload, units);
            if (!sets) continue;
            if (int status = decoder.start(sets->sps, sets->pps); status != 0)
                std::fprintf(stderr, "bad parameter sets %d\n", status);
        }
    }
    return 0;
}
