// Fuzzes the decoder's main loop over the real libavcodec: any input records, and every picture that
// comes out must stay within the memory it was given, its rows ready in order. The seeds are a 64 x 48 stream
// of four pictures from the ffmpeg command line (testsrc, libx264 baseline) cut into records, once straight,
// once with a reset between, once after parameter sets that do not parse.
#include <cstdlib>
#include <memory>

extern "C" {
#include <libavutil/log.h>
}

#include "decode/picture_record.h"
#include "decode/stream_loop.h"
#include "fuzz/input_source.h"

namespace {

// Hands the decoder memory of exactly the picture plus its slack, on a 64-byte boundary as a record's
// pixels are, so that the sanitizer sees every write past it; checks the order of the calls and that
// ready rows only grow within the picture.
class CheckingSink : public decode::PictureSink {
public:
    uint8_t* begin(uint32_t width, uint32_t height) override {
        if (picture_ || width == 0 || height == 0 || width > decode::kMaxPictureSide ||
            height > decode::kMaxPictureSide)
            std::abort();
        void* memory = nullptr;
        if (posix_memalign(&memory, 64, size_t(width) * height * 4 + decode::kPictureSlack) != 0)
            std::abort();
        picture_.reset(static_cast<uint8_t*>(memory));
        height_ = height;
        ready_ = 0;
        return picture_.get();
    }
    void rowsReady(uint32_t rows) override {
        if (!picture_ || rows < ready_ || rows > height_) std::abort();
        ready_ = rows;
    }
    void end() override {
        if (!picture_) std::abort();
        picture_.reset();
    }
    bool closed() const override { return false; }
    bool open() const { return picture_ != nullptr; }

private:
    std::unique_ptr<uint8_t, decltype(&std::free)> picture_{nullptr, &std::free};
    uint32_t height_ = 0, ready_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InputSource source(data, size);
    CheckingSink sink;
    decode::runDecoder(source, sink);
    if (sink.open()) std::abort();  // a picture begun and never ended
    return 0;
}
