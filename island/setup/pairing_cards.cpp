// The pairing cards: wake, code, have and lost.
#include "island/model/island.h"
#include "island/setup/setup_cards.h"
#include "island/setup/setup_qr.h"

namespace ostrel {

using namespace kit;

namespace {

// Lets a view grow to the whole width on offer; the alignment decides where its narrower content
// sits in it. The wake card centres, the code card keeps to the leading edge.
Frame fillWidth(Alignment alignment) {
    Frame f;
    f.maxWidth = infinity;
    f.alignment = alignment;
    return f;
}

// The Mac's name as the phone lists it, inserted unchanged into a lead.
QString tapMac(const QString& before, const SetupInfo& info) {
    // The two parts are joined without a space, so `before` has to end in one: "Then tap " and a
    // Mac called Studio give "Then tap **Studio**." The full stop is added here, so the name must
    // come last in the sentence.
    return before + QStringLiteral("**") + info.mac + QStringLiteral("**.");
}

}  // namespace

// The only pairing card that is centred. Its second line mentions the place "up here" only when
// the island has a notch.
View wakeCard(const Card& c) {
    return VStack({Card::title(QStringLiteral("Pelloran")),
                   Card::lead(c.m.hasNotch ? QStringLiteral("Set up your phone, up here")
                                           : QStringLiteral("Set up your phone")),
                   c.go(QStringLiteral("Start"), Card::send(QStringLiteral("start")))},
                  10, HAlign::center)
        .frame(fillWidth(Alignment::center));
}

// The column is stretched to the full width, which leaves the QR code at the trailing edge
// whatever the length of the texts. The two links send "have" and "lost", the events for the
// reader who has the app already and for the one whose Mac is not listed.
View codeCard(const Card& c) {
    const View column =
        VStack({Card::title(QStringLiteral("Bring your phone over.")),
                Card::lead(QStringLiteral(
                    "Point its camera at the code to get Pelloran. No account, nothing to type.")),
                Card::waiting(QStringLiteral("Listening for your phone")),
                Card::lead(tapMac(QStringLiteral("Then open it and tap "), c.info)),
                HStack({c.link(QStringLiteral("I already have the app"), Card::send(QStringLiteral("have"))),
                        c.link(QStringLiteral("It can't find my Mac"), Card::send(QStringLiteral("lost")))},
                       16)},
               12, HAlign::leading)
            .frame(fillWidth(Alignment::leading));
    return HStack({column, SetupQR{c.info.url, 172}}, 28);
}

// The same wait as on the code card without the QR code, for a phone that has the app. "Back to
// the code" sends the general "back" event, so where it leads is not decided here.
View haveCard(const Card& c) {
    return VStack({Card::title(QStringLiteral("Open it on your phone.")),
                   Card::lead(tapMac(QStringLiteral("Then tap "), c.info)),
                   Card::waiting(QStringLiteral("Listening for your phone")),
                   HStack({c.link(QStringLiteral("It can't find my Mac"), Card::send(QStringLiteral("lost"))),
                           c.link(QStringLiteral("Back to the code"), Card::send(QStringLiteral("back")))},
                          16)},
                  12, HAlign::leading);
}

View lostCard(const Card& c) {
    // The last check goes through tapMac and so ends up with two bold parts: "**Pelloran open** on
    // the phone, then tap **Studio**." for a Mac called Studio.
    const QStringList checks = {
        QStringLiteral("**Same Wi-Fi** on both. Guest networks hide devices from each other."),
        QStringLiteral("**VPN off** on both, for this one minute."),
        tapMac(QStringLiteral("**Pelloran open** on the phone, then tap "), c.info)};
    return VStack({Card::title(QStringLiteral("Your phone isn't showing up.")), Card::steps(checks),
                   HStack({c.go(QStringLiteral("Try again"), Card::send(QStringLiteral("have"))),
                           c.link(QStringLiteral("Get the app again"), Card::send(QStringLiteral("back")))},
                          16)},
                  13, HAlign::leading);
}

}  // namespace ostrel
