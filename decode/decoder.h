// Decodes H.264 access units into BGRA pictures with libavcodec and libswscale.
#pragma once

#include <cstddef>
#include <cstdint>

#include "decode/bgra_converter.h"
#include "decode/bytes.h"

struct AVCodecContext;
struct AVPacket;
struct AVBufferRef;
struct AVFrame;

namespace decode {

// Lends the decoder the memory each picture is converted into, and learns band by band, top to
// bottom, which rows are final, so that the first rows can leave while the rest is converted.
class PictureSink {
public:
    virtual ~PictureSink() = default;
    // Memory for the picture's rows, packed, followed by kPictureSlack bytes that may be written over;
    // null skips the picture, and nothing more follows for it.
    virtual uint8_t* begin(uint32_t width, uint32_t height) = 0;
    // The first `rows` rows hold their final pixels.
    virtual void rowsReady(uint32_t rows) = 0;
    // The picture is done; rows that never became ready are the sink's to fill.
    virtual void end() = 0;
    // True once nothing more can be delivered.
    virtual bool closed() const = 0;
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
    void deliver(const AVFrame& decoded, PictureSink& sink);

    AVCodecContext* context_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVBufferRef* packetData_ = nullptr;
    AVFrame* decoded_ = nullptr;
    // Outlives the decoder contexts, so that a new stream of the same size sets nothing up again.
    BgraConverter converter_;
};

}  // namespace decode
