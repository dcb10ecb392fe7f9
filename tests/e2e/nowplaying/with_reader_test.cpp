// ostrelnowplaying and the reader library in perl on one private session bus: the reader sees the phone's
// music as the publisher's, and its commands come back out of the publisher as words.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "private_bus.h"
#include "program.h"
#include "tools.h"

using namespace e2e;

namespace {

const std::string kClient = OSTREL_SOURCE_DIR "/tests/e2e/nowplaying/mpris_client.py";

// The island's reader script: load the library given as the argument and hand the process to it.
const std::string kReaderScript =
    "use DynaLoader; my $h = DynaLoader::dl_load_file($ARGV[0], 0) or die DynaLoader::dl_error();\n"
    "my $s = DynaLoader::dl_find_symbol($h, \"pn_media_run\") or die \"no pn_media_run\";\n"
    "DynaLoader::dl_install_xsub(\"main::run\", $s); run();";

std::map<std::string, std::string> readerEnv(const PrivateBus& bus) {
    std::map<std::string, std::string> env = bus.env();
#ifdef OSTREL_ASAN_RUNTIME
    env["LD_PRELOAD"] = OSTREL_ASAN_RUNTIME;
#endif
    return env;
}

TEST(NowPlayingWithReader, ReaderSeesThePhoneMusicAsThePublishers) {
    REQUIRE_TOOL("dbus-daemon");
    REQUIRE_TOOL("/usr/bin/python3");
    REQUIRE_TOOL("/usr/bin/perl");
    PrivateBus bus;
    ASSERT_TRUE(bus.ok());
    Program publisher(binPath("ostrelnowplaying"), {.env = bus.env()});
    ASSERT_TRUE(publisher.writeLine("set\tSong\tBand\tRecord\t1\t200\t10"));
    {
        // The reader should meet the item already on the bus.
        Program client("/usr/bin/python3", {.args = {"-u", kClient, "await", "Playing"}, .env = bus.env()});
        ASSERT_EQ(client.wait(30s), 0) << client.errors();
    }

    Program reader(
        "/usr/bin/perl",
        {.args = {"-e", kReaderScript, binPath("ostrelmedia.so")}, .env = readerEnv(bus), .limit = 60s});
    ASSERT_EQ(reader.readLine(30s), R"({"ok":1})") << reader.errors();
    QJsonObject np;
    while (np["bundle"].toString() != "ostrelnowplaying") {
        std::optional<std::string> line = reader.readLine(30s);
        ASSERT_TRUE(line) << "no np line for the publisher; " << reader.errors();
        np = QJsonDocument::fromJson(QByteArray::fromStdString(*line)).object();
    }
    EXPECT_EQ(np["e"].toString(), "np");
    EXPECT_TRUE(np["Album"].toString().startsWith("On your Fold")) << np["Album"].toString().toStdString();
    EXPECT_EQ(np["Title"].toString(), "Song");
    EXPECT_EQ(np["playing"].toBool(), true);

    // The island's transport command reaches the publisher, which hands it to the host.
    ASSERT_TRUE(reader.writeLine("next"));
    EXPECT_EQ(publisher.readLine(30s), "next");

    reader.closeInput();
    EXPECT_EQ(reader.wait(30s), 0) << reader.errors();
    publisher.closeInput();
    EXPECT_EQ(publisher.wait(), 0);
}

}  // namespace
