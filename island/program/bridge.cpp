// The bridge process, its pid file and the take-over signal on the session bus.
#include "island/program/bridge.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSaveFile>
#include <cmath>
#include <csignal>

#include "dbus/com_bexworth_pelloran_bridge.h"
#include "island/core/log.h"
#include "island/core/time_source.h"
#include "island/kit/transaction.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/platform/user_temp.h"

namespace ostrel {

namespace Bridge {

std::function<void(const Snapshot&, std::function<void()> then)> fold;

namespace {

const QString signalPath = QStringLiteral("/com/bexworth/pelloran/bridge");

// The file's text with white space trimmed at both ends; none when it cannot be read.
std::optional<QString> fileText() {
    QString path = pidFile();
    if (path.isEmpty()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.read(64)).trimmed();
}

// The id in the file, when it holds one: a signed 32-bit decimal number.
std::optional<qint64> filePid() {
    const QString text = fileText().value_or(QString());
    if (text.isEmpty()) return std::nullopt;
    qsizetype start = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i)
        if (!text[i].isDigit() || text[i].unicode() > '9') return std::nullopt;
    bool ok = false;
    int pid = text.toInt(&ok);
    if (!ok) return std::nullopt;
    return pid;
}

void showIntro(const QString& title) {
    Island& m = model();
    m.upgradeFrom = title;
    m.bridging = true;
    kit::withAnimation(kit::Animation::spring(0.55, 0.8), [&] { m.intro = QStringLiteral("Pelloran"); });
}

}  // namespace

QString pidFile() {
    const QString folder = userTempFolder();
    return folder.isEmpty() ? QString() : folder + "/pelloran-bridge.pid";
}

std::optional<Snapshot> snapshotOf(const QStringList& args) {
    if (args.size() < 6) return std::nullopt;
    double numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = args[2 + i].toDouble(&ok);
        if (!ok || !std::isfinite(numbers[i])) return std::nullopt;
    }
    QFileInfo info(args[1]);
    if (!info.isFile()) return std::nullopt;
    QImage image(args[1]);
    if (image.isNull()) return std::nullopt;
    return Snapshot{image, numbers[0], numbers[1], numbers[2], numbers[3]};
}

void run(const QStringList& args) {
    QString title = args.isEmpty() || args[0].isEmpty() ? QStringLiteral("Tormaly") : args[0];
    model().sound = false;

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        // From any sender on the session bus.
        static ComBexworthPelloranBridgeInterface listener(QString(), signalPath, bus);
        QObject::connect(&listener, &ComBexworthPelloranBridgeInterface::takeover, [] { finish(); });
    } else {
        logLine("bridge: no session bus, the take-over is not heard; ending after 90 s");
    }
    timeSource().after(90, [] { finish(); });

    std::optional<Snapshot> snapshot = snapshotOf(args);
    if (snapshot && fold) {
        fold(*snapshot, [title] { showIntro(title); });
        ready();
        return;
    }
    ready();
    showIntro(title);
}

void ready() {
    QString path = pidFile();
    if (path.isEmpty()) return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QByteArray::number(qint64(getpid())));
    file.commit();
}

bool active() {
    std::optional<qint64> pid = filePid();
    // A pid of 0 or below would probe a whole process group.
    if (!pid || *pid <= 0 || *pid == getpid()) return false;
    return kill(pid_t(*pid), 0) == 0;
}

void finish() {
    // Only our own id as we write it: "+123" or "0123" may name us too, but the file is not ours.
    if (fileText() == QString::number(qint64(getpid()))) QFile::remove(pidFile());
    endProcess(0);
}

void takeOver() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        logLine("bridge: no session bus, the take-over is not sent");
        return;
    }
    bus.send(QDBusMessage::createSignal(
        signalPath, QString::fromLatin1(ComBexworthPelloranBridgeInterface::staticInterfaceName()),
        QStringLiteral("takeover")));
}

}  // namespace Bridge

}  // namespace ostrel
