// Rendering one setup card: the input file, the island's frame around the card, and the PNG file.
#include "island/demo/render_setup.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cstdio>
#include <stdexcept>

#include "island/blocks/island_shape.h"
#include "island/demo/png_file.h"
#include "island/kit/stage.h"
#include "island/kit/transaction.h"
#include "island/model/island.h"
#include "island/setup/setup_info.h"
#include "island/setup/setup_view.h"

namespace ostrel {

using namespace kit;

namespace {

// The cast comes before the shift, so the product 16 × 1048576 = 16777216 is worked out in 64
// bits, the type that QFile::read takes.
constexpr qint64 maxInput = qint64(16) << 20;

// Returning the status it was given lets each caller report and leave in one return statement. The
// converted bytes are a temporary that lives until fprintf has returned.
int failure(int status, const QString& line) {
    std::fprintf(stderr, "ostrelisland: %s\n", line.toLocal8Bit().constData());
    return status;
}

// The card under the black island with its notch shoulders, on a dark teal that shows around it.
View framed(Island& m) {
    // The order of the modifiers matters: padding added before the black fill becomes part of the
    // island, while the last 24 points come after the clip and so show the teal. The 8 points on
    // each side have to agree with the 16 that renderSetup adds to the card's width.
    return View(SetupView{m})
        .padding(topEdge, 42)
        .padding(bottomEdge, 18)
        .padding(horizontal, 8)
        .background(Fill(NotchShape(30, std::nullopt), Color::black()))
        .clipShape(NotchShape(30, std::nullopt))
        .foreground(Color::white())
        .padding(bottomEdge, 24)
        .background(Color::rgb(0.18, 0.44, 0.37));
}

}  // namespace

int renderSetup(Island& m, const QString& json, const QString& png) {
    QFile in(json);
    if (!in.open(QIODevice::ReadOnly)) return failure(2, json + QStringLiteral(": ") + in.errorString());
    // Asking for one byte more than the limit tells a file of exactly 16 MiB, which passes, from a
    // larger one, without loading all of the latter.
    const QByteArray bytes = in.read(maxInput + 1);
    if (bytes.size() > maxInput) return failure(2, json + QStringLiteral(": larger than 16 MiB"));
    // A read that fails part way still hands back bytes, so the error is checked before they are
    // parsed.
    if (in.error() != QFileDevice::NoError) return failure(2, json + QStringLiteral(": ") + in.errorString());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return failure(2, json + QStringLiteral(" is not JSON: ") + error.errorString());
    // An array is valid JSON too and gets past the parser.
    if (!doc.isObject()) return failure(2, json + QStringLiteral(" holds no JSON object"));

    // The card has to be in the model first, because both the width and the framed view below are
    // taken from m.
    withoutAnimation([&] { m.setup = setupInfo(doc.object()); });
    const double width = SetupView::width(m.setup, m.setupAsked && !m.setupTrusted) + 16;
    QImage image;
    try {
        image = render(framed(m), width, 2);
    } catch (const std::invalid_argument& e) {
        return failure(1, QStringLiteral("no picture of the card: ") + QString::fromUtf8(e.what()));
    }
    QString why;
    if (!writePng(image, png, &why)) return failure(1, png + QStringLiteral(": ") + why);
    return 0;
}

}  // namespace ostrel
