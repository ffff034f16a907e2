#include "base/stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/exceptions.h"
#include "base/mem_stream.h"

namespace ventrolo {
namespace {

TEST(StreamTest, ScalarsRoundTripLittleEndian) {
  TMemStream stream;
  stream.WriteByte(0xAB);
  stream.WriteShortInt(-5);
  stream.WriteBool(true);
  stream.WriteChar('x');
  stream.WriteWord(0xBEEF);
  stream.WriteSmallInt(-2);
  stream.WriteLong(-123456789);
  stream.WriteDWord(0xDEADBEEF);
  stream.WriteInt64(-(std::int64_t{1} << 40));
  stream.WriteSingle(1.5f);
  stream.WriteDouble(-2.25);
  stream.WriteExtended(3.0 / 7.0);
  stream.WriteReal48(123.456);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.GetSize(), 1 + 1 + 1 + 1 + 2 + 2 + 4 + 4 + 8 + 4 + 8 + 10 + 6);
  EXPECT_EQ(stream.GetMemory()[4], 0xEF);  // low byte of the word first

  stream.SeekTo(0);
  EXPECT_EQ(stream.ReadByte(), 0xAB);
  EXPECT_EQ(stream.ReadShortInt(), -5);
  EXPECT_TRUE(stream.ReadBool());
  EXPECT_EQ(stream.ReadChar(), 'x');
  EXPECT_EQ(stream.ReadWord(), 0xBEEF);
  EXPECT_EQ(stream.ReadSmallInt(), -2);
  EXPECT_EQ(stream.ReadLong(), -123456789);
  EXPECT_EQ(stream.ReadDWord(), 0xDEADBEEFu);
  EXPECT_EQ(stream.ReadInt64(), -(std::int64_t{1} << 40));
  EXPECT_EQ(stream.ReadSingle(), 1.5f);
  EXPECT_EQ(stream.ReadDouble(), -2.25);
  EXPECT_EQ(stream.ReadExtended(), 3.0 / 7.0);
  EXPECT_NEAR(stream.ReadReal48(), 123.456, 1e-9);
  EXPECT_TRUE(stream.IsOK());
  EXPECT_TRUE(stream.AtEnd());
}

TEST(StreamTest, ReadingPastTheEndSetsAStickyStatus) {
  TMemStream stream(std::string_view("\x01\x02", 2));
  EXPECT_EQ(stream.ReadDWord(), 0u);
  EXPECT_EQ(stream.Status(), kStreamReadError);
  EXPECT_EQ(stream.ReadByte(), 0);
  EXPECT_FALSE(stream.Flush());
  EXPECT_THROW(stream.Check(), EBaseStream);
  stream.Reset();
  EXPECT_TRUE(stream.IsOK());
}

}  // namespace
}  // namespace ventrolo
