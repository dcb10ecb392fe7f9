// ostreldecode: length-prefixed H.264 records on standard input, BGRA picture records on standard output.
#include <csignal>

extern "C" {
#include <libavutil/log.h>
}

#include "decode/fd_io.h"
#include "decode/picture_writer.h"
#include "decode/record_output.h"
#include "decode/stream_loop.h"

int main() {
    using namespace decode;
    // A host that goes away must end the program quietly, not by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // Standard error carries only our own line.
    av_log_set_level(AV_LOG_QUIET);

    widenPipe(1);
    FdSource input(0);
    PictureWriter writer(outputFor(1));
    runDecoder(input, writer);
    return 0;
}
