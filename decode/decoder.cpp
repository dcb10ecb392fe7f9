// Decodes H.264 access units into BGRA pictures with libavcodec and libswscale.
#include "decode/decoder.h"

#include <algorithm>
#include <cstring>

#include "decode/picture_record.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace decode {

namespace {

constexpr uint8_t kStartCode[4] = {0, 0, 0, 1};
// Rows converted at a time: the first band is on its way out while the next is converted.
constexpr int kBandRows = 128;

// The matrix the ffmpeg command line picks for a frame, so that pictures match its decode exactly.
const int* coefficientsFor(AVColorSpace space) {
    if (space < 1 || space > 10 || space == 8) space = AVCOL_SPC_BT470BG;
    return sws_getCoefficients(space);
}

}  // namespace

Decoder::Decoder() {
    packet_ = av_packet_alloc();
    decoded_ = av_frame_alloc();
    converted_ = av_frame_alloc();
}

Decoder::~Decoder() {
    stop();
    sws_freeContext(scaler_);
    av_frame_free(&converted_);
    av_frame_free(&decoded_);
    av_packet_free(&packet_);
    av_buffer_unref(&packetData_);
}

void Decoder::stop() {
    avcodec_free_context(&context_);
}

int Decoder::start(ByteView sps, ByteView pps) {
    stop();
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec || !(context_ = avcodec_alloc_context3(codec))) return 0;
    // One thread: frame threading holds pictures back, and every picture must leave with its unit.
    context_->thread_count = 1;
    context_->flags |= AV_CODEC_FLAG_LOW_DELAY;
    // Chunks let a packet of parameter sets alone be checked without a picture to go with it.
    context_->flags2 |= AV_CODEC_FLAG2_CHUNKS;
    // Errors fail the packet instead of being concealed: bad parameter sets must be reported.
    context_->err_recognition = AV_EF_EXPLODE;
    if (avcodec_open2(context_, codec, nullptr) < 0) {
        stop();
        return 0;
    }
    uint8_t* out = packetSpace(sps.size() + pps.size() + 8);
    if (!out) {
        stop();
        return 0;
    }
    std::memcpy(out, kStartCode, 4);
    std::memcpy(out + 4, sps.data(), sps.size());
    std::memcpy(out + 4 + sps.size(), kStartCode, 4);
    std::memcpy(out + 8 + sps.size(), pps.data(), pps.size());
    int status = sendPacket(sps.size() + pps.size() + 8);
    if (status < 0) {
        stop();
        return status;
    }
    // From here each packet is one whole access unit: in chunk mode a damaged unit would leave the decoder
    // waiting for the rest of its picture, and every later unit would be lost with it.
    context_->flags2 &= ~AV_CODEC_FLAG2_CHUNKS;
    return 0;
}

uint8_t* Decoder::packetSpace(size_t size) {
    const size_t needed = size + AV_INPUT_BUFFER_PADDING_SIZE;
    // The packet memory is reused once the decoder has let go of it.
    if (!packetData_ || !av_buffer_is_writable(packetData_) || size_t(packetData_->size) < needed) {
        av_buffer_unref(&packetData_);
        packetData_ = av_buffer_alloc(needed * 2);
        if (!packetData_) return nullptr;
    }
    std::memset(packetData_->data + size, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    return packetData_->data;
}

int Decoder::sendPacket(size_t size) {
    packet_->buf = av_buffer_ref(packetData_);
    if (!packet_->buf) return AVERROR(ENOMEM);
    packet_->data = packetData_->data;
    packet_->size = int(size);
    int status = avcodec_send_packet(context_, packet_);
    av_packet_unref(packet_);
    return status;
}

void Decoder::decode(ByteView lengthPrefixed, PictureSink& sink) {
    if (!context_) return;
    const size_t size = lengthPrefixed.size();
    uint8_t* out = packetSpace(size);
    if (!out) return;
    std::memcpy(out, lengthPrefixed.data(), size);
    // A start code is as long as a length prefix, so the units are turned into Annex-B in place.
    for (size_t at = 0; at + 4 <= size;) {
        const size_t unit = readBe32(out + at);
        std::memcpy(out + at, kStartCode, 4);
        at += 4 + unit;
    }
    sendPacket(size);
    while (avcodec_receive_frame(context_, decoded_) >= 0) {
        convert(*decoded_, sink);
        av_frame_unref(decoded_);
    }
}

void Decoder::convert(const AVFrame& frame, PictureSink& sink) {
    if (!prepare(frame) || !sink.begin(uint32_t(frame.width), uint32_t(frame.height))) return;
    const AVPixFmtDescriptor* layout = av_pix_fmt_desc_get(AVPixelFormat(frame.format));
    uint8_t* const out = converted_->data[0];
    const int outStride = converted_->linesize[0];
    int done = 0;
    for (int top = 0; top < frame.height; top += kBandRows) {
        const uint8_t* band[4] = {};
        for (int plane = 0; plane < 4 && frame.data[plane]; ++plane) {
            const int shift = plane == 1 || plane == 2 ? layout->log2_chroma_h : 0;
            band[plane] = frame.data[plane] + ptrdiff_t(top >> shift) * frame.linesize[plane];
        }
        const int made =
            sws_scale(scaler_, band, frame.linesize, top, std::min(kBandRows, frame.height - top),
                      converted_->data, converted_->linesize);
        if (made <= 0) continue;
        sink.rows(out + ptrdiff_t(done) * outStride, size_t(outStride), uint32_t(made));
        done += made;
    }
    sink.end();
}

bool Decoder::prepare(const AVFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0 || frame.width > int(kMaxPictureSide) ||
        frame.height > int(kMaxPictureSide))
        return false;
    const ScalerKey key{frame.width, frame.height, frame.format, frame.colorspace, frame.color_range};
    if (!scaler_ || !(key == scalerKey_)) {
        sws_freeContext(scaler_);
        scaler_ = sws_getContext(frame.width, frame.height, AVPixelFormat(frame.format), frame.width,
                                 frame.height, AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!scaler_) return false;
        matchCommandLineColours(frame);
        scalerKey_ = key;
    }
    if (converted_->width != frame.width || converted_->height != frame.height) {
        av_frame_unref(converted_);
        converted_->format = AV_PIX_FMT_BGRA;
        converted_->width = frame.width;
        converted_->height = frame.height;
        if (av_frame_get_buffer(converted_, 0) < 0) {
            av_frame_unref(converted_);
            return false;
        }
    }
    return true;
}

void Decoder::matchCommandLineColours(const AVFrame& frame) {
    int *inverse, *table;
    int srcFull, dstFull, brightness, contrast, saturation;
    if (sws_getColorspaceDetails(scaler_, &inverse, &srcFull, &table, &dstFull, &brightness, &contrast,
                                 &saturation) < 0)
        return;
    const int* coefficients = coefficientsFor(frame.colorspace);
    if (frame.color_range != AVCOL_RANGE_UNSPECIFIED) srcFull = frame.color_range == AVCOL_RANGE_JPEG;
    sws_setColorspaceDetails(scaler_, coefficients, srcFull, coefficients, dstFull, brightness, contrast,
                             saturation);
}

}  // namespace decode
