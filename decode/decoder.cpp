// Decodes H.264 access units into BGRA pictures with libavcodec and libswscale.
#include "decode/decoder.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

namespace decode {

namespace {

constexpr uint8_t kStartCode[4] = {0, 0, 0, 1};

}  // namespace

Decoder::Decoder() {
    packet_ = av_packet_alloc();
    decoded_ = av_frame_alloc();
}

Decoder::~Decoder() {
    stop();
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
        deliver(*decoded_, sink);
        av_frame_unref(decoded_);
    }
}

void Decoder::deliver(const AVFrame& frame, PictureSink& sink) {
    if (!converter_.prepare(frame)) return;
    uint8_t* out = sink.begin(uint32_t(frame.width), uint32_t(frame.height));
    if (!out) return;
    converter_.convert(frame, out, [&](uint32_t rows) { sink.rowsReady(rows); });
    sink.end();
}

}  // namespace decode
