// What every setup card is built from: the info on show, the model, the view's own boxes, and the
// pieces (title, lead, buttons, links, the waiting row, numbered steps and text fields).
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "island/core/records.h"
#include "island/kit/box.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

// The setup view's own state: it lives while the setup mode shows, across steps.
struct SetupState {
    std::shared_ptr<kit::Box<QString>> host;    // the address typed on the digits card
    std::shared_ptr<kit::Box<QString>> pin;     // the code typed on the digits card
    std::shared_ptr<kit::Box<QString>> answer;  // the reply typed on the done card
    std::shared_ptr<kit::Box<bool>> replying;   // the done card's reply field is open
    // Whether the field of each tag has the keyboard: 1 the address, 2 the code, 3 the reply.
    std::array<std::shared_ptr<kit::Box<bool>>, 4> focus;
    // How many views that type are on screen; the keyboard is held while there is one. A step change
    // shows the new card before the old one goes.
    std::shared_ptr<int> typers;

    static SetupState in(kit::StateCells& cells);
};

struct Card {
    Island& m;
    const SetupInfo& info;
    const SetupState& state;

    // The text as sent, in the serif at 28 points; it wraps instead of being cut.
    static kit::View title(const QString& text);
    // The text with its emphasis marks read, white at 68 %, 2 points between lines; it wraps.
    static kit::View lead(const QString& text);
    // The primary button ("tap" first), on the accent or, quiet, on faint white.
    kit::View go(const QString& label, std::function<void()> action, bool quiet = false) const;
    // The underlined text link ("tick" at half gain first).
    kit::View link(const QString& label, std::function<void()> action) const;
    // A dot in the accent that pulses about every 1.5 s, beside the lead text.
    static kit::View waiting(const QString& label);
    // The items numbered from 1, each in a round badge.
    static kit::View steps(const QStringList& items);
    // A one-line field on faint white; it has the keyboard while its focus box is true.
    kit::View field(const QString& placeholder, const std::shared_ptr<kit::Box<QString>>& text, int tag,
                    kit::TextFieldOptions options = {}) const;
    kit::Binding<bool> focus(int tag) const;
    // While the view shows, the island has the keyboard and counts as typing; the field of the tag
    // takes the caret 0.15 s after the view comes.
    kit::View holdsKeys(const kit::View& view, int tag) const;

    // The action that sends one setup event.
    static std::function<void()> send(const QString& what, const QString& value = {});
    // The tag of a control, by its label, for tests.
    static QString tagOf(const QString& label) { return QStringLiteral("setup:") + label; }
};

// The characters of a text as its reader sees them (grapheme clusters): an emoji stays whole.
QStringList characters(const QString& text);

}  // namespace ostrel
