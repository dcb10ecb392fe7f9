// The open notifications list: header, groups that stack and fan out, note cards with their reply
// field, the empty state and the banner that stands in for the list while Clear All can be undone.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "island/core/records.h"
#include "island/kit/box.h"
#include "island/kit/view.h"

namespace ostrel {

class Island;

class NotesView {
public:
    // A view with a new empty reply text, no focus and no card under the pointer. Drawn as a view,
    // it keeps those for as long as its identity lives.
    explicit NotesView(Island& m);

    operator kit::View() const;  // NOLINT: used where a view goes

    // Above this estimate the groups sit in a 440-point scroller. The scene renders raise it.
    static double cap;

    // The height of the groups guessed from counts alone, so that the scroller is chosen in one pass.
    double estimate() const;
    kit::View header() const;
    kit::View list() const;

    // One group: its header when fanned out, then its front card (stacked) or all its cards.
    kit::View group(const QString& key, const QList<NoteInfo>& notes) const;
    // Later rows come from behind the first card, one after the other, and fold back together.
    static kit::Transition fanTransition(int index);

    // count is the group's size on a stacked group's front card, else 1.
    kit::View card(const NoteInfo& n, int count) const;
    static kit::View mini(const QString& image, const QString& help, std::function<void()> action);
    // Sends the typed reply to the note, closes the list and confirms with a toast.
    void send(const NoteInfo& n) const;

    // What the view keeps: the reply being typed, the reply field's focus, the card under the pointer.
    struct State {
        std::shared_ptr<kit::Box<QString>> tx;
        std::shared_ptr<kit::Box<bool>> focus;
        std::shared_ptr<kit::Box<std::optional<QString>>> hk;
    };

private:
    // Everything a card draws: a card is built again only when this changes.
    struct CardLook {
        QString key, app, title, text, icon, age;
        QColor color;
        int count = 1;
        bool hovered = false, replying = false, expanded = false, cut = false;
        QString typed;  // the reply field's text and focus, on the card that replies
        bool focused = false;
        bool operator==(const CardLook&) const = default;
    };
    // A row: its card, and what its slabs and its tap depend on.
    struct RowLook {
        CardLook card;
        QString group;
        bool fans = false;  // a stack of two or more: a tap fans it out
        bool reply = false;
        bool operator==(const RowLook&) const = default;
    };

    NotesView(Island& m, State s) : m_(m), s_(std::move(s)) {}
    kit::View body() const;
    kit::View clearedBanner(int count) const;
    kit::View groupHeader(const QString& key, const QList<NoteInfo>& notes) const;
    kit::View row(const QString& key, const QList<NoteInfo>& notes, int index, bool open) const;
    kit::View rowBody(const NoteInfo& n, const RowLook& look) const;
    void rowTap(const QString& group, const NoteInfo& n, bool fans) const;
    CardLook cardLook(const NoteInfo& n, int count) const;
    kit::View cardBody(const NoteInfo& n, const CardLook& look) const;
    kit::View cardText(const NoteInfo& n, bool expanded) const;
    kit::View replyRow(const NoteInfo& n) const;
    kit::View hoverButtons(const NoteInfo& n) const;
    void replyKeyChanged() const;

    Island& m_;
    State s_;
};

}  // namespace ostrel
