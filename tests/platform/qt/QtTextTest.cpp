/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions.
 */
#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

namespace {

TEST(QtText, EveryWindows1252ByteRoundTripsThroughQString) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  const QString q = ToQt(all);
  EXPECT_EQ(q.size(), 255);
  EXPECT_EQ(FromQt(q), all);
  EXPECT_EQ(ToQt("\x80"), QString(QChar(0x20AC)));
  EXPECT_EQ(ToQt("Gr\xFC\xDF" "e"), QString::fromUtf8("Grüße"));
}

TEST(QtText, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // The emoji takes two UTF-16 units in the QString, yet gives one question mark, not two.
  EXPECT_EQ(FromQt(QString::fromUtf8("a\u4E2Db\U0001F600")), "a?b?");
}

}  // namespace
