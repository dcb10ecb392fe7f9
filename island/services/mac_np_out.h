// The computer's music reported to the host as "macNp" whenever something the host shows changed.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace ostrel {

class Island;

class MacNPOut {
public:
    explicit MacNPOut(const Island& model) : m_(model) {}

    // After every store of the Mac item or its artwork: sends the event when the title, the artist
    // as sent, the playing state, the app or the presence of artwork changed since the last one.
    void send();

    // JPEG bytes of the image drawn smoothly over black, scaled down (never up) to the longest side;
    // each side at least 1 px. None for an empty image or a failed encoding.
    static std::optional<QByteArray> smallJPEG(const QImage& image, double longest);

private:
    const Island& m_;
    QString last_;  // the signature of the last event sent
};

}  // namespace ostrel
