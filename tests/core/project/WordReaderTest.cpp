// The word reader of the project data file.
#include <gtest/gtest.h>

#include "core/WordReader.h"

using kelda::core::ReadError;
using kelda::core::WordReader;

TEST(WordReader, WordsLinesAndPositions) {
  // The text ends lines with \r\n, \n and a lone \r, and its last line has no end. All three count
  // as line breaks, giving five lines; a tab separates words like a space.
  WordReader reader("  Title line  \r\nPILE CAPACITY 12 3.5\tx\n\r\n1E2 3.0 -7\rlast");
  EXPECT_EQ(reader.lineCount(), 5);
  EXPECT_EQ(reader.readLine(), "  Title line  ");  // as read, not trimmed
  EXPECT_TRUE(reader.atStartOfLine());
  EXPECT_EQ(reader.readWords(), "PILE CAPACITY");  // stops before the number
  EXPECT_EQ(reader.readInteger(), 12);
  EXPECT_EQ(reader.readFloat(), 3.5);
  EXPECT_EQ(reader.readWord(), "x");
  // The count is the five words of the line just read through: PILE, CAPACITY, 12, 3.5 and x.
  EXPECT_EQ(reader.currentLineWordCount(), 5);  // still the line just used up
  EXPECT_EQ(reader.readWord(), "");             // the empty line gives an empty word
  // Integers are read from 1E2 and 3.0 as 100 and 3.
  EXPECT_EQ(reader.readInteger(), 100);
  EXPECT_EQ(reader.readInteger(), 3);
  EXPECT_EQ(reader.countWordsLine(), 3);
  EXPECT_EQ(reader.readWord(), "last");
  EXPECT_FALSE(reader.eof());
  // Reading past the last word throws the general message, and eof() becomes true only after that
  // failed read.
  try {
    reader.readWord();
    FAIL();
  } catch (const ReadError& e) {
    EXPECT_EQ(std::string(e.what()), "This file either invalid or incomplete.");
  }
  EXPECT_TRUE(reader.eof());
}

TEST(WordReader, NumberMessagesNameLineAndItem) {
  // 2147483648 is one more than the largest 32-bit int, so it is refused as an integer.
  WordReader reader("1 2\r\n3 4.5 x 2147483648\r\n");
  reader.readWord();
  reader.readWord();
  reader.readWord();
  auto message = [&](auto read) -> std::string {
    try {
      read();
    } catch (const ReadError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(message([&] { reader.readInteger(); }),
            "Error on Line 2 Item 2\rAn integer was expected but not found.");
  // The failed integer read still moved on, so this read is at item 3, the x.
  EXPECT_EQ(message([&] { reader.readFloat(); }),
            "Error on Line 2 Item 3\rA floating point number was expected but not found.");
  EXPECT_EQ(message([&] { reader.readInteger(); }),
            "Error on Line 2 Item 4\rAn integer was expected but not found.");
}
