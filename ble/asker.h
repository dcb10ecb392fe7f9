// One hotspot switch: find the phone, read its challenge, write the signed command, poll the state, end with
// one result word. It moves forward only and ends exactly once.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

#include "ble/central.h"
#include "ble/timers.h"

namespace ble {

class Asker : public CentralListener {
public:
    using Finish = std::function<void(const QString& word)>;

    // Polls without a final answer before giving up.
    static constexpr int kMaxPolls = 101;

    Asker(Central& central, Timers& timers, bool wantOn, QByteArray token, Finish finish);
    ~Asker() override;
    Asker(const Asker&) = delete;
    Asker& operator=(const Asker&) = delete;

    // Starts the radio and the 30 s limit on the whole exchange.
    void start();
    // Ends a run that stopped without a result with the word its time-out would give.
    void abandon();
    bool finished() const { return done_; }

    void radioChanged(Radio radio) override;
    void peripheralFound(const QString& peripheral) override;
    void connected() override;
    void connectFailed(const QString& error) override;
    void servicesFound(const QList<GattItem>& services) override;
    void characteristicsFound(const QList<GattItem>& characteristics) override;
    void valueRead(const QString& characteristic, const QByteArray& value,
                   const PlatformError& error) override;
    void valueWritten(const QString& characteristic, const PlatformError& error) override;

private:
    void timeUp();
    void readStateLater(std::chrono::milliseconds delay);
    void finish(const QString& word);

    Central& central_;
    Timers& timers_;
    bool wantOn_;
    QByteArray token_;
    Finish finish_;
    std::optional<QString> phone_;
    QMap<QString, QString> chars_;  // UUID → handle
    int polls_ = 0;
    bool done_ = false;
};

}  // namespace ble
