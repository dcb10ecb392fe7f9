// The decoder's main loop: every input record acted on in order, until the input ends.
#pragma once

#include <functional>

#include "decode/decoder.h"
#include "decode/record_reader.h"

namespace decode {

// Resets stop the decoder, parameter sets start it, access units go through it to `sink`; bad
// parameter sets are reported on standard error. Returns at the end of input, or as soon as
// `sinkGone` says that nobody takes the pictures any more.
void runRecords(RecordReader& reader, Decoder& decoder, PictureSink& sink,
                const std::function<bool()>& sinkGone);

}  // namespace decode
