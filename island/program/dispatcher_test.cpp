// The host message dispatcher on a model with recorded effects and a virtual clock.
#include "island/program/dispatcher.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "island/core/theme.h"
#include "island/program/host_fixture.h"
#include "island/search/fetcher.h"

using namespace ostrel;

namespace {

// Feeds JSON messages to apply and checks what they leave behind in the model, in the messages
// sent to the host, in the recorded effects and in the recorded animation updates. The fixture
// supplies the model, these records and a virtual clock that advance moves, so timeouts are tested
// without waiting. A test that counts records calls forget first, so that only its own messages
// show up. The hooks are shared by the whole process, so tests that need one plug in their own
// before sending.
class DispatcherTest : public HostTest {};

TEST_F(DispatcherTest, MessagesOfNoKnownKindChangeAndWriteNothing) {
    forget();
    // "Ping" and "NOTE" differ from real kinds only in case, and 5 is not a string; none of them
    // may match a branch.
    for (const char* json :
         {R"({})", R"({"t":""})", R"({"t":"Ping"})", R"({"t":"NOTE","key":"k"})", R"({"t":5})"})
        apply(*m, hostMessage(json));
    // Flushed before the check, so that a change still pending would show up in the updates.
    kit::flushChanges();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(fx.calls.isEmpty());
    EXPECT_TRUE(updates.isEmpty());
}

TEST_F(DispatcherTest, PingWritesExactlyOnePong) {
    forget();
    // The extra field "x" must neither stop the answer nor end up in it.
    apply(*m, hostMessage(R"({"t":"ping","x":1})"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], (QJsonObject{{"e", "pong"}}));
    kit::flushChanges();
    EXPECT_TRUE(updates.isEmpty());
}

TEST_F(DispatcherTest, HudClampsItsLevelButTheDebugHookDoesNot) {
    struct Case {
        const char* json;
        double value;
    } cases[] = {{R"({"t":"hud","kind":"volume","v":1.7})", 1},
                 {R"({"t":"hud","kind":"volume","v":-3})", 0},
                 {R"({"t":"hud","kind":"volume"})", 0},
                 {R"({"t":"hud","kind":"volume","v":0.4})", 0.4},
                 {R"({"t":"debug","hud":"volume","v":1.7})", 1.7}};
    // The level -3 and the missing one, read as -1, both end at 0, while the debug message hands
    // 1.7 on as it is.
    for (const Case& c : cases) {
        apply(*m, hostMessage(c.json));
        ASSERT_TRUE(m->hud) << c.json;
        EXPECT_EQ(m->hud->kind, "volume");
        EXPECT_DOUBLE_EQ(m->hud->value, c.value) << c.json;
    }
}

TEST_F(DispatcherTest, ToastDefaultsAndItsSound) {
    // Zero seconds means the default time, the missing icon becomes the checkmark, and the empty
    // sound name plays nothing.
    apply(*m, hostMessage(R"({"t":"toast","title":"Sent","secs":0,"sound":""})"));
    ASSERT_TRUE(m->toast);
    EXPECT_EQ(m->toast->icon, "checkmark");
    EXPECT_EQ(m->toast->title, "Sent");
    EXPECT_TRUE(fx.sounds().isEmpty());
    // The default is 2.4 seconds: at 2.3 the toast is still up, and at 2.5 it is gone.
    advance(2.3);
    EXPECT_TRUE(m->toast);
    advance(0.2);
    EXPECT_FALSE(m->toast);

    // A pan sent as -1 cannot be told from a missing one, so it plays at the centre, as the last
    // tap does without a pan.
    apply(*m, hostMessage(R"({"t":"toast","icon":"bell","secs":5,"sound":"sent","pan":-1})"));
    apply(*m, hostMessage(R"({"t":"sound","name":"tap","pan":0.5})"));
    apply(*m, hostMessage(R"({"t":"sound","name":"tap"})"));
    EXPECT_EQ(m->toast->icon, "bell");
    EXPECT_EQ(fx.sounds(), (QStringList{"sound sent 0 1", "sound tap 0.5 1", "sound tap 0 1"}));
    // At 4.9 of its 5 seconds the second toast must still be there, which shows that the first
    // one's timer does not end it.
    advance(4.9);
    EXPECT_TRUE(m->toast);
}

TEST_F(DispatcherTest, NoteIsBuiltFromItsFieldsAndShown) {
    apply(
        *m,
        hostMessage(
            R"({"t":"note","key":"k","app":"Signal","title":"Suvi","text":"Hi","reply":true,"color":"#4f8cff","icon":"i"})"));
    ASSERT_TRUE(m->note);
    EXPECT_EQ(m->note->key, "k");
    EXPECT_EQ(m->note->app, "Signal");
    EXPECT_EQ(m->note->title, "Suvi");
    EXPECT_EQ(m->note->text, "Hi");
    EXPECT_EQ(m->note->icon, "i");
    EXPECT_TRUE(m->note->reply);
    // The colour's hex pairs are fractions of 255: 4f is 79, 8c is 140 and ff is full.
    EXPECT_EQ(m->note->color, QColor::fromRgbF(0x4f / 255.0, 0x8c / 255.0, 1.0));
    // A single note keeps the default time and has no thread lines, since only the list form reads
    // those.
    EXPECT_EQ(m->note->at, 0);
    EXPECT_TRUE(m->note->lines.isEmpty());

    apply(*m, hostMessage(R"({"t":"note","key":"j","app":"Signal"})"));
    // Without a colour field the note is black.
    EXPECT_EQ(m->note->color, QColor(Qt::black));
}

TEST_F(DispatcherTest, NotesExpandConversationsNewestFirst) {
    // The first line holds a sender and a text parted by U+001F; the other two have no sender.
    QJsonObject o{
        {"key", "c"},       {"app", "Chat"},
        {"title", "Group"}, {"reply", true},
        {"at", 5000},       {"lines", QJsonArray{QString("A") + QChar(0x1f) + "B", "second", "third"}}};
    // The second entry has no lines and a time below zero, so it must come out as one note with
    // its bare key and the time 0.
    apply(*m, QJsonObject{{"t", "notes"}, {"list", QJsonArray{o, QJsonObject{{"key", "x"}, {"at", -7}}}}});
    // Three notes from the thread's lines and one from the plain entry.
    ASSERT_EQ(m->notes->size(), 4);
    const QList<NoteInfo>& n = m->notes;
    QString sep(QChar(0x0001));
    EXPECT_EQ(n[0].key, "c" + sep + "2");
    EXPECT_EQ(n[1].key, "c" + sep + "1");
    EXPECT_EQ(n[2].key, "c" + sep + "0");
    // The newest line keeps the entry's own time, and each older one lies a millisecond further
    // back.
    EXPECT_DOUBLE_EQ(n[0].at, 5);
    EXPECT_DOUBLE_EQ(n[1].at, 4.999);
    EXPECT_DOUBLE_EQ(n[2].at, 4.998);
    EXPECT_EQ(n[0].text, "third");
    // Sender and text are joined with a colon and a space.
    EXPECT_EQ(n[2].text, "A: B");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(n[i].app, "Chat");
        EXPECT_EQ(n[i].title, "Group");
        EXPECT_TRUE(n[i].reply);
        // The split notes carry no lines of their own, so they would not be expanded a second
        // time.
        EXPECT_TRUE(n[i].lines.isEmpty());
    }
    EXPECT_EQ(n[3].key, "x");
    EXPECT_EQ(n[3].at, 0);

    // A message without a list empties the notes.
    apply(*m, hostMessage(R"({"t":"notes"})"));
    EXPECT_TRUE(m->notes->isEmpty());
}

TEST_F(DispatcherTest, PhotosKeepItemsWithoutIdsAndAnEmptyQuery) {
    apply(*m, hostMessage(
                  R"({"t":"photos","items":[{"path":"/p/1.jpg","name":"one"},{"id":7,"path":"/p/2.jpg"}]})"));
    ASSERT_EQ(m->photos->size(), 2);
    EXPECT_EQ(m->photos.get()[0], (PhotoInfo{"", "/p/1.jpg", "one"}));
    // The numeric id 7 is not turned into text; the photo stays with an empty id and an empty
    // name.
    EXPECT_EQ(m->photos.get()[1], (PhotoInfo{"", "/p/2.jpg", ""}));
    // The query is set although it is empty, which is different from having no value at all.
    ASSERT_TRUE(m->photosFor);
    EXPECT_EQ(*m->photosFor, "");
}

TEST_F(DispatcherTest, ArtLoadsAnImageAndAnythingElseClearsIt) {
    QTemporaryDir dir;
    QString png = dir.filePath("art.png");
    QImage(4, 3, QImage::Format_ARGB32).save(png);
    apply(*m, QJsonObject{{"t", "art"}, {"path", png}});
    ASSERT_TRUE(m->foldArt);
    EXPECT_EQ(m->foldArt->size(), QSize(4, 3));
    // The cache key tells whether the image object was replaced, which comparing pixels could not
    // show for equal pictures.
    const qint64 shown = m->foldArt->cacheKey();
    apply(*m, QJsonObject{{"t", "art"}, {"path", png}});
    EXPECT_EQ(m->foldArt->cacheKey(), shown) << "the same picture keeps the image shown";
    apply(*m, QJsonObject{{"t", "art"}, {"path", dir.filePath("missing.png")}});
    EXPECT_FALSE(m->foldArt);
    // Puts the picture back first, so the folder has something to clear.
    apply(*m, QJsonObject{{"t", "art"}, {"path", png}});
    apply(*m, QJsonObject{{"t", "art"}, {"path", dir.path()}});  // a folder is no image
    EXPECT_FALSE(m->foldArt);
}

TEST_F(DispatcherTest, AskNeedsAPathAndIsForced) {
    // With both settings off the question must still come up, because the host asked for it
    // outright.
    m->askShots = false;
    m->askSaves = false;
    apply(*m, hostMessage(R"({"t":"ask","path":"","title":"T"})"));
    EXPECT_FALSE(m->shotAsk);
    // An empty path is dropped before askShot, so there is no sound either.
    EXPECT_TRUE(fx.sounds().isEmpty());
    apply(*m, hostMessage(R"({"t":"ask","path":"/tmp/f.png","title":"Send it?"})"));
    ASSERT_TRUE(m->shotAsk);
    EXPECT_EQ(m->shotAsk->toLocalFile(), "/tmp/f.png");
    EXPECT_EQ(m->askTitle.get(), "Send it?");
    EXPECT_EQ(m->askSub.get(), "");
    EXPECT_EQ(fx.sounds(), QStringList{"sound ping 0 0.6"});
}

TEST_F(DispatcherTest, MacMediaGoesToTheMacPlayerOnlyWhenItHasAnItem) {
    // No item is set yet, so the command must not reach the effects.
    apply(*m, hostMessage(R"({"t":"macMedia","op":"next"})"));
    EXPECT_TRUE(fx.starting("macControl").isEmpty());
    m->macNP = itemOf("mac", "Song", true);
    apply(*m, hostMessage(R"({"t":"macMedia","op":"next"})"));
    // The message names no app; the one in the call comes from the item.
    EXPECT_EQ(fx.starting("macControl"), QStringList{"macControl next Spotify"});
}

TEST_F(DispatcherTest, ThemeAppliesTheAccentAndRedraws) {
    qint64 tick = m->themeTick;
    forget();
    apply(*m, hostMessage(R"({"t":"theme","accent":"#ff8800"})"));
    EXPECT_EQ(accentHex, "#ff8800");
    EXPECT_EQ(m->themeTick.get(), tick + 1);
    ASSERT_FALSE(updates.isEmpty());
    EXPECT_EQ(updates.last().animation, kit::Animation::easeInOut(0.45));
    // The same accent a second time changes nothing, so the tick stays put.
    apply(*m, hostMessage(R"({"t":"theme","accent":"#ff8800"})"));
    EXPECT_EQ(m->themeTick.get(), tick + 1);
}

TEST_F(DispatcherTest, DebugHooksActOnlyOnKeysOfTheirType) {
    int burst = 0;
    hostHooks().burst = [&](int n) { burst = n; };
    apply(
        *m,
        hostMessage(
            R"({"t":"debug","hover":true,"query":"bat","charge":57.9,"pods":"Buds","shelf":["/a","/b"],"drag":true,"burst":"x"})"));
    EXPECT_TRUE(m->pinHover);
    EXPECT_TRUE(m->hover);
    EXPECT_EQ(m->query.get(), "bat");
    ASSERT_TRUE(m->charging);
    // The fraction is cut off and not rounded: 57.9 gives 57.
    EXPECT_EQ(*m->charging, 57);
    ASSERT_TRUE(m->pods);
    EXPECT_EQ(m->pods->name, "Buds");
    EXPECT_EQ(m->pods->left, 80);
    EXPECT_EQ(m->pods->right, 75);
    EXPECT_EQ(m->pods->case_, 40);
    EXPECT_EQ(m->pods->single, -1);
    EXPECT_EQ(m->shelf.get(), (QList<QUrl>{QUrl::fromLocalFile("/a"), QUrl::fromLocalFile("/b")}));
    EXPECT_TRUE(m->dragOver);
    // The key is there but holds a word, so the hook is called with -1, the value of an unreadable
    // number.
    EXPECT_EQ(burst, -1);

    // Now the types are wrong, and hover, query, shelf and drag must keep their earlier values.
    // The 4 spoils the whole shelf list, not just its own entry.
    apply(*m, hostMessage(R"({"t":"debug","hover":1,"query":3,"shelf":["/c",4],"drag":"yes","burst":12.7})"));
    EXPECT_TRUE(m->hover);
    EXPECT_EQ(m->query.get(), "bat");
    EXPECT_EQ(m->shelf->size(), 2);
    EXPECT_TRUE(m->dragOver);
    EXPECT_EQ(burst, 12);
}

TEST_F(DispatcherTest, FetchedAnswersTheWaitingPhotoRequest) {
    QTemporaryDir runtime;
    // Set before load, so the path it asks the host to fill lies in the temporary folder.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    std::optional<QString> got;
    Fetcher::load(PhotoInfo{"p1", "/thumbs/p1.jpg", "beach.jpg"},
                  [&](std::optional<QString> path) { got = path; });
    qunsetenv("XDG_RUNTIME_DIR");
    ASSERT_EQ(sent.size(), 1);
    // Request id and path are taken from the message that load sent, since the answer must repeat
    // them.
    const QString req = textField(sent[0], "req"), path = textField(sent[0], "path");
    // Plays the host's part: the file exists before the answer says it was fetched.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    apply(*m, QJsonObject{{"t", "fetched"}, {"req", req}, {"ok", true}, {"path", path}});
    EXPECT_EQ(got, path);
}

TEST_F(DispatcherTest, KindsHandledElsewhereReachTheirHooks) {
    QStringList seen;
    hostHooks().pour = [&](const Message& message) {
        // Putting the width in the record shows that the hook gets the message's fields and not
        // just the call.
        seen << "pour " + QString::number(numberField(message, "w"));
    };
    hostHooks().pourEnd = [&] { seen << "pourEnd"; };
    hostHooks().setup = [&](const Message& message) { seen << "setup " + textField(message, "step"); };
    apply(*m, hostMessage(R"({"t":"pour","x":1,"y":2,"w":300,"h":200})"));
    apply(*m, hostMessage(R"({"t":"pourEnd"})"));
    apply(*m, hostMessage(R"({"t":"setup","step":"code"})"));
    // "open" has no hook. It acts on the model directly, so it adds nothing to the list and shows
    // only in searchOpen.
    apply(*m, hostMessage(R"({"t":"open"})"));
    EXPECT_EQ(seen, (QStringList{"pour 300", "pourEnd", "setup code"}));
    EXPECT_TRUE(m->searchOpen);
}

}  // namespace
