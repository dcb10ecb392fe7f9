// Change attribution: the transaction stack, the gathered plain update, the hosts and the observers.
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

std::map<int, ChangeListener>& listeners() {
    static std::map<int, ChangeListener> l;
    return l;
}

bool plainPending = false;
bool plainScheduled = false;
int nextId = 1;

// By id: a callee may add or remove entries while it runs, and a removed one points into a host
// that is gone; each function is copied so that it stays alive while it removes itself.
template <class Map, class Call>
void eachById(Map& map, Call call) {
    std::vector<int> ids;
    ids.reserve(map.size());
    for (auto& [id, entry] : map) ids.push_back(id);
    for (int id : ids) {
        const auto it = map.find(id);
        if (it == map.end()) continue;
        const auto entry = it->second;
        call(entry);
    }
}

void runUpdaters(const Transaction& t) {
    eachById(updaters(), [&](const auto& fn) { fn(t); });
}

void runPlain() {
    if (!plainPending) return;
    plainPending = false;
    runUpdaters(Transaction{});
}

}  // namespace

Completion::~Completion() {
    if (callback) ostrel::post(std::move(callback));
}

bool sameTransaction(const Transaction& a, const Transaction& b) {
    return a.animation == b.animation && a.disablesAnimations == b.disablesAnimations &&
           a.completion == b.completion;
}

void withTransaction(const Transaction& t, const std::function<void()>& body) {
    // Earlier plain writes are reported on their own before these writes.
    runPlain();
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

void noteChange(bool changes) {
    // A copy: a host catching up may run hooks that open transactions of their own.
    const Transaction t = currentTransaction();
    eachById(listeners(), [&](const ChangeListener& l) { l.beforeWrite(t, changes); });
    if (!scopes().empty()) {
        scopes().back().changed = true;
        return;
    }
    plainPending = true;
    if (plainScheduled) return;
    plainScheduled = true;
    ostrel::post([] {
        plainScheduled = false;
        runPlain();
    });
}

const Transaction& currentTransaction() {
    static const Transaction plain;
    return scopes().empty() ? plain : scopes().back().transaction;
}

int addListener(ChangeListener listener) {
    const int id = nextId++;
    listeners()[id] = std::move(listener);
    return id;
}

void removeListener(int id) {
    listeners().erase(id);
}

int addUpdater(std::function<void(const Transaction&)> update) {
    const int id = nextId++;
    updaters()[id] = std::move(update);
    return id;
}

void removeUpdater(int id) {
    updaters().erase(id);
}

void flushChanges() {
    runPlain();
    eachById(listeners(), [](const ChangeListener& l) { l.flush(); });
}

bool changesPending() {
    return plainPending;
}

}  // namespace kit
