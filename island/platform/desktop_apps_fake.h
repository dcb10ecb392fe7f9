// For tests: installed applications by id, with their icons and names, and the applications of processes.
#pragma once

#include <QHash>
#include <QStringList>

#include "island/platform/desktop_apps.h"

namespace ostrel {

class FakeDesktopApps : public DesktopApps {
public:
    QHash<QString, QImage> installed;  // icons by id
    QHash<QString, QString> names;
    QHash<qint64, ProcessApp> processes;
    QStringList asked;  // the ids whose icon was asked for, in order

    std::optional<QImage> icon(const QString& id) override {
        asked << id;
        if (!installed.contains(id)) return std::nullopt;
        return installed.value(id);
    }
    QString name(const QString& id) override { return names.value(id); }
    ProcessApp ofProcess(qint64 pid) override { return processes.value(pid); }
};

}  // namespace ostrel
