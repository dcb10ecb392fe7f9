// Tests of the BGRA conversion: packed rows hold what libswscale gives for padded rows, at every width.
#include "decode/bgra_converter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "decode/picture_record.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace decode {
namespace {

struct Frame {
    explicit Frame(int width, int height, AVPixelFormat format = AV_PIX_FMT_YUV420P)
        : frame(av_frame_alloc()) {
        frame->format = format;
        frame->width = width;
        frame->height = height;
        EXPECT_GE(av_frame_get_buffer(frame, 0), 0);
    }
    ~Frame() { av_frame_free(&frame); }
    AVFrame* frame;
};

// What the ffmpeg command line gets for the same frame: one conversion into rows padded as libavutil pads
// them.
std::vector<uint8_t> paddedConversion(const AVFrame& source) {
    Frame out(source.width, source.height, AV_PIX_FMT_BGRA);
    SwsContext* scaler =
        sws_getContext(source.width, source.height, AVPixelFormat(source.format), source.width, source.height,
                       AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
    sws_scale(scaler, source.data, source.linesize, 0, source.height, out.frame->data, out.frame->linesize);
    sws_freeContext(scaler);
    std::vector<uint8_t> packed;
    for (int r = 0; r < source.height; ++r) {
        const uint8_t* row = out.frame->data[0] + r * out.frame->linesize[0];
        packed.insert(packed.end(), row, row + source.width * 4);
    }
    return packed;
}

TEST(BgraConverter, PackedRowsMatchPaddedOnesAtEveryWidth) {
    // Widths where libswscale's fast path needs room past a packed row, or leaves a row's tail unconverted
    // without it; odd heights take its general path; 300 rows come in several bands.
    const int widths[] = {2, 16, 18, 20, 62, 90, 1080, 1082};
    const int heights[] = {2, 13, 300};
    BgraConverter converter;
    for (int width : widths) {
        for (int height : heights) {
            SCOPED_TRACE(testing::Message() << width << "x" << height);
            Frame source(width, height);
            for (AVBufferRef* buffer : source.frame->buf)
                for (size_t i = 0; buffer && i < buffer->size; ++i) buffer->data[i] = uint8_t(i * 37 + i / 7);
            ASSERT_TRUE(converter.prepare(*source.frame));
            const size_t size = size_t(width) * 4 * height, guard = 1024;
            auto* out =
                static_cast<uint8_t*>(std::aligned_alloc(64, (size + kPictureSlack + guard + 63) / 64 * 64));
            std::memset(out, 0xEE, size + kPictureSlack + guard);
            std::vector<uint32_t> bands;
            converter.convert(*source.frame, out, [&](uint32_t rows) { bands.push_back(rows); });
            EXPECT_TRUE(std::vector<uint8_t>(out, out + size) == paddedConversion(*source.frame));
            ASSERT_FALSE(bands.empty());
            EXPECT_EQ(bands.back(), uint32_t(height));
            EXPECT_TRUE(std::is_sorted(bands.begin(), bands.end()));
            bool guardKept = true;
            for (size_t i = size + kPictureSlack; i < size + kPictureSlack + guard; ++i)
                guardKept &= out[i] == 0xEE;
            EXPECT_TRUE(guardKept) << "written past the slack";
            std::free(out);
        }
    }
}

TEST(BgraConverter, RefusesSidesOverTheCap) {
    BgraConverter converter;
    Frame wide(int(kMaxPictureSide) + 16, 2), tall(2, int(kMaxPictureSide) + 2);
    EXPECT_FALSE(converter.prepare(*wide.frame));
    EXPECT_FALSE(converter.prepare(*tall.frame));
}

}  // namespace
}  // namespace decode
