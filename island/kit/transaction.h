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

// Writes inside body animate with the animation; completion runs once those animations have ended.
void withAnimation(const Animation& animation, const std::function<void()>& body,
                   const std::function<void()>& completion = {});
// Writes inside body jump to their new values, overriding value-keyed animations too.
void withoutAnimation(const std::function<void()>& body);
void withTransaction(const Transaction& transaction, const std::function<void()>& body);

// Called by observable models on every published write, even of an equal value. Plain writes are
// gathered and redrawn once per event-loop turn; writes inside withAnimation/withoutAnimation are
// redrawn with their transaction when the body returns.
void noteChange();

// The transaction in force at this moment (plain writes: no animation).
const Transaction& currentTransaction();

// --- for hosts and tests ---
// A host updates its tree with the given transaction. Returns an id for removeUpdater.
int addUpdater(std::function<void(const Transaction&)> update);
void removeUpdater(int id);
// Runs the pending plain update now (tests without an event loop).
void flushChanges();
bool changesPending();

}  // namespace kit
