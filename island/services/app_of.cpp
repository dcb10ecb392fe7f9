// The application behind a now-playing client, from desktop entries and the process.
#include "island/services/app_of.h"

#include <QStringList>
#include <optional>

#include "island/platform/desktop_apps.h"

namespace ostrel {

// Settles the id first and the name second, because the desktop entry is looked up by the cleaned
// id. The process is read lazily through processApp(), so a client with a plain id and a known
// name costs no process lookup.
AppIdentity appOf(DesktopApps& apps, const QString& bundle, const QString& parent, const QString& name,
                  qint64 pid) {
    std::optional<ProcessApp> process;  // read at most once
    auto processApp = [&]() -> const ProcessApp& {
        if (!process) process = apps.ofProcess(pid);
        return *process;
    };

    QString id = parent.isEmpty() ? bundle : parent;
    const bool auxiliary = id.isEmpty() || id.startsWith(QLatin1String("com.apple.WebKit")) ||
                           id.contains(QLatin1String(".helper"));
    if (auxiliary && pid > 0 && !processApp().id.isEmpty()) id = processApp().id;
    // Without a process the helper id stays and is cut here: "org.example.app.helper.GPU" becomes
    // "org.example.app", whose last part "app" is the final choice for a name.
    for (const char* suffix : {".helper", ".Helper", ".helper.GPU", ".helper.Renderer"})
        if (id.endsWith(QLatin1String(suffix))) id.chop(qsizetype(qstrlen(suffix)));

    QString shown = apps.name(id);
    if (shown.isEmpty()) shown = name;
    if (shown.isEmpty() && pid > 0) shown = processApp().name;
    if (shown.isEmpty()) {
        const QStringList parts = id.split(u'.', Qt::SkipEmptyParts);
        if (!parts.isEmpty()) shown = parts.last();
    }
    return {id, shown};
}

}  // namespace ostrel
