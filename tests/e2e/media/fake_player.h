// A fake media player (fake_mpris_player.py) on a private bus, with the log of what was called on it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "private_bus.h"
#include "program.h"

namespace e2e {

class FakePlayer {
public:
    // name: the bus name after "org.mpris.MediaPlayer2."; state: the player's starting state as JSON.
    FakePlayer(const PrivateBus& bus, const std::string& name, const std::string& state)
        : program_("/usr/bin/python3", {.args = {FAKE_PLAYER_SCRIPT, name, state},
                                        .env = bus.env(),
                                        .limit = std::chrono::minutes(2)}) {}

    bool ready() { return waitFor("ready"); }
    int pid() const { return program_.pid(); }
    void set(const std::string& json) {
        program_.writeLine(R"({"set":)" + json + "}");
        EXPECT_TRUE(waitFor("done"));
    }
    // Reads the log until the line has come times more often.
    bool waitFor(const std::string& line, int times = 1) {
        while (times > 0) {
            auto next = program_.readLine(15s);
            if (!next) return false;
            if (next->rfind("call ", 0) == 0) log_.push_back(*next);
            if (*next == line) --times;
        }
        return true;
    }
    // The first n calls other than property reads.
    std::vector<std::string> transportCalls(size_t n) {
        auto commands = [&] {
            std::vector<std::string> out;
            for (const auto& call : log_)
                if (call.rfind("call Get", 0) != 0) out.push_back(call);
            return out;
        };
        while (commands().size() < n) {
            auto next = program_.readLine(15s);
            if (!next) break;
            if (next->rfind("call ", 0) == 0) log_.push_back(*next);
        }
        auto out = commands();
        if (out.size() > n) out.resize(n);
        return out;
    }
    void quit() {
        program_.closeInput();
        program_.wait(10s);
    }

private:
    Program program_;
    std::vector<std::string> log_;
};

}  // namespace e2e
