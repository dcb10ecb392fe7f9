// The "send" event.
#include "island/search/send_files.h"

#include <QJsonArray>
#include <QJsonObject>

#include "island/core/wire.h"

namespace ostrel {

// Turns the URLs into plain local paths in one event; an empty list still sends one, with no
// paths.
bool sendFiles(const QList<QUrl>& files) {
    QJsonArray paths;
    for (const QUrl& file : files) paths.append(file.toLocalFile());
    return Wire::send(QJsonObject{{"e", "send"}, {"paths", paths}});
}

}  // namespace ostrel
