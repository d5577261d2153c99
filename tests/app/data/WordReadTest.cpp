// The word reader shared by the project and plot data readers.
#include <gtest/gtest.h>

#include "data/WordRead.h"

// Line breaks may be CRLF, LF or a lone CR, which gives five lines here.
TEST(WordReader, WordsLinesAndPositions) {
  TWordReader reader =
      TWordReader::FromText("  Title line  \r\nPILE CAPACITY 12 3.5\tx\n\r\n1E2 3.0 -7\rlast");
  EXPECT_EQ(reader.LineCount(), 5);
  EXPECT_EQ(reader.ReadLine(), "  Title line  ");  // as read, not trimmed
  EXPECT_TRUE(reader.AtStartOfLine());
  EXPECT_EQ(reader.ReadWords(), "PILE CAPACITY");  // stops before the number
  EXPECT_EQ(reader.ReadInteger(), 12);
  EXPECT_EQ(reader.ReadFloat(), 3.5);
  EXPECT_EQ(reader.ReadWord(), "x");
  EXPECT_EQ(reader.CurrentLineWordCount(), 5);  // still the line just used up
  EXPECT_EQ(reader.ReadWord(), "");             // the empty line gives an empty word
  // The word "1E2" is accepted as the integer 100 and "3.0" as 3.
  EXPECT_EQ(reader.ReadInteger(), 100);
  EXPECT_EQ(reader.ReadInteger(), 3);
  EXPECT_EQ(reader.CountWordsLine(), 3);
  EXPECT_EQ(reader.ReadWord(), "last");
  EXPECT_FALSE(reader.Eof());
  // Reading past the last word throws EInOutError, and only then does Eof turn true.
  try {
    reader.ReadWord();
    FAIL();
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "This file either invalid or incomplete.");
  }
  EXPECT_TRUE(reader.Eof());
}

// Error messages give 1-based line and item numbers. A failed read still consumes its word, so the
// next read moves on to item 3 and then item 4. The value 2147483648 is rejected as an integer
// because it is one past the int range.
TEST(WordReader, NumberMessagesNameLineAndItem) {
  TWordReader reader = TWordReader::FromText("1 2\r\n3 4.5 x 2147483648\r\n");
  reader.ReadWord();
  reader.ReadWord();
  reader.ReadWord();
  auto message = [&](auto read) -> QString {
    try {
      read();
    } catch (const EInOutError& e) {
      return e.Message();
    }
    return QString();
  };
  EXPECT_EQ(message([&] { reader.ReadInteger(); }),
            "Error on Line 2 Item 2\rAn integer was expected but not found.");
  EXPECT_EQ(message([&] { reader.ReadFloat(); }),
            "Error on Line 2 Item 3\rA floating point number was expected but not found.");
  EXPECT_EQ(message([&] { reader.ReadInteger(); }),
            "Error on Line 2 Item 4\rAn integer was expected but not found.");
}
