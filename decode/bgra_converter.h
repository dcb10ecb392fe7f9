// Converts decoded frames into packed BGRA rows with libswscale, giving the ffmpeg command line's pixels.
#pragma once

#include <cstdint>
#include <functional>

struct AVFrame;
struct SwsContext;

namespace decode {

class BgraConverter {
public:
    BgraConverter();
    ~BgraConverter();
    BgraConverter(const BgraConverter&) = delete;
    BgraConverter& operator=(const BgraConverter&) = delete;

    // Gets ready for frames like this one; false when it cannot be converted or a side is over the cap.
    bool prepare(const AVFrame& frame);
    // Converts a frame that `prepare` took into `out`: its rows packed, then kPictureSlack bytes that
    // may be written over. After each band `ready` is told how many rows, from the top, are final.
    void convert(const AVFrame& frame, uint8_t* out, const std::function<void(uint32_t)>& ready);

private:
    struct ScalerKey {
        int width, height, format, colorspace, range;
        bool operator==(const ScalerKey&) const = default;
    };

    SwsContext* scaler_ = nullptr;
    ScalerKey key_{};  // what the scaler was last set up for
    // libswscale's fast paths leave the last pixels of a row unconverted for some widths unless the row
    // stride has room to spare; those frames are converted into `staging_` and their rows copied.
    bool straight_ = false;
    AVFrame* staging_ = nullptr;
};

}  // namespace decode
