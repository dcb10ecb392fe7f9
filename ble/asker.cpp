// The steps of one hotspot switch, driven by the central's answers.
#include "ble/asker.h"

#include "ble/command_line.h"
#include "ble/command_value.h"
#include "ble/gatt_ids.h"
#include "ble/result.h"

namespace ble {

using namespace std::chrono_literals;

// Runs one switch as a chain of callbacks: start() arms the time limit and starts the radio, and
// each answer from the central triggers the next request, from scan and connect through discovery
// and the nonce read to the command write and the state polls. Endings go through finish(), whose
// done_ flag makes later answers and the pending limit fall through. The timer steps capture this,
// so the object has to live as long as they can still fire.
Asker::Asker(Central& central, Timers& timers, bool wantOn, QByteArray token, Finish finish)
    : central_(central),
      timers_(timers),
      wantOn_(wantOn),
      token_(std::move(token)),
      finish_(std::move(finish)) {}

Asker::~Asker() {
    wipe(token_);
}

void Asker::start() {
    timers_.after(30s, [this] { timeUp(); });
    central_.start(this);
}

void Asker::abandon() {
    timeUp();
}

void Asker::timeUp() {
    // Once phone_ is set, a stall at a later step counts as a time-out, no longer as a phone that
    // was not found.
    finish(phone_ ? word::kTimeout : word::kNotFound);
}

void Asker::radioChanged(Radio radio) {
    if (done_) return;
    if (radio == Radio::On)
        central_.scan(kService);
    else if (radio == Radio::Off)
        finish(word::kNoBle);
}

void Asker::peripheralFound(const QString& peripheral) {
    if (done_ || phone_) return;
    phone_ = peripheral;
    central_.stopScan();
    central_.connect(peripheral);
}

void Asker::connected() {
    if (done_) return;
    central_.discoverServices(kService);
}

void Asker::connectFailed(const QString& error) {
    finish(word::kConnect + oneLine(error));
}

void Asker::servicesFound(const QList<GattItem>& services) {
    if (done_) return;
    for (const GattItem& service : services) {
        if (service.uuid == kService) {
            central_.discoverCharacteristics(service.handle, {kNonce, kCmd, kState});
            return;
        }
    }
    finish(word::kNoService);
}

void Asker::characteristicsFound(const QList<GattItem>& characteristics) {
    if (done_) return;
    for (const GattItem& c : characteristics) chars_.insert(c.uuid, c.handle);
    if (chars_.contains(kNonce) && chars_.contains(kCmd) && chars_.contains(kState))
        central_.read(chars_.value(kNonce));
    else
        finish(word::kNoCharacteristics);
}

void Asker::valueRead(const QString& characteristic, const QByteArray& value, const PlatformError& error) {
    if (done_) return;
    if (error) {
        finish(word::kRead + oneLine(*error));
        return;
    }
    // Answers carry only the handle, so the map is searched backwards for its UUID.
    const QString uuid = chars_.key(characteristic);
    if (uuid == kNonce) {
        const QByteArray command = commandValue(wantOn_, value, token_);
        wipe(token_);
        central_.writeWithResponse(chars_.value(kCmd), command);
    } else if (uuid == kState) {
        // No word means no final answer yet. The count rises before the comparison, so the 101st
        // open answer ends the run; with instant reads that is 300 ms + 100 * 250 ms = 25.3 s,
        // inside the 30 s limit.
        if (auto result = stateWord(value)) {
            finish(*result);
        } else if (++polls_ >= kMaxPolls) {
            finish(word::kNoAnswer);
        } else {
            readStateLater(250ms);
        }
    }
}

void Asker::valueWritten(const QString&, const PlatformError& error) {
    if (done_) return;
    if (error)
        finish(word::kRefused);
    else
        readStateLater(300ms);
}

void Asker::readStateLater(std::chrono::milliseconds delay) {
    timers_.after(delay, [this] {
        // The run may have ended during the delay.
        if (!done_) central_.read(chars_.value(kState));
    });
}

void Asker::finish(const QString& word) {
    if (done_) return;
    done_ = true;
    wipe(token_);
    finish_(word);
}

}  // namespace ble
