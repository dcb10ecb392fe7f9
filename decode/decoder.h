// Decodes H.264 access units into BGRA pictures with libavcodec and libswscale.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decode/bytes.h"

struct AVCodecContext;
struct AVPacket;
struct AVBufferRef;
struct AVFrame;
struct SwsContext;

namespace decode {

// Receives each picture as bands of rows, top to bottom, so that its first rows can leave while the
// rest is still being converted. Rows are valid only during the call.
class PictureSink {
public:
    virtual ~PictureSink() = default;
    // False skips the picture: no rows and no end follow.
    virtual bool begin(uint32_t width, uint32_t height) = 0;
    virtual void rows(const uint8_t* rows, size_t stride, uint32_t count) = 0;
    virtual void end() = 0;
};

class Decoder {
public:
    Decoder();
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Drops the running decoder first, then starts a new one from these parameter sets.
    // Returns 0, or the negative error code when the decoder rejects the parameter sets.
    int start(ByteView sps, ByteView pps);
    void stop();
    bool running() const { return context_ != nullptr; }

    // Decodes one access unit given as length-prefixed units; each picture it completes reaches
    // `sink`, whole, before this returns. Errors lose the access unit and nothing else.
    void decode(ByteView lengthPrefixed, PictureSink& sink);

private:
    uint8_t* packetSpace(size_t size);
    int sendPacket(size_t size);
    void convert(const AVFrame& decoded, PictureSink& sink);
    bool prepare(const AVFrame& decoded);
    void matchCommandLineColours(const AVFrame& frame);

    struct ScalerKey {
        int width, height, format, colorspace, range;
        bool operator==(const ScalerKey&) const = default;
    };

    AVCodecContext* context_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVBufferRef* packetData_ = nullptr;
    AVFrame* decoded_ = nullptr;
    AVFrame* converted_ = nullptr;
    SwsContext* scaler_ = nullptr;
    ScalerKey scalerKey_{};  // what the scaler was last set up for
};

}  // namespace decode
