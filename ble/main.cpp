// ostrelble: switches the phone's hotspot on or off over Bluetooth Low Energy and prints one result word.
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <csignal>
#include <cstdio>

#include "ble/asker.h"
#include "ble/bluez_central.h"
#include "ble/command_line.h"
#include "ble/gatt_ids.h"
#include "ble/result.h"

namespace {

void printLine(const QByteArray& line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Standard error stays empty: the result line is the program's whole report.
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    // The token is read before the arguments are looked at, so a bad command line still takes its line.
    QByteArray token = ble::readTokenLine(STDIN_FILENO);
    QStringList args;
    for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    const std::optional<bool> wantOn = ble::wantedState(args);
    if (!wantOn || token.isEmpty()) {
        ble::wipe(token);
        printLine(ble::kUsageLine);
        return 2;
    }

    qInstallMessageHandler(dropMessage);
    QCoreApplication app(argc, argv);
    ble::QtTimers timers;
    ble::BluezCentral central(QDBusConnection::systemBus(), ble::kService);
    int status = 1;
    ble::Asker asker(central, timers, *wantOn, std::move(token), [&](const QString& word) {
        central.close();
        printLine(word.toUtf8());
        status = ble::exitStatus(word);
        QCoreApplication::exit(status);
    });
    asker.start();
    QCoreApplication::exec();
    // The loop ends only through a result; should it ever end otherwise, that is a failure, not a success.
    if (!asker.finished()) asker.abandon();
    return status;
}
