// Wireless debugging: the offer of the live screen, the pairing QR code with its steps, and the
// fallback where the address and code are typed.
#include "island/model/island.h"
#include "island/setup/setup_cards.h"
#include "island/setup/setup_flow.h"
#include "island/setup/setup_qr.h"

namespace ostrel {

using namespace kit;

namespace {

// Names only. liveCard pairs them with a list of flags of the same length, so a chip can be added
// or removed here alone.
const QStringList liveChips = {"Live screen you can drive", "Apps in Mac windows", "Hotspot in one click",
                               "Phone as webcam",           "Drag in an APK",      "Debug logs"};

// The last step says "scan this" and means the code that adbCard puts beside the column, so text
// and layout have to change together.
const QStringList adbSteps = {
    "Settings › About phone, tap **Build number** 7 times (Samsung: inside Software information).",
    "Developer options › **Wireless debugging**.", "**Pair device with QR code**, and scan this."};

// Tab and Shift+Tab move between the two fields of the digits card.
TextFieldOptions tabTo(const SetupState& state, int other) {
    // `other` is the number of the field to go to, 1 or 2, and 3 - other is the one being left:
    // from field 1, other is 2 and 3 - 2 = 1. The sum works for this pair of numbers only.
    TextFieldOptions options;
    auto focus = state.focus;
    options.onKey = [focus, other](int key, Qt::KeyboardModifiers) {
        // Qt reports Shift+Tab as Key_Backtab. With two fields, forwards and backwards lead to the
        // same place, so both keys are treated alike and the modifiers are ignored.
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return false;
        // The old field gives up the focus before the new one takes it, so the two are not marked
        // as focused together.
        focus[size_t(3 - other)]->set(false);
        focus[size_t(other)]->set(true);
        return true;
    };
    return options;
}

}  // namespace

// The chips serve as a plain list of what the live screen offers: each flag is false, so none is
// lit.
View liveCard(const Card& c) {
    return VStack({Card::title(QStringLiteral("Want the phone's screen too?")),
                   Card::lead(QStringLiteral("One more step with Wireless debugging, about a minute:")),
                   SetupChips{liveChips, QList<bool>(liveChips.size(), false)},
                   HStack({c.go(QStringLiteral("Set it up"), Card::send(QStringLiteral("adb"))),
                           c.go(QStringLiteral("Later"), Card::send(QStringLiteral("later")), true),
                           c.link(QStringLiteral("Back"), Card::send(QStringLiteral("back")))},
                          12)},
                  12, HAlign::leading);
}

// Builds the text column first and then sets the QR code beside it. An error takes the place of
// the waiting line and adds a retry, which sends the same "adb" event as "Set it up" on the live
// card. The links to the typed code and to "Later" stay in both cases.
View adbCard(const Card& c) {
    std::vector<View> column = {Card::title(QStringLiteral("Let the Mac reach into your phone.")),
                                Card::steps(adbSteps)};
    if (c.info.error.isEmpty()) {
        column.push_back(Card::waiting(QStringLiteral("Waiting for your phone")));
    } else {
        column.push_back(Card::lead(c.info.error));
        column.push_back(c.go(QStringLiteral("Try again"), Card::send(QStringLiteral("adb"))));
    }
    column.push_back(
        HStack({c.link(QStringLiteral("Use a 6-digit code instead"), Card::send(QStringLiteral("digits"))),
                c.link(QStringLiteral("Later"), Card::send(QStringLiteral("later")))},
               16));
    Frame fill;
    fill.maxWidth = infinity;
    fill.alignment = Alignment::leading;
    std::vector<View> row = {
        VStack(std::move(column), 12, HAlign::leading).frame(fill).tag(QStringLiteral("setup.column"))};
    // Until there is a text to encode, the row holds the column alone.
    if (!c.info.qr.isEmpty()) row.push_back(SetupQR{c.info.qr, 172});
    return HStack(std::move(row), 28);
}

// The fields are numbered 1 and 2, and each hands tabTo the number of the other. The texts live in
// the setup state's host and pin boxes, not in this function, so building the card again, for
// instance to add an error, does not reset them.
View digitsCard(const Card& c) {
    std::vector<View> rows = {
        Card::title(QStringLiteral("Type what the phone shows.")),
        Card::lead(QStringLiteral("On the phone: **Pair device with pairing code**.")),
        c.field(QStringLiteral("IP address and port, e.g. 192.168.1.20:37215"), c.state.host, 1,
                tabTo(c.state, 2)),
        c.field(QStringLiteral("Wi-Fi pairing code"), c.state.pin, 2, tabTo(c.state, 1))};
    if (!c.info.error.isEmpty()) rows.push_back(Card::lead(c.info.error));
    const auto host = c.state.host, pin = c.state.pin;
    // Address and code travel as one string with a space between them: HOST:PORT and 123456 become
    // "HOST:PORT 123456". Both boxes are read when the button is pressed, not when the card is
    // built.
    rows.push_back(
        HStack({c.go(QStringLiteral("Pair"),
                     [host, pin] { setupEvent(QStringLiteral("pair"), host->v() + ' ' + pin->v()); }),
                c.link(QStringLiteral("Use the QR code"), Card::send(QStringLiteral("adb")))},
               16));
    // The 1 is the number of the address field, the first one to be filled in.
    return c.holdsKeys(VStack(std::move(rows), 11, HAlign::leading), 1);
}

}  // namespace ostrel
