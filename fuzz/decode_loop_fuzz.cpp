// Fuzzes the decoder's main loop over the real libavcodec: any input records, and every picture that
// comes out must arrive whole, within its size, row after row. The seeds are a 64 x 48 stream of four
// pictures from the ffmpeg command line (testsrc, libx264 baseline) cut into records, once straight,
// once with a reset between, once after parameter sets that do not parse.
#include <cstdlib>

extern "C" {
#include <libavutil/log.h>
}

#include "decode/picture_record.h"
#include "decode/record_loop.h"
#include "fuzz/input_source.h"

namespace {

// Checks the order of the calls and reads the first and last byte of every row, so that the sanitizer
// sees rows that are not all there.
class CheckingSink : public decode::PictureSink {
public:
    bool begin(uint32_t width, uint32_t height) override {
        if (open_ || width == 0 || height == 0 || width > decode::kMaxPictureSide ||
            height > decode::kMaxPictureSide)
            std::abort();
        open_ = true;
        width_ = width;
        height_ = height;
        done_ = 0;
        return true;
    }
    void rows(const uint8_t* rows, size_t stride, uint32_t count) override {
        if (!open_ || count == 0 || stride < size_t(width_) * 4 || count > height_ - done_) std::abort();
        for (uint32_t r = 0; r < count; ++r) {
            const uint8_t* row = rows + r * stride;
            touched_ = touched_ + row[0] + row[size_t(width_) * 4 - 1];
        }
        done_ += count;
    }
    void end() override {
        if (!open_ || done_ != height_) std::abort();
        open_ = false;
    }
    bool open() const { return open_; }

private:
    bool open_ = false;
    uint32_t width_ = 0, height_ = 0, done_ = 0;
    volatile unsigned touched_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputSource source(data, size);
    decode::RecordReader reader(source);
    decode::Decoder decoder;
    CheckingSink sink;
    decode::runRecords(reader, decoder, sink, [] { return false; });
    if (sink.open()) std::abort();  // a picture begun and never ended
    return 0;
}
