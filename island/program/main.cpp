// The island's program entry: flags, the mode named by the first matching option, and the normal island.
#include <xcb/xcb.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "island/core/format.h"
#include "island/core/log.h"
#include "island/core/time_source.h"
#include "island/core/wire.h"
#include "island/kit/host.h"
#include "island/kit/transaction.h"
#include "island/model/island.h"
#include "island/model/process.h"
#include "island/model/start_values.h"
#include "island/panel/geometry.h"
#include "island/panel/morph.h"
#include "island/panel/panel.h"
#include "island/panel/root_view.h"
#include "island/panel/shortcuts.h"
#include "island/platform/file_drags.h"
#include "island/platform/file_facts.h"
#include "island/platform/file_watch.h"
#include "island/platform/hot_keys.h"
#include "island/platform/panel_window.h"
#include "island/platform/raw_input.h"
#include "island/platform/screens.h"
#include "island/platform/sleep_watch.h"
#include "island/platform/x11.h"
#include "island/program/added_modes.h"
#include "island/program/app_effects.h"
#include "island/program/bridge.h"
#include "island/program/dispatcher.h"
#include "island/program/media_probe.h"
#include "island/services/drag_watch.h"
#include "island/services/mac_media.h"
#include "island/services/mac_np_out.h"
#include "island/services/machine.h"
#include "island/services/pods_probe.h"
#include "island/services/save_watch.h"
#include "island/services/shot_watch.h"
#include "island/services/sound.h"
#include "island/setup/setup_flow.h"

namespace ostrel {
namespace {

// Start-up turns the command line into global flags, then gives control to one mode: the first in
// place order whose option matches, or else the normal island. The two ways of running that show a
// panel open alike: display choice, application object, panel height, effects, then the panel.
// Long-lived objects are function-local statics, so the hooks, timers and callbacks that use them
// stay valid until endProcess. Host messages arrive through Wire's reader and go to apply, whose
// handlers reach the panel and the set-up through hostHooks().
bool chosen(const AddedMode& mode, const QStringList& args) {
    return hasFollowing(args, mode.option, mode.following);
}

// The island draws on X11; without a reachable display it runs offscreen and says so.
void chooseDisplay() {
    // A platform already set in the environment wins, and no display is probed.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
    QByteArray display = qgetenv("DISPLAY");
    if (!display.isEmpty()) {
        // This connection is only a probe. xcb_connect returns an object even when it fails, so
        // the error check decides, and the object must be released in both cases.
        xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
        bool reachable = c && !xcb_connection_has_error(c);
        if (c) xcb_disconnect(c);
        if (reachable) {
            // Qt reads this variable while the application object is constructed, so chooseDisplay
            // must run before QApplication.
            qputenv("QT_QPA_PLATFORM", "xcb");
            return;
        }
    }
    // An empty DISPLAY and a failed connection both end here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    logLine("no display reachable: the island runs offscreen");
}

// Call this after QApplication exists, since the screens are known only then, and before
// buildPanel, which passes the height to the view and the panel. A first screen 982 high gives
// 922; with no screen the rule falls back to 840.
void setPanelHeight() {
    QList<QScreen*> screens = QGuiApplication::screens();
    PH = panelHeight(screens.isEmpty() ? std::nullopt
                                       : std::optional<double>(screens.first()->geometry().height()));
}

// The computer's own media: the reader, a poll every second and one at once; commands reach it through
// the effects.
void startMacMedia(AppEffects& effects) {
    // The effects receive only a raw pointer, so the reader is static and outlives this call. They
    // are given it before it starts.
    static std::unique_ptr<MacMedia> media = makeMacMedia(model());
    effects.useMacMedia(media.get());
    media->start();
}

// The demo uses the host's own message shape, so it passes through the same apply as real input.
// It has no call, lives or transfer, so applyState sets the call to idle and clears the other two;
// the missing volume is read as -1.
Message demoState() {
    return QJsonObject{
        {"t", "state"},
        {"fold",
         QJsonObject{{"battery", 82}, {"charging", true}, {"model", "Joss's Z Fold8"}, {"home", true}}},
        {"mac", 64},
        {"np", QJsonObject{{"title", "Glass Harbour"}, {"artist", "Lumen Fields"}, {"playing", true}}},
        {"people", QJsonArray{QJsonObject{{"name", "Suvi"},
                                          {"last", "On my way, bringing croissants"},
                                          {"app", "Signal"},
                                          {"convo", "c1"},
                                          {"pkg", "org.thoughtcrime.securesms"}}}},
    };
}

Message demoNote() {
    return QJsonObject{{"t", "note"},
                       {"key", "k"},
                       {"app", "Signal"},
                       {"title", "Suvi"},
                       {"text", "On my way, bringing croissants. Pain au chocolat or almond?"},
                       {"reply", true},
                       {"color", "#4f8cff"}};
}

// The panel with its window, screens, pointer and outside input, and the Alt+Space hot key.
void buildPanel() {
    // The view is built anew on each call of the lambda, so it reads the model and the panel size
    // as they are at that moment.
    static auto* content = new kit::HostWidget([] { return IslandView(model(), QSizeF(PW, PH)).body(); });
    // The raw input asks for the window id when it needs it, not now: until Panel::shared is set
    // below, the answer is 0.
    static Panel panel(model(), QSizeF(PW, PH),
                       {makePanelWindow(content), makeScreens(),
                        makeRawInput([] { return Panel::shared ? Panel::shared->window().windowId() : 0u; }),
                        [] { return QPointF(QCursor::pos()); }});
    // The picture hook and the drag watch's callbacks use this pointer without a null check, so it
    // must be set before any of them can run, and buildPanel must come before startWatchers.
    Panel::shared = &panel;
    if (panel.window().cutsToPicture())
        content->onPainted = [](const QImage& picture) { Panel::shared->window().cutTo(picture); };
    panel.watchOwnInput(content);
    panel.build();
    kit::noteChange();  // the views' first pass reads the notch the panel has just measured
    // Morph takes the panel, so it is made after the panel is built. Being static, it can be used
    // by the lambdas below without a capture.
    static Morph morph(panel, model());
    // Message handlers reach the panel only through these hooks: applySettings calls the first
    // when the pill setting changes and the second when the display setting changes.
    hostHooks().panelTrack = [] { panel.track(); };
    hostHooks().panelRescreen = [] { panel.rescreen(); };
    // The primary frame is read for each message, so a screen change between two messages is taken
    // into account.
    hostHooks().pour = [](const Message& m) { morph.pour(awtRect(m, panel.primaryFrame())); };
    hostHooks().pourEnd = [] { morph.fadeOut(); };
    Bridge::fold = [](const Bridge::Snapshot& s, std::function<void()> then) {
        // The snapshot's numbers are wrapped as a message so that the bridge's picture is placed
        // by the same awtRect conversion as "pour".
        QJsonObject rect{{"x", s.x}, {"y", s.y}, {"w", s.w}, {"h", s.h}};
        // The picture is put up at once, before the delay, so it is already in place when the fold
        // starts.
        morph.show(s.image, awtRect(rect, panel.primaryFrame()));
        // The bridge reports itself ready right after this; the fold starts 0.07 s later.
        timeSource().after(0.07, [then] { morph.fold(then); });
    };
}

// The drag watch always; the screenshot and download watchers only in the full island.
void startWatchers(bool files) {
    // The watch is given a reference to this object, so both are static and this one is made
    // first.
    static std::unique_ptr<FileDrags> drags = makeFileDrags();
    static DragWatch dragWatch(model(), {*drags,
                                         [] {
                                             auto screen = Panel::shared->screen();
                                             return screen ? std::optional(screen->frame) : std::nullopt;
                                         },
                                         [] { Panel::shared->window().setClickThrough(false); }});
    dragWatch.start();
    // Statics are constructed when control first reaches them, so a run without files never
    // creates the folder watch at all.
    if (!files) return;
    static std::unique_ptr<FileWatch> folders = makeFileWatch();
    static ShotWatch shots(model(), *folders, birthTime);
    // The download watcher is given the screenshot watcher, which must therefore be constructed
    // first.
    static SaveWatch saves(model(), *folders, shots);
    shots.start(ShotWatch::folders());
    saves.start(SaveWatch::folders());
}

// Takes only the words after "--bridge". buildPanel has to come before Bridge::run because it
// installs Bridge::fold. Unlike the island, this mode starts no watchers, host reader, hot key or
// machine services.
int runBridge(int argc, char** argv, const QStringList& bridgeArgs) {
    chooseDisplay();
    QApplication app(argc, argv);
    // Without this, Qt would leave the event loop as soon as the last window closed.
    app.setQuitOnLastWindowClosed(false);
    setPanelHeight();
    useProgramEffects();
    buildPanel();
    Bridge::run(bridgeArgs);
    app.exec();
    endProcess(0);
}

// The order carries the rules: the application comes before screens and widgets, the height before
// the panel, and the hooks before the reader, so that no host message finds one unset. "ready" is
// sent only after the reader has been started.
int runIsland(int argc, char** argv, const QStringList& args) {
    chooseDisplay();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    setPanelHeight();
    AppEffects& effects = useProgramEffects();
    // Added modes may also take part in the normal island; those without a join function are
    // skipped. This happens before the panel is built.
    for (const AddedMode& mode : addedModes())
        if (mode.joinIsland) mode.joinIsland();

    Sound::shared();
    buildPanel();
    static SetupFlow setup(model(), x11::inputTrusted);
    hostHooks().setup = [](const Message& message) { setup.apply(message); };
    static std::unique_ptr<HotKeys> hotKeys = makeHotKeys();
    registerHotKey(*hotKeys, model());
    static Machine machine(model());
    // applyState asks this for every state message: once the machine has its own reading, the
    // host's "mac" number is ignored.
    hostHooks().hasPowerSource = [] { return machine.power.hasReading(); };
    machine.power.start();
    // A test run leaves out the folder watchers, the machine's keys, the media reader and the
    // earbuds. The hot key, power reading, drag watch and sleep watch still run.
    const bool test = args.contains("--test");
    // In the Mac-only edition the folders are not watched either, in line with applySettings,
    // which keeps both ask settings off there.
    startWatchers(!test && !macOnly);
    if (!test) {
        machine.keys.start();
        startMacMedia(effects);
    }

    Wire::startReader([](const Message& message) { apply(message); }, [] { endProcess(0); });
    if (args.contains("--demo"))
        timeSource().after(0.5, [] {
            apply(demoState());
            apply(demoNote());
        });
    Wire::send(QJsonObject{{"e", "ready"}});

    static std::unique_ptr<SleepWatch> sleepWatch = makeSleepWatch();
    // The watch reports true for going to sleep while the model expects true for waking, hence the
    // negation. applyState compares the model's wake generation with the one in each message.
    sleepWatch->listen([](bool goingToSleep) { model().sleepWake(!goingToSleep); });
    // The earbuds use the sleep watch a second from now, so it must already exist and must be
    // static.
    if (!test) timeSource().after(1.0, [] { machine.startEarbuds(*sleepWatch); });
    Panel::shared->rescreen();

    app.exec();
    endProcess(0);
}

// The program's own modes and the added ones, in the order their options are tested.
std::vector<AddedMode> modesInOrder() {
    std::vector<AddedMode> modes = addedModes();
    modes.push_back({QStringLiteral("--bridge"), ModePlace::bridge, [](int argc, char** argv, const QStringList& args) {
                         // For "--dev --bridge a b" the option is at index 1, so the bridge gets
                         // "a b". Options placed before "--bridge" are not passed on, but run has
                         // already read its flags from the whole line.
                         return runBridge(argc, argv, args.mid(args.indexOf(QStringLiteral("--bridge")) + 1));
                     }});
    modes.push_back({QStringLiteral("--media-probe"), ModePlace::mediaProbe,
                     [](int argc, char** argv, const QStringList&) -> int {
                         // The probes have no window, so a core application is enough and no
                         // display is chosen.
                         QCoreApplication app(argc, argv);
                         startMacMedia(useProgramEffects());
                         runMediaProbe();
                         app.exec();
                         endProcess(0);
                     }});
    modes.push_back({QStringLiteral("--pods-probe"), ModePlace::podsProbe,
                     [](int argc, char** argv, const QStringList& args) -> int {
                         QCoreApplication app(argc, argv);
                         runPodsProbe(args.contains(QStringLiteral("--once")));
                         app.exec();
                         endProcess(0);
                     }});
    // The sort must be stable: modes with the same place keep their order in the list, which puts
    // the added ones before the three appended here.
    std::stable_sort(modes.begin(), modes.end(),
                     [](const AddedMode& a, const AddedMode& b) { return a.place < b.place; });
    return modes;
}

int run(int argc, char** argv) {
    QStringList args;
    // Counting starts at 1 because the first argument is the program's own name.
    for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
    // These globals are set before any mode is looked up or run, since later code such as
    // startWatchers' caller and the message handlers depends on them.
    tracing = args.contains("--trace");
    macOnly = args.contains("--mac-only");
    devBuild = args.contains("--dev");

    // The chosen mode runs inside the loop, while the list returned by modesInOrder is still
    // alive. The first match wins, and later options are not tested.
    for (const AddedMode& mode : modesInOrder())
        if (chosen(mode, args)) return mode.run(argc, argv, args);
    return runIsland(argc, argv, args);
}

}  // namespace
}  // namespace ostrel

int main(int argc, char** argv) {
    return ostrel::run(argc, argv);
}
