// The setup screens as the host drives them: its "setup" messages, the nudge when it repeats itself,
// the watch of the input trust while the access card shows, and the cards' "setup" events.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "island/core/records.h"
#include "island/core/time_source.h"
#include "island/core/wire.h"

namespace ostrel {

class Island;

class SetupFlow {
public:
    // trusted answers whether the island may see the input of other programs; it is read when an
    // "access" message arrives and every 0.6 s while that step shows.
    SetupFlow(Island& m, std::function<bool()> trusted);
    ~SetupFlow();
    SetupFlow(const SetupFlow&) = delete;
    SetupFlow& operator=(const SetupFlow&) = delete;

    // One "setup" message, on the main thread. An empty step closes the setup; a changed info shows;
    // the same info again nudges the island and shows it once more when the nudge ends.
    void apply(const Message& message);
    bool watching() const { return poll_.active(); }

private:
    void close();
    void nudge();
    void watch();
    void unwatch();

    Island& m_;
    std::function<bool()> trusted_;
    TimerHandle poll_;
    // The info to show again once the nudge ends. A close or another info empties it, so that what
    // came during the nudge stays. The nudge's steps hold it weakly and do nothing once the flow is gone.
    std::shared_ptr<std::optional<SetupInfo>> held_ = std::make_shared<std::optional<SetupInfo>>();
};

// Sends {"e":"setup","do":what,"v":value}. Neither the event nor what it carries is ever logged.
void setupEvent(const QString& what, const QString& value = {});

}  // namespace ostrel
