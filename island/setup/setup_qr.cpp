// The QR code through libqrencode, drawn module by module, and the chips.
#include "island/setup/setup_qr.h"

#include <qrencode.h>

#include <memory>

#include "island/core/theme.h"
#include "island/model/start_values.h"

namespace ostrel {

using namespace kit;

// Encodes a text with libqrencode into an image of one pixel per module, which the SetupQR view
// then stretches over a white rounded square. Each failure on the way gives a null image, and the
// view answers that with the bare square at the same size, so the layout around it does not shift.
// The chips are independent of this: they cut a list of names into rows and light each one by its
// flag.
QImage SetupQR::code(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // An input built by hand: the library's one-call encoders refuse the empty text.
    std::unique_ptr<QRinput, decltype(&QRinput_free)> input(QRinput_new2(0, QR_ECLEVEL_M), QRinput_free);
    if (!input) return {};
    // The length counts UTF-8 bytes, not characters. Empty text skips the append and leaves the
    // input without data.
    if (!bytes.isEmpty() && QRinput_append(input.get(), QR_MODE_8, int(bytes.size()),
                                           reinterpret_cast<const unsigned char*>(bytes.constData())) != 0)
        return {};
    std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(QRcode_encodeInput(input.get()), QRcode_free);
    if (!qr) return {};
    const int w = qr->width;
    QImage image(w, w, QImage::Format_Grayscale8);
    for (int y = 0; y < w; ++y) {
        // Each row is fetched by scanLine because QImage pads rows to 4 bytes: 21 modules take 24.
        // The library's data has no padding, and the low bit of each byte means black.
        uchar* row = image.scanLine(y);
        for (int x = 0; x < w; ++x) row[x] = (qr->data[y * w + x] & 1) ? 0 : 255;
    }
    return image;
}

SetupQR::operator View() const {
    const QImage image = code(text);
    const View square = Fill(Shape::roundedRectangle(16, CornerStyle::continuous), Color::white());
    // No code is drawn, but the frame is the same as with one.
    if (image.isNull()) return square.frame(size, size);
    // Sharp modules: the picture is stretched without smoothing.
    return Image(image, ImageFit::stretch, false).padding(10).frame(size, size).background(square);
}

SetupChips::operator View() const {
    std::vector<View> rows;
    for (qsizetype start = 0; start < names.size(); start += 3) {
        std::vector<View> chips;
        for (qsizetype i = start; i < std::min(start + 3, names.size()); ++i) {
            // The bound is tested before on[i] is read, so the flag list may be shorter than the
            // names; surplus flags are ignored.
            const bool lit = i < on.size() && on[i];
            chips.push_back(Text(names[i])
                                .font(Font::system(12, lit ? Font::bold : Font::medium))
                                .foreground(lit ? Color::from(onAccent) : Color::white(1, 0.65))
                                .padding(horizontal, 11)
                                .padding(vertical, 6)
                                .background(Fill(Shape::capsule(CornerStyle::continuous),
                                                 lit ? Color::from(accent) : Color::white(1, 0.09)))
                                .animation(defaultSpring, lit)
                                .tag(QStringLiteral("setup.chip:%1").arg(i))
                                .id(i));
        }
        rows.push_back(HStack(std::move(chips), 7).id(start));
    }
    return VStack(std::move(rows), 7, HAlign::leading);
}

}  // namespace ostrel
