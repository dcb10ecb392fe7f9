// Runs whole switches against a scripted central on virtual time: every ending with its word and status.
#include "ble/asker.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "ble/command_value.h"
#include "ble/gatt_ids.h"
#include "ble/result.h"

namespace ble {
namespace {

using namespace std::chrono_literals;

// Runs delayed steps in due order as the test advances virtual time.
class FakeTimers : public Timers {
public:
    // The key pairs the due time with a running number, so steps due at the same moment run in the
    // order they were added and do not collide in the map.
    void after(std::chrono::milliseconds delay, std::function<void()> step) override {
        due_.emplace(std::make_pair(now_ + delay, seq_++), std::move(step));
    }
    void advance(std::chrono::milliseconds span) {
        const auto end = now_ + span;
        // The front of the queue is looked up afresh on each pass, so a step added by a running
        // step still runs in this call if it falls within the span. The clock moves to each step's
        // own due time first: a 250 ms delay asked for at 300 ms is due at 550 ms, however large
        // the span.
        while (!due_.empty() && due_.begin()->first.first <= end) {
            // Taken out of the map before it runs, so the step can add new entries while its own
            // function stays alive in the node.
            auto node = due_.extract(due_.begin());
            now_ = node.key().first;
            node.mapped()();
        }
        now_ = end;
    }
    std::chrono::milliseconds now() const { return now_; }

private:
    std::chrono::milliseconds now_{0};
    long seq_ = 0;
    std::map<std::pair<std::chrono::milliseconds, long>, std::function<void()>> due_;
};

// A phone and radio scripted by the test; answers arrive later on the fake timers, as a real central's do.
class FakeCentral : public Central {
public:
    explicit FakeCentral(FakeTimers& timers) : timers_(timers) {}

    Radio radio = Radio::On;
    QStringList advertising = {"phone"};
    bool answerConnect = true;
    std::optional<QString> connectError;
    QList<GattItem> services = {{kService, "svc"}};
    QList<GattItem> characteristics = {{kNonce, "n"}, {kCmd, "c"}, {kState, "s"}};
    QByteArray nonce = QByteArray::fromHex("a1b2c3d4e5f60718");
    PlatformError nonceError, stateError, writeError;
    std::deque<QByteArray> states;  // answers in turn; the last one repeats
    std::chrono::milliseconds readTime{0};

    QStringList calls;
    QByteArray written;
    int stateReads = 0;
    bool closed = false;

    void start(CentralListener* listener) override {
        listener_ = listener;
        soon([this] { listener_->radioChanged(radio); });
    }
    void scan(const QString& uuid) override {
        calls << "scan " + uuid;
        // Every device gets its own step, queued before the first one is delivered, so stopScan()
        // does not hold back the rest. That is how a test offers a second phone after the first
        // was chosen.
        for (const QString& p : advertising) soon([this, p] { listener_->peripheralFound(p); });
    }
    void stopScan() override { calls << "stopScan"; }
    void connect(const QString& peripheral) override {
        calls << "connect " + peripheral;
        // With no answer queued, only the run's time limit or a call from the test can end it.
        if (!answerConnect) return;
        soon([this] { connectError ? listener_->connectFailed(*connectError) : listener_->connected(); });
    }
    void discoverServices(const QString&) override {
        soon([this] { listener_->servicesFound(services); });
    }
    void discoverCharacteristics(const QString& service, const QStringList& uuids) override {
        calls << "characteristics " + service + " " + uuids.join(',');
        soon([this] { listener_->characteristicsFound(characteristics); });
    }
    void read(const QString& handle) override {
        timers_.after(readTime, [this, handle] {
            // The handle "n" belongs to the nonce in the default characteristics; any other handle
            // is answered as a state read.
            if (handle == "n")
                return listener_->valueRead(handle, nonceError ? QByteArray() : nonce, nonceError);
            ++stateReads;
            QByteArray value = states.empty() ? QByteArray() : states.front();
            // The last state is kept for all further polls. With no states scripted, each read
            // gives an empty value, which the run takes as "not yet".
            if (states.size() > 1) states.pop_front();
            listener_->valueRead(handle, stateError ? QByteArray() : value, stateError);
        });
    }
    void writeWithResponse(const QString& handle, const QByteArray& value) override {
        calls << "write " + handle;
        written = value;
        soon([this, handle] { listener_->valueWritten(handle, writeError); });
    }
    void close() override { closed = true; }

private:
    // Even a delay of zero goes through the queue, so the listener is not called from inside its
    // own request, and nothing moves until the test advances the time.
    void soon(std::function<void()> step) { timers_.after(0ms, std::move(step)); }
    FakeTimers& timers_;
    CentralListener* listener_ = nullptr;
};

// One run with its own clock, central and list of words. The asker is built in start(), so a test
// can script the central first; it is declared last and so destroyed first, while the central and
// timers it refers to still exist.
struct Switch {
    FakeTimers timers;
    FakeCentral central{timers};
    QStringList words;
    std::optional<Asker> asker;

    void start(bool on = true, QByteArray token = "secret") {
        asker.emplace(central, timers, on, std::move(token), [this](const QString& w) { words << w; });
        asker->start();
    }
    // The one word of the run, after letting it go for up to a minute of virtual time.
    QString result() {
        // A minute lies well past the 30 s limit, so a run that would end twice shows up here as
        // two words. With no word at all, value(0) gives an empty string and the check above it
        // fails.
        timers.advance(60s);
        EXPECT_EQ(words.size(), 1) << words.join('|').toStdString();
        return words.value(0);
    }
};

TEST(Asker, SignsTheChallengeAndReportsTheFinalState) {
    struct Case {
        bool on;
        std::deque<QByteArray> states;
        QString word;
        int reads;
    };
    // The read count includes the final answer: in the fourth row three open answers come first,
    // so "on" arrives with read 4.
    const Case cases[] = {
        {true, {"\x01"}, "on", 1},
        {false, {"\x03"}, "off", 1},
        {true, {"\x02"}, "tap", 1},
        // Empty and unknown values mean "not yet"; only the first byte of a longer value counts.
        {true, {"", QByteArray(1, 0), "\x07", "\x01\x09"}, "on", 4},
        {true, {QByteArray(1, 0), "\x09"}, "refused", 2},
    };
    for (const Case& c : cases) {
        Switch run;
        run.central.states = c.states;
        run.start(c.on);
        const QString word = run.result();
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(run.central.stateReads, c.reads) << c.word.toStdString();
        // The expected bytes come from the same commandValue() that the run uses. This proves that
        // the wanted state, nonce and token reach it unchanged, not that the format itself is
        // right.
        EXPECT_EQ(run.central.written, commandValue(c.on, run.central.nonce, "secret"));
        EXPECT_EQ(
            run.central.calls,
            QStringList({"scan " + kService, "stopScan", "connect phone",
                         "characteristics svc " + QStringList{kNonce, kCmd, kState}.join(','), "write c"}));
    }
}

TEST(Asker, PollsAQuarterSecondApartAfterAWaitForTheWrite) {
    Switch run;
    // The constructor with a count gives one zero byte; a literal "\x00" would end at its first
    // character and give an empty value.
    run.central.states = {QByteArray(1, 0), QByteArray(1, 0), "\x01"};
    run.start();
    // All steps up to the answer to the write take no virtual time, so polls fall due at 300, 550
    // and 800 ms. The four advances stop at 299, 300, 549 and 800 ms, just before or on those
    // moments.
    run.timers.advance(299ms);
    EXPECT_EQ(run.central.stateReads, 0);
    run.timers.advance(1ms);
    EXPECT_EQ(run.central.stateReads, 1);
    run.timers.advance(249ms);
    EXPECT_EQ(run.central.stateReads, 1);
    run.timers.advance(251ms);
    EXPECT_EQ(run.central.stateReads, 3);
    EXPECT_EQ(run.words, QStringList{"on"});
}

TEST(Asker, GivesUpAtTheHundredAndFirstOpenAnswer) {
    Switch run;
    run.central.states = {QByteArray(1, 0)};
    run.start();
    // Poll n comes at 300 + (n - 1) * 250 ms. This advance ends at 25050 ms, exactly on poll 100,
    // and the next 250 ms bring the last one.
    run.timers.advance(300ms + 99 * 250ms);
    EXPECT_EQ(run.central.stateReads, 100);
    EXPECT_TRUE(run.words.isEmpty());
    run.timers.advance(250ms);
    EXPECT_EQ(run.central.stateReads, Asker::kMaxPolls);
    EXPECT_EQ(run.words, QStringList{"fail no answer"});
    EXPECT_EQ(run.timers.now(), 25300ms);
    run.timers.advance(30s);
    EXPECT_EQ(run.words.size(), 1);  // the 30 s limit does not end it a second time
}

TEST(Asker, SlowReadsMeetTheThirtySecondLimit) {
    Switch run;
    run.central.states = {QByteArray(1, 0)};
    // A poll now takes 350 ms, 100 to answer and 250 to wait, so 101 of them would need more than
    // 35 s and the limit comes first.
    run.central.readTime = 100ms;
    run.start();
    EXPECT_EQ(run.result(), "fail timeout");
    EXPECT_LT(run.central.stateReads, Asker::kMaxPolls);
}

TEST(Asker, EveryFailureHasItsWordAndStatus) {
    struct Case {
        const char* name;
        std::function<void(FakeCentral&)> script;
        QString word;
    };
    // Each script changes one thing in a central that otherwise works. No states are scripted, so
    // a fault that went unnoticed would end as "fail no answer" instead of the expected word.
    const Case cases[] = {
        {"radio off", [](FakeCentral& c) { c.radio = Radio::Off; }, "noble"},
        {"nothing advertises", [](FakeCentral& c) { c.advertising.clear(); }, "notfound"},
        {"connect hangs", [](FakeCentral& c) { c.answerConnect = false; }, "fail timeout"},
        {"connect fails", [](FakeCentral& c) { c.connectError = "Page\nTimeout"; },
         "fail connect Page Timeout"},
        {"connect fails silently", [](FakeCentral& c) { c.connectError = ""; }, "fail connect "},
        {"no services", [](FakeCentral& c) { c.services.clear(); }, "fail no service"},
        {"another service",
         [](FakeCentral& c) {
             // The list is not empty here, so this row needs the UUID comparison and not just a
             // check for an empty list.
             c.services = {{kNonce, "x"}};
         },
         "fail no service"},
        {"no cmd", [](FakeCentral& c) { c.characteristics.removeAt(1); }, "fail no characteristics"},
        {"no state", [](FakeCentral& c) { c.characteristics.removeLast(); }, "fail no characteristics"},
        {"nonce read fails", [](FakeCentral& c) { c.nonceError = "Not\tpermitted\n"; },
         "fail read Not permitted"},
        {"state read fails", [](FakeCentral& c) { c.stateError = "Disconnected"; }, "fail read Disconnected"},
        {"write refused", [](FakeCentral& c) { c.writeError = "ATT error 0x0e"; }, "refused"},
    };
    for (const Case& c : cases) {
        Switch run;
        c.script(run.central);
        run.start();
        const QString word = run.result();
        EXPECT_EQ(word, c.word) << c.name;
        EXPECT_EQ(exitStatus(word), 1) << c.name;
    }
}

TEST(Asker, RefusedWriteReadsNoState) {
    Switch run;
    // An error with an empty text is still an error: what counts is that the optional holds a
    // value.
    run.central.writeError = "";
    run.start();
    EXPECT_EQ(run.result(), "refused");
    EXPECT_EQ(run.central.stateReads, 0);
}

TEST(Asker, WaitsOutAnUnknownRadioAndUsesTheFirstPhoneFound) {
    Switch run;
    run.central.radio = Radio::Waiting;
    run.central.advertising = {"first", "second"};
    run.central.states = {"\x01"};
    run.start();
    // Waiting is neither On nor Off, so the run takes no step and no scan is recorded.
    run.timers.advance(1s);
    EXPECT_TRUE(run.central.calls.isEmpty());
    // The test speaks for the central here. Both devices are then reported, and the second has to
    // be ignored because a phone is already set.
    run.asker->radioChanged(Radio::On);
    EXPECT_EQ(run.result(), "on");
    EXPECT_TRUE(run.central.calls.contains("connect first"));
    EXPECT_FALSE(run.central.calls.contains("connect second"));
}

TEST(Asker, RadioLostMidwayEndsTheRun) {
    Switch run;
    // Keeps the run open after the phone was found, so that the lost radio decides the word and
    // not a later step.
    run.central.answerConnect = false;
    run.start();
    run.timers.advance(1s);
    run.asker->radioChanged(Radio::Off);
    EXPECT_EQ(run.result(), "noble");
}

TEST(Asker, AbandonedRunFailsWithItsTimeOutWord) {
    Switch idle;
    idle.central.radio = Radio::Waiting;
    idle.start();
    // No step has run yet, so no phone is known. The word is there without advancing the time,
    // because abandon() reports before it returns.
    idle.asker->abandon();
    EXPECT_EQ(idle.words, QStringList{"notfound"});

    Switch connecting;
    connecting.central.answerConnect = false;
    connecting.start();
    // Long enough for the phone to be found, which turns the word into the time-out one.
    connecting.timers.advance(1s);
    connecting.asker->abandon();
    EXPECT_EQ(connecting.words, QStringList{"fail timeout"});
}

}  // namespace
}  // namespace ble
