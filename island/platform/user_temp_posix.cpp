// The user's temporary folder from the environment, or made private with the POSIX calls.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "island/platform/user_temp.h"

namespace ostrel {

QString userTempFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime;
    const QString path = QDir::tempPath() + "/ostrel-" + QString::number(getuid());
    mkdir(QFile::encodeName(path).constData(), 0700);
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0) return {};
    return path;
}

}  // namespace ostrel
