// For tests: window titles by process, or by class without one, and the questions asked.
#pragma once

#include <QHash>

#include "island/platform/window_titles.h"

namespace ostrel {

class FakeWindowTitles : public WindowTitles {
public:
    QHash<qint64, QStringList> byPid;
    QHash<QString, QStringList> byClass;
    QStringList asked;  // "<pid> <class>"

    QStringList of(qint64 pid, const QString& appClass, double) override {
        asked << QStringLiteral("%1 %2").arg(pid).arg(appClass);
        return pid > 0 ? byPid.value(pid) : byClass.value(appClass);
    }
};

}  // namespace ostrel
