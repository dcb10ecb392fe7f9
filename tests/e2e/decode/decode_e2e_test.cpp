// ostreldecode end to end: its pictures against ffmpeg's own decode, resets, bad parameter sets, framing,
// slow readers and output into a file.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "fixtures.h"
#include "program.h"
#include "tools.h"

using namespace e2e;
using fixtures::record;
using fixtures::Stream;

namespace {

// Feeds H.264 to the decoder program as typed records and compares the pictures it writes with
// those ffmpeg decodes from the same stream. Most tests build one input string of parameter sets,
// access units and resets, write it, then close the input and count what comes out; others go unit
// by unit, or let a shell connect files and pipes. The three numbers are the record types, the
// first byte of what fixtures::record makes. Input must be closed before the final wait, as its
// end is what ends the decoder.
constexpr int kParameterSets = 1, kAccessUnit = 2, kReset = 3;

// One picture from the output: width * height * 4 bytes with no padding between rows, the fourth
// byte of a pixel being its alpha.
struct Decoded {
    int width, height;
    std::string pixels;
};

// The limit of 60 seconds is for the whole run, apart from the timeouts of the single reads.
Program startDecoder() {
    return Program(binPath("ostreldecode"), {.limit = std::chrono::seconds(60)});
}

// A picture is an 8-byte header, width then height in big-endian order, followed by its pixels:
// 90x50 is 00 00 00 5A 00 00 00 32 and then 18000 bytes. End of output, a timeout and a picture
// cut short all give nullopt, so a caller can't tell them apart. The timeout applies to the header
// and to the pixels separately.
std::optional<Decoded> readPicture(Program& decoder, std::chrono::milliseconds timeout = 20s) {
    auto header = decoder.readBytes(8, timeout);
    if (!header) return std::nullopt;
    // The cast to uint8_t comes first because char may be signed: the byte B0 of width 176 would
    // otherwise count as -80 and spoil the higher bytes.
    auto be32 = [&](size_t at) {
        return int(uint8_t((*header)[at])) << 24 | int(uint8_t((*header)[at + 1])) << 16 |
               int(uint8_t((*header)[at + 2])) << 8 | int(uint8_t((*header)[at + 3]));
    };
    Decoded picture{be32(0), be32(4), {}};
    auto pixels = decoder.readBytes(size_t(picture.width) * picture.height * 4, timeout);
    if (!pixels) return std::nullopt;
    picture.pixels = std::move(*pixels);
    return picture;
}

// Closes the input and reads every picture up to the end of output.
std::vector<Decoded> finish(Program& decoder) {
    // Without the closed input the decoder would keep waiting for records, and the last read would
    // end only by its timeout.
    decoder.closeInput();
    std::vector<Decoded> pictures;
    while (auto p = readPicture(decoder)) pictures.push_back(std::move(*p));
    return pictures;
}

// GoogleTest makes a new fixture object for every test, so tests share no files, and the directory
// goes when the object is destroyed.
class DecodeE2e : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_TOOL("ffmpeg");
        ASSERT_FALSE(dir.path().empty());
    }
    // ASSERT macros need a function returning void, so a failed encode is only recorded here and
    // the stream is still returned. Callers must check the number of pictures themselves before
    // they index into it.
    Stream encode(const std::string& name, int w, int h, int frames,
                  const std::vector<std::string>& extra = {}) {
        Stream s = fixtures::encode(dir, name, w, h, frames, extra);
        EXPECT_FALSE(s.annexB.empty()) << "ffmpeg could not encode " << name;
        EXPECT_EQ(s.units.size(), size_t(frames));
        EXPECT_EQ(s.pictures.size(), size_t(frames)) << "reference decode of " << name;
        return s;
    }
    fixtures::TempDir dir;
};

// The ASSERT leaves only this helper, not the calling test. Pixels are compared inside
// EXPECT_TRUE, so a mismatch doesn't print the whole buffers, 101376 bytes each at 176x144.
void expectPicture(const Decoded& got, const Stream& stream, size_t index) {
    EXPECT_EQ(got.width, stream.width);
    EXPECT_EQ(got.height, stream.height);
    ASSERT_LT(index, stream.pictures.size());
    EXPECT_TRUE(got.pixels == stream.pictures[index]) << "picture " << index << " differs from ffmpeg's";
}

TEST_F(DecodeE2e, EachPictureLeavesWithItsUnitAndMatchesFfmpeg) {
    struct Case {
        std::string name;
        int width, height;
        std::vector<std::string> extra;
    };
    // H.264 codes whole 16x16 blocks, so 90x50 is stored as 96x64 and 18x12 as 32x16; the decoder
    // has to crop to the real size. The last row repeats aud=1 because its -x264-params replaces
    // the default one, and the cutting into units needs the delimiters.
    const Case cases[] = {
        {"odd-stride", 90, 50, {}},
        {"tiny", 18, 12, {}},
        {"bt709", 176, 144, {"-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709"}},
        {"full-range", 62, 34, {"-pix_fmt", "yuvj420p"}},
        {"bt2020", 90, 50, {"-colorspace", "bt2020nc"}},
        {"baseline-slices", 176, 144, {"-profile:v", "baseline", "-x264-params", "aud=1:slices=4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream stream = encode(c.name, c.width, c.height, 6, c.extra);
        // The failure is already recorded by encode; going on keeps the remaining cases running.
        if (stream.pictures.size() != 6) continue;
        Program decoder = startDecoder();
        ASSERT_TRUE(decoder.write(record(kParameterSets, stream.parameterSets)));
        for (size_t i = 0; i < stream.units.size(); ++i) {
            ASSERT_TRUE(decoder.write(record(kAccessUnit, stream.units[i])));
            // Standard input stays open: the picture must come without any further record.
            auto picture = readPicture(decoder);
            ASSERT_TRUE(picture) << "no picture for access unit " << i;
            expectPicture(*picture, stream, i);
            bool opaque = true;
            // Alpha is the fourth byte of a pixel, hence the start at 3 and the step of 4.
            for (size_t p = 3; p < picture->pixels.size(); p += 4)
                opaque &= uint8_t(picture->pixels[p]) == 255;
            EXPECT_TRUE(opaque);
        }
        // All pictures were read in the loop, so anything left now would be one too many.
        EXPECT_TRUE(finish(decoder).empty());
        EXPECT_EQ(decoder.wait(), 0);
        EXPECT_EQ(decoder.errors(), "");
    }
}

TEST_F(DecodeE2e, ResetThenNewParameterSetsOfAnotherSize) {
    Stream first = encode("first", 90, 50, 8);
    Stream second = encode("second", 64, 48, 4);
    ASSERT_EQ(first.pictures.size(), 8u);
    ASSERT_EQ(second.pictures.size(), 4u);
    Program decoder = startDecoder();
    std::string input = record(kParameterSets, first.parameterSets);
    // Units 0 to 3 give four pictures before the reset. Units 4 to 6 give none, and the four units
    // of the second stream bring the total to 8.
    for (int i = 0; i < 4; ++i) input += record(kAccessUnit, first.units[i]);
    input += record(kReset, "");
    input += record(kAccessUnit, first.units[4]);  // no decoder: dropped
    // The same parameter sets again, but no key frame follows: nothing is shown.
    input += record(kParameterSets, first.parameterSets);
    input += record(kAccessUnit, first.units[5]) + record(kAccessUnit, first.units[6]);
    input += record(kParameterSets, second.parameterSets);
    for (const std::string& unit : second.units) input += record(kAccessUnit, unit);
    ASSERT_TRUE(decoder.write(input));
    auto pictures = finish(decoder);
    ASSERT_EQ(pictures.size(), 8u);
    for (size_t i = 0; i < 4; ++i) expectPicture(pictures[i], first, i);
    for (size_t i = 0; i < 4; ++i) expectPicture(pictures[4 + i], second, i);
    EXPECT_EQ(decoder.wait(), 0);
    EXPECT_EQ(decoder.errors(), "");
}

TEST_F(DecodeE2e, BadParameterSetsStopDecodingUntilGoodOnes) {
    Stream stream = encode("bad-ps", 90, 50, 4);
    ASSERT_EQ(stream.pictures.size(), 4u);
    // The length is given because the bytes contain zeros; taken as a plain C string, the text
    // would end before its first byte.
    const std::string garbage{"\0\0\0\x01\x67\x12\x34\x56\0\0\0\x01\x68\x99\x88", 15};
    Program decoder = startDecoder();
    std::string input = record(kParameterSets, stream.parameterSets) + record(kAccessUnit, stream.units[0]);
    input += record(kParameterSets, garbage);
    input += record(kAccessUnit, stream.units[1]);  // the working decoder is gone: dropped
    input += record(kParameterSets, stream.parameterSets);
    // Decoding starts again at unit 0, the key frame, as unit 1 builds on it. Together with the
    // picture before the garbage that makes three: 0, 0 and 1.
    input += record(kAccessUnit, stream.units[0]) + record(kAccessUnit, stream.units[1]);
    ASSERT_TRUE(decoder.write(input));
    auto pictures = finish(decoder);
    ASSERT_EQ(pictures.size(), 3u);
    expectPicture(pictures[0], stream, 0);
    expectPicture(pictures[1], stream, 0);
    expectPicture(pictures[2], stream, 1);
    EXPECT_EQ(decoder.wait(), 0);
    const std::string errors = decoder.errors();
    EXPECT_TRUE(errors.starts_with("bad parameter sets -")) << errors;
    // The first newline found is also the last character, so there is exactly one message.
    EXPECT_TRUE(errors.ends_with("\n") && errors.find('\n') == errors.size() - 1) << errors;
    // The text after the prefix is parsed up to the newline, so "bad parameter sets -5" gives -5.
    // The number has to be above -2147483648, the lowest 32-bit value.
    EXPECT_GT(std::stoll(errors.substr(std::string("bad parameter sets ").size())), -1ll << 31);
}

TEST_F(DecodeE2e, ADamagedUnitLosesOnlyItsOwnPicture) {
    Stream stream = encode("damaged", 90, 50, 8);
    ASSERT_EQ(stream.pictures.size(), 8u);
    Program decoder = startDecoder();
    ASSERT_TRUE(decoder.write(record(kParameterSets, stream.parameterSets)));
    for (size_t i = 0; i < stream.units.size(); ++i) {
        if (i == 3) {
            // Half of its bytes were lost on the way: this picture is gone, the later ones are not.
            ASSERT_TRUE(
                decoder.write(record(kAccessUnit, stream.units[i].substr(0, stream.units[i].size() / 2))));
            // No read here, since no picture is due and the read would wait for its whole timeout.
            // If one came after all, the later reads would each be one behind and finish would
            // find a picture left over.
            continue;
        }
        ASSERT_TRUE(decoder.write(record(kAccessUnit, stream.units[i])));
        auto picture = readPicture(decoder);
        ASSERT_TRUE(picture) << "no picture for access unit " << i;
        if (i < 3) {
            expectPicture(*picture, stream, i);
        } else {
            // Later units refer back to the lost picture, so their pixels may differ from
            // ffmpeg's; only the size is certain.
            EXPECT_EQ(picture->width, stream.width);
            EXPECT_EQ(picture->height, stream.height);
        }
    }
    EXPECT_TRUE(finish(decoder).empty());
    EXPECT_EQ(decoder.wait(), 0);
    EXPECT_EQ(decoder.errors(), "");
}

TEST_F(DecodeE2e, RecordsThatChangeNothing) {
    Stream stream = encode("edges", 90, 50, 5);
    ASSERT_EQ(stream.pictures.size(), 5u);
    std::string sps = stream.parameterSets.substr(0, stream.parameterSets.find("\0\0\0\x01\x68"));
    Program decoder = startDecoder();
    std::string input = record(kAccessUnit, stream.units[0]);  // before any parameter sets: dropped
    // The record after it is understood only if exactly 1000 bytes are skipped, as nothing else
    // marks where a record begins.
    input += record(4, std::string(1000, '\x01'));             // unknown type: payload skipped
    input += record(kParameterSets, "") + record(kAccessUnit, "");
    input += record(kParameterSets, stream.parameterSets);
    input += record(kAccessUnit, stream.units[0]);
    input += record(kParameterSets, sps);  // an SPS alone keeps the running decoder
    input += record(kAccessUnit, stream.units[1]) + record(kAccessUnit, "");
    input += record(kAccessUnit, stream.units[2]);
    input += record(kReset, "") + record(kAccessUnit, stream.units[3]);
    input += record(kParameterSets, stream.parameterSets) + record(kAccessUnit, stream.units[0]);
    // A record cut inside its payload has no effect.
    input += record(kAccessUnit, stream.units[1]).substr(0, 30);
    ASSERT_TRUE(decoder.write(input));
    auto pictures = finish(decoder);
    // Units 0, 1 and 2 give three pictures, unit 3 falls after the reset, and unit 0 gives the
    // fourth once the parameter sets are back.
    ASSERT_EQ(pictures.size(), 4u);
    for (size_t i = 0; i < 3; ++i) expectPicture(pictures[i], stream, i);
    expectPicture(pictures[3], stream, 0);
    EXPECT_EQ(decoder.wait(), 0);
    EXPECT_EQ(decoder.errors(), "");
}

TEST_F(DecodeE2e, PictureOverTheSizeCapIsNotWritten) {
    Stream wide = encode("wide", 8208, 16, 2);
    Stream normal = encode("normal", 90, 50, 1);
    ASSERT_EQ(normal.pictures.size(), 1u);
    Program decoder = startDecoder();
    std::string input = record(kParameterSets, wide.parameterSets);
    for (const std::string& unit : wide.units) input += record(kAccessUnit, unit);
    // A normal stream follows in the same run, showing that an oversized picture is left out whole
    // and doesn't stop the decoder.
    input += record(kParameterSets, normal.parameterSets) + record(kAccessUnit, normal.units[0]);
    ASSERT_TRUE(decoder.write(input));
    auto pictures = finish(decoder);
    ASSERT_EQ(pictures.size(), 1u);
    expectPicture(pictures[0], normal, 0);
    EXPECT_EQ(decoder.wait(), 0);
}

TEST_F(DecodeE2e, EndsQuietlyWhenItsReaderGoesAway) {
    REQUIRE_TOOL("head");
    Stream stream = encode("long", 176, 144, 60);  // far more than a pipe holds
    std::string input = record(kParameterSets, stream.parameterSets);
    for (const std::string& unit : stream.units) input += record(kAccessUnit, unit);
    // A shell pipeline returns the status of its last command, here head, so the decoder's own
    // status goes through a file.
    const std::string in = dir.path() + "/long.rec", status = dir.path() + "/status";
    fixtures::writeFile(in, input);
    // The reader takes ten bytes and leaves; the decoder must end by itself, status 0, nothing said.
    Program pipeline("/bin/sh",
                     {.args = {"-c", "{ \"$1\" < \"$2\"; echo $? > \"$3\"; } | head -c 10 > /dev/null", "sh",
                               binPath("ostreldecode"), in, status}});
    pipeline.closeInput();
    EXPECT_EQ(pipeline.wait(30s), 0);
    // Death by SIGPIPE would be written as 141, which is 128 + 13.
    EXPECT_EQ(fixtures::readFile(status), "0\n");
    EXPECT_EQ(pipeline.errors(), "");
}

// Input from a file lets the decoder run ahead of a reader that keeps pausing.
TEST_F(DecodeE2e, AReaderThatPausesAtRandomGetsEveryPictureIntact) {
    Stream stream = encode("slow", 176, 144, 60);
    ASSERT_EQ(stream.pictures.size(), 60u);
    std::string input = record(kParameterSets, stream.parameterSets);
    for (const std::string& unit : stream.units) input += record(kAccessUnit, unit);
    const std::string in = dir.path() + "/slow.rec";
    fixtures::writeFile(in, input);
    // exec puts the decoder in the shell's place, so the wait below gets the decoder's own status.
    // The paths travel as arguments and need no quoting inside the script.
    Program decoder("/bin/sh", {.args = {"-c", "exec \"$1\" < \"$2\"", "sh", binPath("ostreldecode"), in}});
    decoder.closeInput();
    // The fixed seed gives the same pauses of 0 to 14 ms in every run, so a failure can be
    // repeated.
    std::mt19937 random(11);
    for (size_t i = 0; i < stream.pictures.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 15));
        auto picture = readPicture(decoder);
        ASSERT_TRUE(picture) << "no picture for access unit " << i;
        expectPicture(*picture, stream, i);
    }
    // The input is a file that has run out, so the output must end without another picture.
    EXPECT_FALSE(readPicture(decoder, 5s));
    EXPECT_EQ(decoder.wait(), 0);
    EXPECT_EQ(decoder.errors(), "");
}

TEST_F(DecodeE2e, WritesTheSameRecordsIntoAFile) {
    Stream stream = encode("to-file", 90, 50, 6);
    ASSERT_EQ(stream.pictures.size(), 6u);
    std::string input = record(kParameterSets, stream.parameterSets);
    std::string expected;
    for (size_t i = 0; i < stream.units.size(); ++i) {
        input += record(kAccessUnit, stream.units[i]);
        // The expected file is built from ffmpeg's pictures, headers included: six records of 8 +
        // 18000 bytes, 108048 in all.
        expected += fixtures::pictureRecord(stream.width, stream.height, stream.pictures[i]);
    }
    const std::string in = dir.path() + "/to-file.rec", out = dir.path() + "/pictures";
    fixtures::writeFile(in, input);
    Program decoder(
        "/bin/sh", {.args = {"-c", "exec \"$1\" < \"$2\" > \"$3\"", "sh", binPath("ostreldecode"), in, out}});
    decoder.closeInput();
    EXPECT_EQ(decoder.wait(30s), 0);
    EXPECT_TRUE(fixtures::readFile(out) == expected);
    EXPECT_EQ(decoder.errors(), "");
}

TEST(DecodeE2eInput, EndsQuietlyOnEmptyOrCutInput) {
    // Lengths are given because of the zero bytes. The inputs stop before a record, after the
    // type, inside the length, and 3 bytes into a payload announced as 9.
    const std::string cuts[] = {"", std::string("\x02", 1), std::string("\x02\0\0\0", 4),
                                std::string("\x02\0\0\0\x09\0\0\x01", 8)};
    for (const std::string& input : cuts) {
        Program decoder = startDecoder();
        ASSERT_TRUE(decoder.write(input));
        EXPECT_TRUE(finish(decoder).empty());
        EXPECT_EQ(decoder.wait(), 0);
        EXPECT_EQ(decoder.errors(), "");
    }
}

}  // namespace
