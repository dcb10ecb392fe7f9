// Command lines cut from standard input, with fgets' 512-byte pieces.
#include "media/input_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> piecesOf(std::string input) {
    std::vector<std::string> pieces;
    FILE* in = fmemopen(input.data(), input.size(), "r");
    readCommandLines(in, [&](QByteArray piece) { pieces.push_back(piece.toStdString()); });
    fclose(in);
    return pieces;
}

}  // namespace

TEST(InputPieces, TrimsAndSkipsEmptyLines) {
    EXPECT_EQ(piecesOf("play\n  \n\r\n\t seek 75.5 \r\nnext"),
              (std::vector<std::string>{"play", "seek 75.5", "next"}));
}

TEST(InputPieces, CutsLongLinesInto511BytePieces) {
    const std::string longLine = std::string(511, 'a') + std::string(89, 'b');
    EXPECT_EQ(piecesOf(longLine + "\nplay\n"),
              (std::vector<std::string>{std::string(511, 'a'), std::string(89, 'b'), "play"}));
    // Exactly 511 bytes fill one piece; the newline that follows is an empty piece, skipped.
    EXPECT_EQ(piecesOf(std::string(511, 'c') + "\ntoggle\n"),
              (std::vector<std::string>{std::string(511, 'c'), "toggle"}));
    // A piece may end in a word that the next piece continues: each is its own line.
    EXPECT_EQ(piecesOf(std::string(508, ' ') + "pause\n"), (std::vector<std::string>{"pau", "se"}));
}
