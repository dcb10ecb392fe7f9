// Converts decoded frames into packed BGRA rows with libswscale, giving the ffmpeg command line's pixels.
#include "decode/bgra_converter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "decode/picture_record.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace decode {

namespace {

// Rows converted at a time: the first band is on its way out while the next is converted.
constexpr int kBandRows = 128;
// How far past the slack the check looks for bytes that a conversion should not have touched.
constexpr size_t kGuardBytes = 4096;

// The matrix the ffmpeg command line picks for a frame, so that pictures match its decode exactly.
const int* coefficientsFor(AVColorSpace space) {
    if (space < 1 || space > 10 || space == 8) space = AVCOL_SPC_BT470BG;
    return sws_getCoefficients(space);
}

void fillWithNoise(AVFrame& frame) {
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (AVBufferRef* buffer : frame.buf) {
        if (!buffer) continue;
        for (size_t i = 0; i < buffer->size; ++i) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            buffer->data[i] = uint8_t(state >> 24);
        }
    }
}

void matchCommandLineColours(SwsContext* scaler, const AVFrame& frame) {
    int *inverse, *table;
    int srcFull, dstFull, brightness, contrast, saturation;
    if (sws_getColorspaceDetails(scaler, &inverse, &srcFull, &table, &dstFull, &brightness, &contrast,
                                 &saturation) < 0)
        return;
    const int* coefficients = coefficientsFor(frame.colorspace);
    if (frame.color_range != AVCOL_RANGE_UNSPECIFIED) srcFull = frame.color_range == AVCOL_RANGE_JPEG;
    sws_setColorspaceDetails(scaler, coefficients, srcFull, coefficients, dstFull, brightness, contrast,
                             saturation);
}

// A scaler for frames like `frame` but `height` rows high, with the colours the command line picks.
SwsContext* scalerFor(const AVFrame& frame, int height) {
    SwsContext* scaler = sws_getContext(frame.width, height, AVPixelFormat(frame.format), frame.width, height,
                                        AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (scaler) matchCommandLineColours(scaler, frame);
    return scaler;
}

// Converts a frame top to bottom in bands; `band` is told how many rows are final after each.
int scaleBands(SwsContext* scaler, const AVFrame& frame, uint8_t* out, int stride,
               const std::function<void(int)>& band) {
    const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(AVPixelFormat(frame.format));
    uint8_t* const planes[4] = {out, nullptr, nullptr, nullptr};
    const int strides[4] = {stride, 0, 0, 0};
    int done = 0;
    for (int top = 0; top < frame.height; top += kBandRows) {
        const uint8_t* source[4] = {};
        for (int plane = 0; plane < 4 && frame.data[plane]; ++plane) {
            const int shift = plane == 1 || plane == 2 ? layout->log2_chroma_h : 0;
            source[plane] = frame.data[plane] + ptrdiff_t(top >> shift) * frame.linesize[plane];
        }
        const int made = sws_scale(scaler, source, frame.linesize, top,
                                   std::min(kBandRows, frame.height - top), planes, strides);
        if (made <= 0) continue;
        done += made;
        band(done);
    }
    return done;
}

// Converts a frame of noise both ways: whether packed rows come out as padded ones do, with nothing written
// past the slack. Unconverted pixels keep the zero fill, and a converted one is never transparent. The
// frame has the width and the height's parity of `like`, and rows enough for every kind of band.
bool packedRowsMatch(const AVFrame& like) {
    const int height = like.height <= 2 * kBandRows + 1 ? like.height : 2 * kBandRows + 2 + (like.height & 1);
    SwsContext* scaler = scalerFor(like, height);
    AVFrame* noise = av_frame_alloc();
    AVFrame* padded = av_frame_alloc();
    bool same = false;
    if (scaler && noise && padded) {
        noise->format = like.format;
        padded->format = AV_PIX_FMT_BGRA;
        noise->width = padded->width = like.width;
        noise->height = padded->height = height;
        const size_t rowBytes = size_t(like.width) * 4, size = rowBytes * size_t(height);
        const size_t length = (size + kPictureSlack + kGuardBytes + 63) / 64 * 64;
        // On a 64-byte boundary, as a record's pixels are.
        auto* packed = static_cast<uint8_t*>(std::aligned_alloc(64, length));
        if (packed && av_frame_get_buffer(noise, 0) >= 0 && av_frame_get_buffer(padded, 0) >= 0) {
            fillWithNoise(*noise);
            std::memset(packed, 0, length);
            const auto none = [](int) {};
            same = scaleBands(scaler, *noise, padded->data[0], padded->linesize[0], none) == height &&
                   scaleBands(scaler, *noise, packed, int(rowBytes), none) == height;
            for (int r = 0; same && r < height; ++r)
                same = std::memcmp(packed + r * rowBytes, padded->data[0] + r * padded->linesize[0],
                                   rowBytes) == 0;
            same = same && std::all_of(packed + size + kPictureSlack, packed + length,
                                       [](uint8_t byte) { return byte == 0; });
        }
        std::free(packed);
    }
    av_frame_free(&padded);
    av_frame_free(&noise);
    sws_freeContext(scaler);
    return same;
}

}  // namespace

BgraConverter::BgraConverter() : staging_(av_frame_alloc()) {}

BgraConverter::~BgraConverter() {
    sws_freeContext(scaler_);
    av_frame_free(&staging_);
}

bool BgraConverter::prepare(const AVFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0 || frame.width > int(kMaxPictureSide) ||
        frame.height > int(kMaxPictureSide))
        return false;
    const ScalerKey key{frame.width, frame.height, frame.format, frame.colorspace, frame.color_range};
    if (scaler_ && key == key_) return true;
    sws_freeContext(scaler_);
    av_frame_unref(staging_);
    key_ = {};
    scaler_ = scalerFor(frame, frame.height);
    if (!scaler_) return false;
    straight_ = packedRowsMatch(frame);
    if (!straight_) {
        // Rows as the command line's own frames have them: padded to the alignment libavutil picks.
        staging_->format = AV_PIX_FMT_BGRA;
        staging_->width = frame.width;
        staging_->height = frame.height;
        if (av_frame_get_buffer(staging_, 0) < 0) {
            av_frame_unref(staging_);
            sws_freeContext(scaler_);
            scaler_ = nullptr;
            return false;
        }
    }
    key_ = key;
    return true;
}

void BgraConverter::convert(const AVFrame& frame, uint8_t* out, const std::function<void(uint32_t)>& ready) {
    const size_t rowBytes = size_t(frame.width) * 4;
    if (straight_) {
        scaleBands(scaler_, frame, out, int(rowBytes), [&](int done) { ready(uint32_t(done)); });
        return;
    }
    const uint8_t* staged = staging_->data[0];
    const size_t stride = size_t(staging_->linesize[0]);
    int packed = 0;
    scaleBands(scaler_, frame, staging_->data[0], staging_->linesize[0], [&](int done) {
        for (; packed < done; ++packed)
            std::memcpy(out + packed * rowBytes, staged + packed * stride, rowBytes);
        ready(uint32_t(done));
    });
}

}  // namespace decode
