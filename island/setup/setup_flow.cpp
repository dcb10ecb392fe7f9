// Applying "setup" messages: open, change and close, the three-step nudge, and the trust poll.
#include "island/setup/setup_flow.h"

#include <QJsonObject>

#include "island/kit/transaction.h"
#include "island/model/island.h"
#include "island/model/start_values.h"
#include "island/model/timing.h"
#include "island/setup/setup_info.h"

namespace ostrel {

// Turns setup messages into changes of the island's setup state, which the cards then show. An
// info that differs from the one on show replaces it at once, while an equal one is held and
// starts a nudge: a chain of timers that shows it again 0.5 + 0.32 + 0.55 = 1.37 s later. During
// the access step a poll copies the trust answer into setupTrusted. The poll captures this flow,
// so the destructor has to cancel it.
SetupFlow::SetupFlow(Island& m, std::function<bool()> trusted) : m_(m), trusted_(std::move(trusted)) {}

SetupFlow::~SetupFlow() {
    poll_.cancel();
}

void SetupFlow::apply(const Message& message) {
    if (textField(message, QStringLiteral("step")).isEmpty()) {
        close();
        return;
    }
    const SetupInfo info = setupInfo(message);
    if (info.step == QLatin1String("access")) {
        watch();
    } else {
        unwatch();
        kit::withoutAnimation([&] { m_.setupAsked = false; });
    }
    if (!m_.setup || *m_.setup != info) {
        held_->reset();
        kit::withAnimation(openSpring, [&] { m_.setup = info; });
        return;
    }
    *held_ = info;
    // A nudge already swelling only takes the newer info; before the swell a repeat starts another.
    if (!m_.setupSwell) nudge();
}

void SetupFlow::close() {
    unwatch();
    held_->reset();
    m_.typing = false;
    kit::withAnimation(closeSpring, [&] {
        m_.setup = std::nullopt;
        m_.setupSwell = false;
    });
    m_.setupAsked = false;
    m_.effects().takeKeys(false);
}

void SetupFlow::nudge() {
    std::weak_ptr<std::optional<SetupInfo>> held = held_;
    later(m_, 0.5, [held](Island& m) {
        kit::withAnimation(kit::Animation::spring(0.3, 0.6), [&] { m.setupSwell = true; });
        m.effects().playSound(QStringLiteral("ping"), 0, 1);
        later(m, 0.32, [held](Island& m) {
            kit::withAnimation(closeSpring, [&] { m.setupSwell = false; });
            later(m, 0.55, [held](Island& m) {
                const auto info = held.lock();
                // When two nudges overlap, the first to end empties the held info and the other
                // stops here.
                if (!info || !*info) return;
                kit::withAnimation(kit::Animation::spring(0.55, 0.8), [&] { m.setup = **info; });
                info->reset();
            });
        });
    });
}

void SetupFlow::watch() {
    kit::withoutAnimation([&] { m_.setupTrusted = trusted_(); });
    // A repeated access message reads the trust anew but keeps the running poll, so its rhythm is
    // not restarted.
    if (poll_.active()) return;
    poll_ = repeatWhile(m_, 0.6, [this](Island& m) {
        const bool now = trusted_();
        // Goes on polling after a grant too, so trust that is withdrawn later also reaches the
        // card, without a sound.
        if (now == m.setupTrusted) return true;
        kit::withAnimation(openSpring, [&] { m.setupTrusted = now; });
        if (now) m.effects().playSound(QStringLiteral("paired"), 0, 1);
        return true;
    });
}

void SetupFlow::unwatch() {
    poll_.cancel();
}

void setupEvent(const QString& what, const QString& value) {
    Wire::send(QJsonObject{{"e", "setup"}, {"do", what}, {"v", value}});
}

}  // namespace ostrel
