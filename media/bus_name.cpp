// Bus names: instance suffixes differ per run, so they would make one player look like many.
#include "media/bus_name.h"

#include <QRegularExpression>

bool isPlayerName(const QString& busName) {
    return busName.startsWith(QLatin1String(kPlayerNamePrefix)) &&
           busName.size() > qsizetype(sizeof kPlayerNamePrefix) - 1;
}

QString bundleOf(const QString& busName) {
    static const QRegularExpression instance(QStringLiteral("\\.instance_?[0-9][0-9_]*$"));
    QString bundle = busName.mid(qsizetype(sizeof kPlayerNamePrefix) - 1);
    bundle.remove(instance);
    return bundle;
}
