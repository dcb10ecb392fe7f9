// The decoder's main loop: input records in, pictures out, until input ends or the output is closed.
#pragma once

#include "decode/decoder.h"
#include "decode/record_reader.h"

namespace decode {

// Parameter sets start a decoder, access units feed it, a reset drops it; parameter sets it rejects
// are reported on standard error.
void runDecoder(ByteSource& input, PictureSink& output);

}  // namespace decode
