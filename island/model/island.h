// The island's one observable model: what it shows, its mode and size, and what follows from changes.
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <optional>

#include "island/core/records.h"
#include "island/core/time_source.h"
#include "island/model/effects.h"
#include "island/model/published.h"

namespace ostrel {

// Published fields announce every assignment to the view kit; plain fields notify nobody.
// Derived values (mode, size, running activities, satellites, search rows) are computed on each read.
// A QObject only so that timers and delayed steps can hold it weakly.
class Island final : public QObject {
public:
    using Mode = ostrel::Mode;

    // The kind of a running activity: a live activity (by key), the transfer, the call or the music.
    struct SatKind {
        enum class Case { live, transfer, call, music };
        Case kind = Case::transfer;
        QString key;  // live only

        static SatKind live(const QString& key) { return {Case::live, key}; }
        static SatKind transfer() { return {Case::transfer, {}}; }
        static SatKind call() { return {Case::call, {}}; }
        static SatKind music() { return {Case::music, {}}; }
        bool operator==(const SatKind& o) const {
            return kind == o.kind && (kind != Case::live || key == o.key);
        }
    };
    using Kind = std::optional<SatKind>;

    struct NoteGroup {
        QString app;  // the group's stackKey
        QList<NoteInfo> items;
    };

    Island();
    ~Island() override;

    // The outside effects; nullptr goes back to doing nothing. The caller keeps ownership.
    void useEffects(IslandEffects* effects);
    IslandEffects& effects() const { return *effects_; }

    // ---- Phone, calls and live activities
    Published<FoldInfo> fold;
    Published<qint64> macBattery{-1};
    Published<CallInfo> call;
    Published<std::optional<TransferInfo>> transfer;
    Published<QList<LiveInfo>> lives;
    Published<std::optional<QString>> liveFlash;
    bool livesSeeded = false;
    QHash<QString, QString> liveMemory;
    TimerHandle flashWork;
    bool held = false;
    Published<qint64> wakeGen{0};
    Published<Kind> focus;

    // ---- Media
    Published<std::optional<NowPlayingInfo>> np;
    Published<std::optional<NowPlayingInfo>> macNP;  // every store reports the Mac item to the host
    Published<std::optional<QImage>> art;            // likewise
    Published<std::optional<QImage>> foldArt;
    Watched<double> lastPlayed;  // seconds since 1970; every store re-arms idleTimer
    TimerHandle idleTimer;
    Published<std::optional<QString>> npSource;
    struct Want {
        NowPlayingInfo info;
        double until = 0;
    };
    std::optional<Want> want;

    // ---- Shown notification
    Published<std::optional<NoteInfo>> note;
    Published<QList<NoteInfo>> stack;
    Published<QList<QList<NoteInfo>>> noteQueue;
    Published<bool> stackOpen{false};
    Published<bool> noteOpen{false};
    Published<double> notePull{0};
    Published<double> noteHold{0};
    double noteClosedH = 0;
    bool notePeek = false;
    TimerHandle noteTimer;
    double noteSeen = 0;
    bool noteTouched = false;
    int shownCount = 0;

    // ---- Notes list
    Published<QList<NoteInfo>> notes;
    Published<bool> notesOpen{false};
    Published<QSet<QString>> openKeys;
    Published<QSet<QString>> cutKeys;
    Published<std::optional<QString>> fanApp;
    Published<std::optional<QString>> replyKey;
    Published<std::optional<int>> cleared;
    TimerHandle clearTimer;
    QSet<QString> hiddenKeys;
    Published<double> notesPull{0};

    // ---- Transient indications
    Published<std::optional<HudInfo>> hud;
    TimerHandle hudTimer;
    Published<std::optional<qint64>> charging;
    TimerHandle chargeTimer;
    Published<std::optional<PodsInfo>> pods;
    TimerHandle podsTimer;
    Published<std::optional<ToastInfo>> toast;
    TimerHandle toastTimer;
    Published<std::optional<QUrl>> shotAsk;
    Published<QString> askTitle{shotTitle};
    Published<QString> askSub{shotSub};
    TimerHandle shotTimer;
    TimerHandle transferDoneTimer;

    // ---- Search
    Published<bool> searchOpen{false};
    Published<QString> query;
    Published<int> sel{0};
    Published<QList<Person>> people;
    Published<QList<PhotoInfo>> photos;
    Published<std::optional<QString>> photosFor;
    Published<double> searchPull{0};
    Published<double> searchLift{0};
    Published<bool> searchArmed{false};
    TimerHandle armWork;

    // ---- Pointer, pull, drag and shelf
    Published<bool> hover{false};
    Published<int> satHover{0};
    bool pinHover = false;
    Published<double> pull{0};
    Published<double> hideLift{0};
    Published<bool> typing{false};
    Published<bool> dragOver{false};
    Published<QString> dropTarget;
    Published<QList<QUrl>> shelf;

    // ---- Satellites
    Published<double> satX{-40};
    Published<double> sat2X{-40};
    Published<bool> satLinger{false};
    Published<bool> sat2Linger{false};
    TimerHandle satHide;
    TimerHandle sat2Hide;
    SatKind lastSat = SatKind::transfer();
    SatKind lastSat2 = SatKind::transfer();

    // ---- Setup, intro and hand-over
    Published<std::optional<QString>> intro;
    Published<std::optional<QString>> upgradeFrom;
    Published<std::optional<SetupInfo>> setup;
    Published<bool> setupSwell{false};
    Published<bool> setupAsked{false};
    Published<bool> setupTrusted{false};
    Published<bool> bridging{false};

    // ---- Geometry
    double notchW = 186;
    double notchH = 32;
    bool hasNotch = true;
    Published<QHash<Mode, double>> measured;

    // ---- Settings
    bool sound = true;
    Published<bool> showPill{true};
    QString display = QStringLiteral("auto");
    bool askShots = true;
    bool askSaves = true;
    Published<qint64> themeTick{0};

    // ---- Mode ladder and size
    static constexpr double pullNotes = 108;
    static constexpr double pullSearch = 270;
    static constexpr double listSearch = 170;
    static constexpr double backToNotes = 110;
    static constexpr double hideFromSearch = 230;
    static constexpr double hold = 0.35;  // seconds a pull is held before search is armed
    static constexpr double pillCardR = 32;
    static constexpr double pillIdleW = 109;
    static constexpr double pillIdleH = 33;
    static constexpr double pillGap = 52;
    static const QSet<Mode>& fitted();

    Mode mode() const;
    QSizeF size(Mode m) const;
    double restH() const { return hasNotch ? notchH : 39.5; }
    double satD() const { return hasNotch ? notchH : 33; }
    double contentTop() const { return hasNotch ? notchH : 18.5; }
    double wingGap() const { return hasNotch ? notchW - 10 : pillGap; }
    double notesStretch() const;
    double noteStretch() const;
    double pullK() const;
    int pullStep() const;
    double searchHeight() const;
    double answerHeight() const;

    // ---- Running activities, live activities and satellites
    void setLives(const QList<LiveInfo>& list, bool held);
    static QString liveSig(const LiveInfo& live);
    void dropLive();
    void sleepWake(bool wake);
    bool inCall() const;
    bool musicLive() const;
    QList<SatKind> liveKinds() const;
    Kind lead() const;
    std::optional<LiveInfo> focusedLive() const;
    Kind shownKind() const;
    QList<SatKind> bubbleKinds() const;
    Kind satKind() const;
    Kind satKind2() const;
    bool satellite() const { return !bubbleKinds().isEmpty(); }
    bool satellite2() const { return bubbleKinds().size() >= 2; }
    void tapSatellite(const Kind& kind);
    void tickSatellite();
    void tickSatellite2();

    // ---- Notification banner flow
    void showNote(const NoteInfo& n);
    void dropNote();
    void peekNote(double dy);
    void endPeek(bool open);
    void closePulledNote();
    void setNotes(const QList<NoteInfo>& list);
    QList<NoteGroup> noteGroups() const;
    void setCut(const QString& key, bool cut);

    // ---- Notes list and clearing
    void openNotes();
    void closeNotes();
    void clearNote(const NoteInfo& n);
    void clearApp(const QString& key);
    void clearAll();
    void undoClear();
    void commitClear(bool close);
    void openNoteOnMac(const NoteInfo& n);

    // ---- Transient indications
    void showToast(const QString& icon, const QString& title, const QString& sub, double duration = 2.4);
    void showHud(const QString& kind, double value, bool muted);
    void showCharge(qint64 percent);
    void showPods(const PodsInfo& info);
    void setTransfer(const std::optional<TransferInfo>& t);
    static inline const QString shotTitle = QStringLiteral("Send this screenshot to your phone?");
    static inline const QString shotSub = QStringLiteral("It stays on this Mac unless you send it");
    void askShot(const QUrl& url, const QString& title, const QString& sub, bool saved, bool force);
    void askShot(const QUrl& url, bool saved, bool force) { askShot(url, shotTitle, shotSub, saved, force); }
    void dropShot();

    // ---- Search rows, answers and actions
    static const QList<Row>& actions();
    static const QList<Row>& macActions();
    QList<Row> actionRows() const;
    QList<Row> contextRows() const;
    std::optional<Answer> answer() const;
    QList<Row> results() const;
    void run(const Row& row);

    // ---- Media source, transport and volume
    std::optional<NowPlayingInfo> playing() const;
    std::optional<QImage> cover() const;
    void media(const QString& op);
    // The item to store for an incoming one, with the optimistic play state applied.
    NowPlayingInfo heldItem(const NowPlayingInfo& info);
    void seek(double seconds);
    void setVolume(double v);
    double volume() const;
    QString outputName() const;
    void openPlayer();

    // ---- Opening, closing and dismissal of the panels
    void openSearch();
    void closeSearch();
    void toggleSearch();
    void armSearch(bool on);
    void escPressed();
    bool dismissable() const;
    void dismissAll();
    void hideAll();

private:
    QSizeF rawSize(Mode m) const;
    bool running(const SatKind& kind) const;
    QString normalisedQuery() const;
    void present(const QList<NoteInfo>& group);
    void armNoteTimer();
    void tick(bool second);
    void lastPlayedChanged();
    void scheduleToastEnd(const ToastInfo& t, double duration);

    IslandEffects* effects_;
};

}  // namespace ostrel
