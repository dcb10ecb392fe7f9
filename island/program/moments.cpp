// The intro after pairing and the upgrade moment: titles on a timeline, each step holding the model weakly.
#include "island/program/moments.h"

#include "island/core/format.h"
#include "island/kit/transaction.h"
#include "island/model/island.h"
#include "island/model/start_values.h"
#include "island/model/timing.h"
#include "island/program/bridge.h"

namespace ostrel {

namespace {

// Shows timed titles by writing the model's intro now and queueing further writes with later().
// The intro's steps all count from the arrival of the message, not from each other. Nothing
// cancels queued steps, so two intros run side by side and the first one's end step clears the
// second one's title. The upgrade also involves a live bridge and reports to the host when it is
// done.
void title(Island& m, std::optional<QString> text) {
    kit::withAnimation(defaultSpring, [&] { m.intro = std::move(text); });
}

}  // namespace

void applyIntro(Island& m, const Message& message) {
    QString phone = textField(message, "model");
    if (phone.isEmpty()) phone = QStringLiteral("your phone");

    if (macOnly) {
        title(m, QStringLiteral("Tormaly"));
        m.effects().playSound("paired", 0, 1);
        later(m, 1.8, [](Island& m) {
            title(m,
                  m.hasNotch ? QStringLiteral("Your notch, awake") : QStringLiteral("Up here, at the top"));
            m.effects().playSound("ping", 0.5, 1);
        });
        later(m, 4.2, [](Island& m) { title(m, std::nullopt); });
        return;
    }
    title(m, QStringLiteral("Pelloran"));
    m.effects().playSound("paired", 0, 1);
    // The name is captured by value because the step runs after this call has returned.
    later(m, 1.6, [phone](Island& m) { title(m, "Looking for " + phone + QChar(0x2026)); });
    later(m, 3.4, [phone](Island& m) {
        // The home flag is read when the step runs, so a state message that arrives meanwhile
        // counts.
        title(m, m.fold->home ? phone + " is nearby" : QStringLiteral("Pelloran works from anywhere"));
        m.effects().playSound("ping", 0.5, 1);
    });
    later(m, 5.6, [](Island& m) { title(m, std::nullopt); });
}

void applyUpgraded(Island& m, const Message& message) {
    QString from = textField(message, "from");
    m.upgradeFrom = from.isEmpty() ? QStringLiteral("Tormaly") : from;

    if (Bridge::active()) {
        // Without a spring the title stands in full when the take-over goes out 0.15 s later.
        kit::withoutAnimation([&] { m.intro = QStringLiteral("Pelloran"); });
        later(m, 0.15, [](Island&) { Bridge::takeOver(); });
    } else {
        kit::withAnimation(kit::Animation::spring(0.55, 0.8), [&] { m.intro = QStringLiteral("Pelloran"); });
    }
    later(m, 3.8, [](Island& m) {
        kit::withAnimation(kit::Animation::spring(0.5, 0.86), [&] { m.intro = std::nullopt; });
        Wire::send(QJsonObject{{"e", "upgradeDone"}});
        // upgradeFrom outlasts the title, going at 3.8 + 0.6 = 4.4 s.
        later(m, 0.6, [](Island& m) { m.upgradeFrom = std::nullopt; });
    });
}

}  // namespace ostrel
