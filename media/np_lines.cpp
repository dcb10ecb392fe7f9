// np lines: non-finite numbers are dropped one by one, so one bad value cannot lose the whole state.
#include "media/np_lines.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "media/art_id.h"

namespace {

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

void copyInfo(const QVariantMap& info, QJsonObject& line) {
    for (auto it = info.begin(); it != info.end(); ++it) {
        const QVariant& value = it.value();
        if (value.typeId() == QMetaType::QString) {
            line.insert(it.key(), value.toString());
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong ||
                   value.typeId() == QMetaType::Int) {
            const double number = value.toDouble();
            if (std::isfinite(number)) line.insert(it.key(), number);
        }
    }
}

}  // namespace

std::vector<QByteArray> NpLines::build(const NowPlayingItem& item) {
    std::vector<QByteArray> lines;
    QJsonObject np{{"e", "np"}};
    QString id;
    if (!item.info.isEmpty()) {
        copyInfo(item.info, np);
        np.insert("playing", item.playing);
        if (item.pid > 0) np.insert("pid", item.pid);
        if (!item.bundle.isEmpty()) np.insert("bundle", item.bundle);
        if (!item.parent.isEmpty()) np.insert("parent", item.parent);
        if (!item.name.isEmpty()) np.insert("name", item.name);
        id = artId(item.art);
        if (!id.isEmpty()) np.insert("artId", id);
    }

    if (!id.isEmpty() && id != lastArt_) {
        lastArt_ = id;
        lines.push_back(compact(QJsonObject{{"e", "art"},
                                            {"id", id},
                                            {"mime", item.artMime},
                                            {"b64", QString::fromLatin1(item.art.toBase64())}}));
    }

    const bool hasElapsed = np.contains("ElapsedTime");
    const double elapsed = np.value("ElapsedTime").toDouble(0);
    const double ts = np.value("Timestamp").toDouble(0);
    QJsonObject compared = np;
    compared.remove("ElapsedTime");
    compared.remove("Timestamp");
    QByteArray comparedLine = compact(compared);

    const double p = item.playing ? 1 : 0;
    const bool drifted = hasElapsed && std::abs((elapsed - lastElapsed_) - (ts - lastTs_) * p) > 1.5;
    if (!lastLine_ || *lastLine_ != comparedLine || drifted) {
        lastLine_ = std::move(comparedLine);
        lines.push_back(compact(np));
    }
    lastElapsed_ = elapsed;
    lastTs_ = ts;
    return lines;
}
