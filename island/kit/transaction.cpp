// Change attribution: the transaction stack, the gathered plain update and the registered hosts.
#include "island/kit/transaction.h"

#include <map>
#include <vector>

#include "island/core/main_queue.h"

namespace kit {
namespace {

struct Scope {
    Transaction transaction;
    bool changed = false;
};

std::vector<Scope>& scopes() {
    static std::vector<Scope> s;
    return s;
}

std::map<int, std::function<void(const Transaction&)>>& updaters() {
    static std::map<int, std::function<void(const Transaction&)>> u;
    return u;
}

bool plainPending = false;
bool plainScheduled = false;
int nextUpdaterId = 1;

void runUpdaters(const Transaction& t) {
    // By id: an updater may add or remove hosts while it runs, and a removed host's updater points
    // into a host that is gone.
    std::vector<int> ids;
    ids.reserve(updaters().size());
    for (auto& [id, fn] : updaters()) ids.push_back(id);
    for (int id : ids) {
        const auto it = updaters().find(id);
        if (it == updaters().end()) continue;
        const auto fn = it->second;  // kept alive while it may remove itself
        fn(t);
    }
}

}  // namespace

Completion::~Completion() {
    if (callback) ostrel::post(std::move(callback));
}

void withTransaction(const Transaction& t, const std::function<void()>& body) {
    // Earlier plain writes jump on their own before these writes are attributed.
    if (plainPending) flushChanges();
    scopes().push_back({t, false});
    body();
    const bool changed = scopes().back().changed;
    scopes().pop_back();
    if (changed) runUpdaters(t);
}

void withAnimation(const Animation& animation, const std::function<void()>& body,
                   const std::function<void()>& completion) {
    Transaction t;
    t.animation = animation;
    if (completion) {
        t.completion = std::make_shared<Completion>();
        t.completion->callback = completion;
    }
    withTransaction(t, body);
}

void withoutAnimation(const std::function<void()>& body) {
    Transaction t;
    t.disablesAnimations = true;
    withTransaction(t, body);
}

void noteChange() {
    if (!scopes().empty()) {
        scopes().back().changed = true;
        return;
    }
    plainPending = true;
    if (plainScheduled) return;
    plainScheduled = true;
    ostrel::post([] {
        plainScheduled = false;
        flushChanges();
    });
}

const Transaction& currentTransaction() {
    static const Transaction plain;
    return scopes().empty() ? plain : scopes().back().transaction;
}

int addUpdater(std::function<void(const Transaction&)> update) {
    const int id = nextUpdaterId++;
    updaters()[id] = std::move(update);
    return id;
}

void removeUpdater(int id) {
    updaters().erase(id);
}

void flushChanges() {
    if (!plainPending) return;
    plainPending = false;
    runUpdaters(Transaction{});
}

bool changesPending() {
    return plainPending;
}

}  // namespace kit
