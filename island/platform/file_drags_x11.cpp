// File drags in other programs: XFixes owner changes of the X11 drag selection, the owner's offered
// types, and the left button and pointer from XInput2 raw events (which arrive during the source's grab).
#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#include <xcb/xinput.h>

#include <QCursor>
#include <QHash>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "island/core/log.h"
#include "island/core/time_source.h"
#include "island/platform/file_drags.h"
#include "island/platform/x11.h"

namespace ostrel {

namespace {

// The property read counts its length in 32-bit units, so this is also the largest number of atoms
// taken from one list, 256 bytes.
constexpr uint32_t kMaxTypes = 64;
constexpr double kPointerInterval = 1.0 / 60;  // seconds between two pointer reads

// X events enter through handle(). Owner changes update the counter and ask the new owner for its
// types, the answer fills offered_, and raw input events drive the three callbacks. types() reads
// the owner's window on demand, so it waits for the X server.
class X11FileDrags : public FileDrags {
public:
    X11FileDrags() {
        // Every early return below leaves the object usable but silent: the counter stays 0,
        // types() is empty and no callback is called.
        c_ = x11::connection();
        if (!c_) {
            logLine("file drags off: no X11 connection");
            return;
        }
        const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(c_, &xcb_xfixes_id);
        xinput_ = x11::extensionOpcode("XInputExtension");
        if (!fixes || !fixes->present || !xinput_ || !hasRawEventsDuringGrabs()) {
            logLine("file drags off: the X server lacks XFixes or XInput 2.1");
            return;
        }
        // The server assigns extension event numbers at run time, so handle() recognises owner
        // changes by their offset from this base.
        fixesEvent_ = fixes->first_event;
        // XFixes expects the client to state its version before it makes other requests. The reply
        // itself is not used, only waited for and freed.
        std::free(xcb_xfixes_query_version_reply(c_, xcb_xfixes_query_version(c_, 5, 0), nullptr));
        selection_ = intern("XdndSelection");
        typeList_ = intern("XdndTypeList");
        targets_ = intern("TARGETS");
        landing_ = intern("OSTREL_DRAG_TARGETS");

        // An unmapped window of our own hears the owner changes and receives the TARGETS answers.
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, 0, window_, x11::root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        // The destroy and close events matter as much as a new owner: they report a drag whose
        // source quit or crashed without giving the selection up.
        xcb_xfixes_select_selection_input(c_, window_, selection_,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        x11::selectRootInput(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS |
                             XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE | XCB_INPUT_XI_EVENT_MASK_RAW_MOTION);
        // Requests without a reply wait in xcb's output buffer; without the flush the selections
        // above might not take effect until something else is sent.
        xcb_flush(c_);
        x11::addEventHandler([this](xcb_generic_event_t* e) { return handle(e); });
    }

    quint64 changeCount() override { return count_; }

    QStringList types() override {
        // Without an owner there is no window to read from, and no drag is under way.
        if (owner_ == XCB_NONE) return {};
        // Sources with few types may set their list late or not at all; then TARGETS stands in.
        QStringList listed = atomNames(readAtoms(owner_, typeList_, false));
        // The owner's own list wins whenever it has entries. Right after an owner change both can
        // be empty, until the TARGETS answer has arrived.
        return listed.isEmpty() ? offered_ : listed;
    }

private:
    bool hasRawEventsDuringGrabs() {
        // Qt announces 2.2 or later on this connection; a lower request than that would be refused.
        auto* reply = xcb_input_xi_query_version_reply(c_, xcb_input_xi_query_version(c_, 2, 2), nullptr);
        // Accepts 2.1 and later: 2.0 fails, while 2.2 and 3.0 pass. A missing reply counts as too
        // old.
        bool ok =
            reply && (reply->major_version > 2 || (reply->major_version == 2 && reply->minor_version >= 1));
        std::free(reply);
        return ok;
    }

    xcb_atom_t intern(const char* name) {
        auto* reply =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr);
        // A failed request gives XCB_NONE instead of stopping the setup.
        xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }

    std::vector<xcb_atom_t> readAtoms(xcb_window_t window, xcb_atom_t property, bool remove) {
        // With remove set, the server deletes the property once it has been read to its end. That
        // is meant for the landing property on our own window; the list on the source's window is
        // read without it.
        auto* reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, remove, window, property, XCB_ATOM_ATOM, 0, kMaxTypes), nullptr);
        std::vector<xcb_atom_t> atoms;
        // Another program wrote this property, so its type and item width are checked before the
        // bytes are read as atoms; otherwise the list stays empty.
        if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
            auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            // The length is in bytes, so 12 bytes are 3 atoms. They are copied because the data
            // lies inside the reply, which is freed next.
            atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return atoms;
    }

    QStringList atomNames(const std::vector<xcb_atom_t>& atoms) {
        // All name requests go out before the first reply is read, so a list of unknown atoms
        // costs about one round trip instead of one for each atom.
        std::vector<std::pair<xcb_atom_t, xcb_get_atom_name_cookie_t>> asked;
        for (xcb_atom_t atom : atoms)
            if (!names_.contains(atom)) asked.emplace_back(atom, xcb_get_atom_name(c_, atom));
        for (auto& [atom, cookie] : asked) {
            auto* reply = xcb_get_atom_name_reply(c_, cookie, nullptr);
            // The name in the reply has no terminating zero, so its length is passed along. A
            // failed lookup is stored as an empty name, which keeps it from being asked again and
            // keeps one list entry for each atom.
            names_.insert(atom, reply ? QString::fromLatin1(xcb_get_atom_name_name(reply),
                                                            xcb_get_atom_name_name_length(reply))
                                      : QString());
            std::free(reply);
        }
        QStringList list;
        for (xcb_atom_t atom : atoms) list.append(names_.value(atom));
        return list;
    }

    bool handle(xcb_generic_event_t* e) {
        // The top bit marks events sent by another client. Selection answers arrive that way, so
        // without the mask 31 would read as 159 and never match.
        uint8_t type = e->response_type & 0x7f;
        if (type == fixesEvent_ + XCB_XFIXES_SELECTION_NOTIFY) {
            auto* change = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(e);
            // Events for other windows are passed on by returning false; true ends the handling of
            // our own.
            if (change->window != window_) return false;
            ownerChanged(change->owner, change->selection_timestamp);
            return true;
        }
        if (type == XCB_SELECTION_NOTIFY) {
            auto* answer = reinterpret_cast<xcb_selection_notify_event_t*>(e);
            if (answer->requestor != window_) return false;
            // An answer for an earlier owner carries that owner's time and is dropped.
            if (answer->property != XCB_NONE && answer->time == ownerTime_)
                offered_ = atomNames(readAtoms(window_, landing_, true));
            return true;
        }
        if (type == XCB_GE_GENERIC) {
            auto* ge = reinterpret_cast<xcb_ge_generic_event_t*>(e);
            // Generic events of several extensions share one type, so the opcode tells them apart.
            // The button layout is used for motion events too, where raw() ignores the detail.
            if (ge->extension == xinput_)
                raw(ge->event_type, reinterpret_cast<xcb_input_raw_button_press_event_t*>(e)->detail);
        }
        return false;  // raw events are shared with Qt and the other layers
    }

    void ownerChanged(xcb_window_t owner, xcb_timestamp_t time) {
        ++count_;
        owner_ = owner;
        ownerTime_ = time;
        // Cleared before the new owner answers, so types() cannot show the previous drag's types
        // for the new one.
        offered_.clear();
        if (owner == XCB_NONE) return;
        // The owner's timestamp goes out with the request and comes back in the answer, which is
        // how handle() matches the two. The result is written to the landing property on our
        // window.
        xcb_convert_selection(c_, window_, selection_, targets_, landing_, time);
        xcb_flush(c_);
    }

    void raw(uint16_t eventType, uint32_t detail) {
        switch (eventType) {
            case XCB_INPUT_RAW_BUTTON_PRESS:
                // The detail of a raw button event is the button number, and 1 is the left button.
                if (detail != 1) return;
                held_ = true;
                if (onPress) onPress();
                return;
            case XCB_INPUT_RAW_BUTTON_RELEASE:
                if (detail != 1) return;
                // This must run while held_ is still true, because readPointer() reports nothing
                // once the button counts as up. Receivers thus get the final position before
                // onRelease.
                if (pendingRead_.active()) {  // the last position counts before the release
                    pendingRead_.cancel();
                    readPointer();
                }
                held_ = false;
                if (onRelease) onRelease();
                return;
            case XCB_INPUT_RAW_MOTION:
                // Motion with the button up is dropped here, so idle pointer movement costs no
                // pointer reads.
                if (held_) pointerMoved();
                return;
        }
    }

    void pointerMoved() {
        // A read is already due and will pick up the newest position, so further moves need no
        // timer of their own.
        if (pendingRead_.active()) return;
        // The time left until the next allowed read: with the last read at 10.000 s and a move at
        // 10.005 s, about 0.012 s remain. At 10.020 s the result is negative and the pointer is
        // read at once.
        double wait = lastRead_ + kPointerInterval - timeSource().monotonic();
        if (wait <= 0)
            readPointer();
        else  // the move that comes too soon is read a little later, so the last one is never lost
            pendingRead_ = timeSource().after(wait, [this] { readPointer(); });
    }

    void readPointer() {
        lastRead_ = timeSource().monotonic();
        // The position is read here because the handler passes on no coordinates from the raw
        // event. The test of held_ also covers a delayed read that runs when the button is no
        // longer down.
        if (held_ && onDrag) onDrag(QPointF(QCursor::pos()));
    }

    xcb_connection_t* c_ = nullptr;
    uint8_t xinput_ = 0;
    uint8_t fixesEvent_ = 0;
    xcb_atom_t selection_ = XCB_NONE, typeList_ = XCB_NONE, targets_ = XCB_NONE, landing_ = XCB_NONE;
    xcb_window_t window_ = XCB_NONE;
    // Names stay cached for the life of the object, which works because an atom keeps its name as
    // long as the X server runs.
    QHash<xcb_atom_t, QString> names_;

    quint64 count_ = 0;
    xcb_window_t owner_ = XCB_NONE;
    xcb_timestamp_t ownerTime_ = 0;
    QStringList offered_;  // the owner's TARGETS, once it answered

    bool held_ = false;
    // Starting below zero makes the first move of all read the pointer without a wait.
    double lastRead_ = -1;
    TimerHandle pendingRead_;
};

}  // namespace

std::unique_ptr<FileDrags> makeFileDrags() {
    return std::make_unique<X11FileDrags>();
}

}  // namespace ostrel
