// Window titles over a private xcb connection: requests go out together and their replies are polled
// for until the deadline, so that a slow server or window never holds the caller longer.
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "island/core/log.h"
#include "island/platform/window_titles.h"

namespace ostrel {

namespace {

using Clock = std::chrono::steady_clock;

// Counts the windows that matched, not those looked at, so the titles take at most 128 requests.
constexpr size_t maxWindows = 64;
// Property lengths are asked for in units of four bytes: 256 of them are 1024 bytes, to which a
// title of 2000 letters is cut.
constexpr uint32_t titleWords = 256;  // 1 KiB
// A window id fills one such unit, so the number serves both as a property length and as a count
// of children.
constexpr uint32_t listWords = 4096;  // top-level windows read from the list
// Bounds one sleep, so that xcb's queue is looked at again even while the socket stays quiet.
constexpr int maxPollMs = 50;

// Answers each question in batches: the list of windows, then the owner of each window, then the
// names of those that match. A batch is sent whole before await() collects its replies, so it
// costs about one round trip however many windows there are. All batches of a call share one
// deadline, and a window whose reply is missing drops out. The connection and the atoms are kept
// between calls without a lock, hence the single calling thread.
class XcbWindowTitles : public WindowTitles {
public:
    ~XcbWindowTitles() override {
        // A connection that failed to open is still an object to be freed, so its error state is
        // not asked here.
        if (c_) xcb_disconnect(c_);
    }

    QStringList of(qint64 pid, const QString& appClass, double seconds) override {
        const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                              std::chrono::duration<double>(seconds));
        if (!connected(deadline)) return {};
        const std::vector<xcb_window_t> windows = topLevels(deadline);

        // Whose windows they are: their process, or their class.
        std::vector<unsigned> asked;
        // The process id is one 32-bit number; the class is text and gets the same limit as a
        // title.
        for (xcb_window_t w : windows)
            asked.push_back(pid > 0 ? property(w, pidAtom_, XCB_ATOM_CARDINAL, 1)
                                    : property(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, titleWords));
        std::vector<xcb_window_t> theirs;
        std::vector<void*> owners = await(asked, deadline);
        for (size_t i = 0; i < windows.size(); ++i) {
            auto* reply = static_cast<xcb_get_property_reply_t*>(owners[i]);
            // A window without a process id counts as 0, which cannot equal a pid above 0.
            if (reply && theirs.size() < maxWindows &&
                (pid > 0 ? pidOf(reply) == pid : classMatches(reply, appClass)))
                theirs.push_back(windows[i]);
            std::free(reply);
        }

        std::vector<unsigned> names;
        for (xcb_window_t w : theirs) {
            // Two requests for each window, so window i has its replies at 2 * i and 2 * i + 1.
            // The second is the older title property, used when the first gives no text.
            names.push_back(property(w, netNameAtom_, utf8Atom_, titleWords));
            names.push_back(property(w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, titleWords));
        }
        std::vector<void*> replies = await(names, deadline);
        QStringList titles;
        for (size_t i = 0; i < theirs.size(); ++i) {
            QString title = text(static_cast<xcb_get_property_reply_t*>(replies[2 * i]));
            if (title.isEmpty()) title = text(static_cast<xcb_get_property_reply_t*>(replies[2 * i + 1]));
            if (!title.isEmpty()) titles << title;
        }
        // Freed only here, since text() copies the characters and leaves the reply to its caller.
        for (void* reply : replies) std::free(reply);
        return titles;
    }

private:
    // Connects once; the atoms are asked for again until they have come.
    bool connected(Clock::time_point deadline) {
        // One attempt for the object's life: a missing display is logged once, and later calls
        // return quietly at the check below.
        if (!tried_) {
            tried_ = true;
            int screen = 0;
            if (!qgetenv("DISPLAY").isEmpty()) c_ = xcb_connect(nullptr, &screen);
            if (!c_ || xcb_connection_has_error(c_)) {
                logLine(QStringLiteral("media: no X display, browser media get no site label"));
                return false;
            }
            xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
            // Steps to the screen that the display name chose: ":0.1" gives 1 and so one step.
            for (int i = 0; i < screen && it.rem; ++i) xcb_screen_next(&it);
            if (it.rem) root_ = it.data->root;
        }
        if (!c_ || xcb_connection_has_error(c_) || root_ == XCB_WINDOW_NONE) return false;
        if (pidAtom_ != XCB_ATOM_NONE) return true;
        std::vector<unsigned> interned;
        // The names must stay in the order of the targets below, as replies are matched to them by
        // position.
        for (const char* name : {"_NET_CLIENT_LIST", "_NET_WM_PID", "_NET_WM_NAME", "UTF8_STRING"})
            interned.push_back(xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name).sequence);
        std::vector<void*> atoms = await(interned, deadline);
        xcb_atom_t* targets[] = {&clientListAtom_, &pidAtom_, &netNameAtom_, &utf8Atom_};
        for (size_t i = 0; i < atoms.size(); ++i) {
            if (atoms[i]) *targets[i] = static_cast<xcb_intern_atom_reply_t*>(atoms[i])->atom;
            std::free(atoms[i]);
        }
        return pidAtom_ != XCB_ATOM_NONE;
    }

    // The window manager's list of client windows; without one, the root's children.
    std::vector<xcb_window_t> topLevels(Clock::time_point deadline) {
        std::vector<void*> list =
            await({property(root_, clientListAtom_, XCB_ATOM_WINDOW, listWords)}, deadline);
        std::vector<xcb_window_t> windows;
        // A property that does not exist is answered with format 0, which leads on to the root's
        // children.
        if (auto* reply = static_cast<xcb_get_property_reply_t*>(list[0]); reply && reply->format == 32) {
            const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            windows.assign(ids, ids + xcb_get_property_value_length(reply) / 4);
        }
        std::free(list[0]);
        if (!windows.empty()) return windows;
        std::vector<void*> tree = await({xcb_query_tree(c_, root_).sequence}, deadline);
        if (auto* reply = static_cast<xcb_query_tree_reply_t*>(tree[0])) {
            const xcb_window_t* children = xcb_query_tree_children(reply);
            windows.assign(children,
                           children + std::min(xcb_query_tree_children_length(reply), int(listWords)));
        }
        std::free(tree[0]);
        return windows;
    }

    // Only queues the request. The number returned must be passed to await(), which takes or
    // discards the reply.
    unsigned property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type, uint32_t words) {
        return xcb_get_property(c_, 0, w, name, type, 0, words).sequence;
    }

    // The replies of the requests, in their order; null for those that failed or came too late.
    std::vector<void*> await(const std::vector<unsigned>& requests, Clock::time_point deadline) {
        // The requests may still lie in xcb's output buffer, and waiting for their replies would
        // then be in vain.
        xcb_flush(c_);
        std::vector<void*> replies(requests.size(), nullptr);
        std::vector<bool> done(requests.size(), false);
        size_t left = requests.size();
        while (left > 0 && !xcb_connection_has_error(c_)) {
            bool progress = false;
            for (size_t i = 0; i < requests.size(); ++i) {
                if (done[i]) continue;
                xcb_generic_error_t* error = nullptr;
                // Zero means no answer yet. A failed request counts as answered, with an error and
                // a null reply, so done is kept apart from replies.
                if (!xcb_poll_for_reply(c_, requests[i], &replies[i], &error)) continue;
                std::free(error);
                done[i] = true;
                progress = true;
                --left;
            }
            const auto remaining =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            // Checked after a pass over the requests, so replies that are already here are taken
            // even when the deadline has passed.
            if (left == 0 || remaining <= 0) break;
            // Sleeps only after a pass that brought nothing, as further replies may already be
            // queued behind the last one.
            if (!progress) {
                pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
                ::poll(&fd, 1, int(std::min<long long>(remaining, maxPollMs)));
            }
        }
        // Tells xcb to throw away the replies that come later; otherwise it would keep them for a
        // caller that no longer asks.
        for (size_t i = 0; i < requests.size(); ++i)
            if (!done[i]) xcb_discard_reply(c_, requests[i]);
        return replies;
    }

    static qint64 pidOf(xcb_get_property_reply_t* reply) {
        if (reply->format != 32 || xcb_get_property_value_length(reply) < 4) return 0;
        return *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    }

    // WM_CLASS holds the instance and the class name, each ended by a zero byte.
    static bool classMatches(xcb_get_property_reply_t* reply, const QString& appClass) {
        // The value ends in a zero byte, so the split below yields an empty last piece, which an
        // empty class would match in every window.
        if (appClass.isEmpty() || reply->format != 8) return false;
        const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        for (const QByteArray& name : value.split('\0'))
            if (QString::fromUtf8(name).compare(appClass, Qt::CaseInsensitive) == 0) return true;
        return false;
    }

    // Empty for a missing reply or property. Bytes that are not UTF-8 become replacement
    // characters, so "Caf\xe9" still gives a readable title.
    static QString text(xcb_get_property_reply_t* reply) {
        if (!reply || reply->format != 8) return {};
        return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                 xcb_get_property_value_length(reply));
    }

    bool tried_ = false;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t clientListAtom_ = XCB_ATOM_NONE;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    xcb_atom_t netNameAtom_ = XCB_ATOM_NONE;
    xcb_atom_t utf8Atom_ = XCB_ATOM_NONE;
};

}  // namespace

// Does not connect yet: DISPLAY is read at the first question, and without a display the answers
// are empty lists.
std::unique_ptr<WindowTitles> makeWindowTitles() {
    return std::make_unique<XcbWindowTitles>();
}

}  // namespace ostrel
