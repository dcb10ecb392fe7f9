// Change attribution: which animation a model write moves with, and when views are redrawn.
#pragma once

#include <functional>
#include <memory>

#include "island/kit/animation.h"

namespace kit {

// Runs its callback when the last animation holding it lets go of it.
struct Completion {
    std::function<void()> callback;
    ~Completion();
};

struct Transaction {
    Animation animation;
    bool disablesAnimations = false;
    std::shared_ptr<Completion> completion;
};

// Whether writes under a and b may be taken into the views in one pass: same animation, same
// switch, same completion.
bool sameTransaction(const Transaction& a, const Transaction& b);

// Writes inside body animate with the animation; completion runs once those animations have ended.
void withAnimation(const Animation& animation, const std::function<void()>& body,
                   const std::function<void()>& completion = {});
// Writes inside body jump to their new values, overriding value-keyed animations too.
void withoutAnimation(const std::function<void()>& body);
void withTransaction(const Transaction& transaction, const std::function<void()>& body);

// Called by observable models on every published write, even of an equal value, BEFORE the value
// changes. Views take every write of one event-loop turn in one update, laid out and painted once:
// a stage rebuilds its tree only where the transaction changes between writes (the model then
// still holds the earlier writes alone), so each write keeps its own animation, and once at the
// end of the turn. Reading a stage (query, size, paint, input) brings it up to date first.
// Trap: a model of your own must call this before it assigns, as Published and Box do; a call after
// the assignment lets that write slip into the earlier writes' transaction.
// changes false: the write stores exactly the value already held, so it cannot change what is drawn
// under any transaction; it still counts as a write of the turn, but never costs a rebuild of its own.
void noteChange(bool changes = true);

// The transaction in force at this moment (plain writes: no animation).
const Transaction& currentTransaction();

// --- for hosts and tests ---
// A view host: told before each published write with the transaction in force and whether the write
// changes its value, and asked to catch up when flushChanges runs. Returns an id for removeListener.
struct ChangeListener {
    std::function<void(const Transaction&, bool changes)> beforeWrite;
    std::function<void()> flush;
};
int addListener(ChangeListener listener);
void removeListener(int id);
// An observer of finished changes: called with the transaction when an animated block that wrote
// ends, and once per turn (or flushChanges) for plain writes. Returns an id for removeUpdater.
int addUpdater(std::function<void(const Transaction&)> update);
void removeUpdater(int id);
// Brings every host and observer up to date now (tests without an event loop).
void flushChanges();
// Whether plain writes wait for their update.
bool changesPending();

}  // namespace kit
