#include "base/stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "support/reader_fuzz.h"

namespace ventrolo {
namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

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
  EXPECT_EQ(stream.View().substr(4, 2), Bytes({0xEF, 0xBE}));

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

TEST(StreamTest, AnyNonZeroByteReadsAsTrue) {
  TMemStream stream(Bytes({0, 1, 0x80}));
  EXPECT_FALSE(stream.ReadBool());
  EXPECT_TRUE(stream.ReadBool());
  EXPECT_TRUE(stream.ReadBool());
}

TEST(StreamTest, ErrorsAreStickyUntilReset) {
  TMemStream stream(Bytes({1, 2}));
  EXPECT_EQ(stream.ReadDWord(), 0u) << "a short read answers zero, not half a value";
  EXPECT_EQ(stream.Status(), kStreamReadError);
  stream.SeekTo(0);
  EXPECT_EQ(stream.ReadByte(), 0) << "nothing is read after an error";
  stream.WriteByte(7);
  EXPECT_EQ(stream.GetSize(), -1);
  EXPECT_FALSE(stream.Flush());
  EXPECT_FALSE(stream.Close());
  EXPECT_THROW(stream.Check(), EBaseStream);
  stream.Reset();
  EXPECT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.GetSize(), 2);
  EXPECT_NO_THROW(stream.Check());
}

TEST(StreamTest, TheFirstErrorStays) {
  TMemStream stream;
  stream.Error(kStreamBadData, 5);
  stream.Error(kStreamWriteError, 9);
  EXPECT_EQ(stream.Status(), kStreamBadData);
  EXPECT_EQ(stream.ErrorInfo(), 5);
}

TEST(StreamTest, RaiseSwitches) {
  TMemStream own;
  own.SetRaiseOnError(true);
  EXPECT_THROW(own.ReadByte(), EBaseStream);
  EXPECT_EQ(own.Status(), kStreamReadError);

  TBaseStream::SetGlobalRaise(true);
  TMemStream quiet;
  EXPECT_NO_THROW(quiet.ReadByte()) << "a read error (-3) is not below -7";
  TMemStream loud;
  EXPECT_THROW(loud.EndReadBlock(), EBaseStream);
  TBaseStream::SetGlobalRaise(false);
  TMemStream again;
  EXPECT_NO_THROW(again.EndReadBlock());
  EXPECT_EQ(again.Status(), kStreamNoReadBlock);
}

struct CompactCase {
  std::uint32_t value;
  std::string bytes;
};

TEST(StreamTest, CompactIntegersTakeTheirLowOrderBytes) {
  const std::vector<CompactCase> cases = {
      {0, Bytes({0})},
      {1, Bytes({1, 1})},
      {255, Bytes({1, 255})},
      {256, Bytes({2, 0, 1})},
      {0x123456, Bytes({3, 0x56, 0x34, 0x12})},
      {0xFFFFFFFF, Bytes({4, 255, 255, 255, 255})},
  };
  for (const auto& [value, bytes] : cases) {
    TMemStream stream;
    stream.WriteCompactInt(value);
    EXPECT_EQ(stream.View(), bytes) << value;
    stream.SeekTo(0);
    EXPECT_EQ(stream.ReadCompactInt(), value);
    EXPECT_TRUE(stream.AtEnd());
  }
  TMemStream bad(Bytes({5, 1, 2, 3, 4, 5}));
  EXPECT_EQ(bad.ReadCompactInt(), 0u);
  EXPECT_EQ(bad.Status(), kStreamBadCompactInt);
}

TEST(StreamTest, SizedValuesDropTrailingZerosAndFitTheReader) {
  const std::uint32_t value = 0x00003412;
  TMemStream stream;
  stream.WriteSized(&value, sizeof value);
  EXPECT_EQ(stream.View(), Bytes({2, 0x12, 0x34}));
  stream.SeekTo(0);
  std::uint64_t wide = ~std::uint64_t{0};
  stream.ReadSized(&wide, sizeof wide);
  EXPECT_EQ(wide, 0x3412u);

  TMemStream longer(Bytes({3, 1, 2, 3, 9}));
  std::uint8_t narrow = 0;
  longer.ReadSized(&narrow, 1);
  EXPECT_EQ(narrow, 1);
  EXPECT_EQ(longer.ReadByte(), 9) << "the extra bytes are skipped";

  TMemStream bad(Bytes({33}));
  bad.ReadSized(&wide, sizeof wide);
  EXPECT_EQ(bad.Status(), kStreamBadSizedValue);
}

TEST(StreamTest, TextFormsRoundTrip) {
  const std::string high = "caf\xE9 \xB7 \x80";  // Windows-1252 bytes pass unchanged
  TMemStream stream;
  EXPECT_TRUE(stream.WriteStr(high));
  EXPECT_TRUE(stream.WriteShortStr("short"));
  stream.WriteLongStr(std::string(70000, 'L'));
  stream.WriteFixedShortStr("ab", 5);
  stream.WriteStr("");
  EXPECT_EQ(stream.View().substr(0, 2), Bytes({static_cast<int>(high.size()), 0}));

  stream.SeekTo(0);
  EXPECT_EQ(stream.ReadStr(), high);
  EXPECT_EQ(stream.ReadShortStr(), "short");
  EXPECT_EQ(stream.ReadLongStr(), std::string(70000, 'L'));
  const std::int64_t fixedAt = stream.GetPos();
  EXPECT_EQ(stream.ReadFixedShortStr(5), "ab");
  EXPECT_EQ(stream.GetPos() - fixedAt, 6) << "a fixed field always takes 1 + its maximum";
  EXPECT_EQ(stream.View().substr(static_cast<std::size_t>(fixedAt), 6), std::string("\x02"
                                                                                    "ab000"));
  EXPECT_EQ(stream.ReadStr(), "");
  EXPECT_TRUE(stream.IsOK());
  EXPECT_TRUE(stream.AtEnd());
}

TEST(StreamTest, LongTextsAreCutAndSaySo) {
  TMemStream stream;
  EXPECT_FALSE(stream.WriteShortStr(std::string(300, 's')));
  EXPECT_FALSE(stream.WriteStr(std::string(70000, 'w')));
  stream.SeekTo(0);
  EXPECT_EQ(stream.ReadShortStr().size(), 255u);
  EXPECT_EQ(stream.ReadStr().size(), 65535u);
  EXPECT_TRUE(stream.IsOK());
}

TEST(StreamTest, ALengthBeyondTheDataReadsNothing) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string (*read)(TBaseStream&);
    int status;
  };
  const std::vector<Case> cases = {
      {"16-bit", Bytes({0xFF, 0xFF, 'a', 'b'}), [](TBaseStream& s) { return s.ReadStr(); }, kStreamReadError},
      {"byte", Bytes({9, 'a'}), [](TBaseStream& s) { return s.ReadShortStr(); }, kStreamReadError},
      {"32-bit", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a'}), [](TBaseStream& s) { return s.ReadLongStr(); },
       kStreamReadError},
      {"fixed", Bytes({4, 'a', 'b', 'c', 'd'}), [](TBaseStream& s) { return s.ReadFixedShortStr(3); }, kStreamBadData},
  };
  for (const Case& c : cases) {
    TMemStream stream(c.bytes);
    EXPECT_EQ(c.read(stream), "") << c.name;
    EXPECT_EQ(stream.Status(), c.status) << c.name;
  }
  TMemStream negative(Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(negative.ReadLongStr(), "");
  EXPECT_TRUE(negative.IsOK()) << "a long text of negative length is empty";
}

TEST(StreamTest, LinesEndWithCrLfLfOrCr) {
  TMemStream written;
  written.WriteLn("first");
  EXPECT_EQ(written.View(), "first\r\n");

  TMemStream stream("one\r\ntwo\nthree\rfour");
  std::vector<std::string> lines;
  for (std::string line; stream.ReadLine(line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "four"}));
  EXPECT_TRUE(stream.IsOK());
}

TEST(StreamTest, Real48Layout) {
  struct Case {
    double value;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {0.0, Bytes({0, 0, 0, 0, 0, 0})},        {1.0, Bytes({0x81, 0, 0, 0, 0, 0})},
      {-1.5, Bytes({0x81, 0, 0, 0, 0, 0xC0})}, {10.0, Bytes({0x84, 0, 0, 0, 0, 0x20})},
      {0.5, Bytes({0x80, 0, 0, 0, 0, 0})},
  };
  for (const auto& [value, bytes] : cases) {
    TMemStream stream;
    stream.WriteReal48(value);
    EXPECT_EQ(stream.View(), bytes) << value;
    stream.SeekTo(0);
    EXPECT_EQ(stream.ReadReal48(), value);
  }
  TMemStream tooLarge;
  tooLarge.WriteReal48(1e39);
  EXPECT_EQ(tooLarge.Status(), kStreamBadData);
  TMemStream notANumber;
  notANumber.WriteReal48(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(notANumber.Status(), kStreamBadData);
  TMemStream tiny;
  tiny.WriteReal48(1e-45);
  tiny.SeekTo(0);
  EXPECT_EQ(tiny.ReadReal48(), 0.0);
}

TEST(StreamTest, ExtendedLayoutAndSpecialValues) {
  TMemStream one;
  one.WriteExtended(1.0);
  EXPECT_EQ(one.View(), Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
  const std::vector<double> values = {0.0,
                                      -0.0,
                                      1e300,
                                      -1e-300,
                                      5e-324,
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity()};
  for (const double value : values) {
    TMemStream stream;
    stream.WriteExtended(value);
    stream.SeekTo(0);
    const double back = stream.ReadExtended();
    EXPECT_EQ(back, value);
    EXPECT_EQ(std::signbit(back), std::signbit(value));
  }
  TMemStream nan;
  nan.WriteExtended(std::numeric_limits<double>::quiet_NaN());
  nan.SeekTo(0);
  EXPECT_TRUE(std::isnan(nan.ReadExtended()));
  // Beyond double's range an extended value becomes infinite.
  TMemStream huge(Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x7F}));
  EXPECT_TRUE(std::isinf(huge.ReadExtended()));
}

TEST(StreamTest, TagBlockLengthCountsItselfAndComesFirst) {
  TMemStream stream;
  stream.BeginWriteBlock(7);
  stream.WriteWord(0x0102);
  stream.BeginWriteBlockW(0x0A0B);
  stream.EndWriteBlock();
  stream.EndWriteBlock();
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.View(), Bytes({13, 0, 0, 0, 7, 2, 1, 6, 0, 0, 0, 0x0B, 0x0A}));

  stream.SeekTo(0);
  EXPECT_EQ(stream.BeginReadBlock(), 7);
  EXPECT_TRUE(stream.BlockHasMore());
  stream.EndReadBlock();  // skips the word and the inner block unread
  EXPECT_TRUE(stream.IsOK());
  EXPECT_TRUE(stream.AtEnd());
}

TEST(StreamTest, TagGivenAtClosing) {
  TMemStream stream;
  stream.BeginWriteBlock(0);
  stream.WriteByte(1);
  stream.EndWriteBlockTag(42);
  stream.SeekTo(0);
  EXPECT_EQ(stream.BeginReadBlock(), 42);
  EXPECT_EQ(stream.ReadByte(), 1);
  EXPECT_FALSE(stream.BlockHasMore());
  stream.EndReadBlock();
  EXPECT_TRUE(stream.IsOK());
}

TEST(StreamTest, ValueBlocksCarryTheirHeader) {
  TMemStream stream;
  const std::uint8_t flags = 0x5A;
  stream.BeginWriteValueBlock(&flags, 1);
  stream.WriteByte(1);
  stream.EndWriteValueBlock();
  stream.BeginWriteReserved(2);
  stream.WriteByte(2);
  const std::uint16_t late = 0xBEEF;
  stream.EndWriteReserved(&late, 2);
  stream.BeginWriteEmptyHeader();
  stream.EndWriteValueBlock();
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(stream.View(), Bytes({7, 0, 0, 0, 1, 0x5A, 1, 8, 0, 0, 0, 2, 0xEF, 0xBE, 2, 5, 0, 0, 0, 0}));

  stream.SeekTo(0);
  std::uint32_t value = 0xFFFFFFFF;
  stream.BeginReadValueBlock(&value, sizeof value);
  EXPECT_EQ(value, 0x5Au) << "missing header bytes read as 0";
  EXPECT_EQ(stream.ReadByte(), 1);
  stream.EndReadBlock();
  std::uint8_t cut = 0;
  stream.BeginReadValueBlock(&cut, 1);
  EXPECT_EQ(cut, 0xEF);
  EXPECT_EQ(stream.ReadByte(), 2) << "the rest of the header is skipped";
  stream.EndReadBlock();
  stream.BeginReadValueBlockEmpty();
  EXPECT_FALSE(stream.BlockHasMore());
  stream.EndReadBlock();
  EXPECT_TRUE(stream.IsOK());
  EXPECT_TRUE(stream.AtEnd());
}

TEST(StreamTest, UnbalancedBlocksReportTheirCodes) {
  struct Case {
    const char* name;
    void (*act)(TBaseStream&);
    int status;
  };
  const std::vector<Case> cases = {
      {"read end without block", [](TBaseStream& s) { s.EndReadBlock(); }, kStreamNoReadBlock},
      {"write end without block", [](TBaseStream& s) { s.EndWriteBlock(); }, kStreamNoWriteBlock},
      {"has-more without block", [](TBaseStream& s) { s.BlockHasMore(); }, kStreamNoBlockOpen},
      {"value end of a tag block",
       [](TBaseStream& s) {
         s.BeginWriteBlock(1);
         s.EndWriteValueBlock();
       },
       kStreamWrongBlockKind},
      {"tag end of a value block",
       [](TBaseStream& s) {
         s.BeginWriteEmptyHeader();
         s.EndWriteBlock();
       },
       kStreamWrongBlockKind},
      {"reserved size mismatch",
       [](TBaseStream& s) {
         const std::uint32_t v = 0;
         s.BeginWriteReserved(1);
         s.EndWriteReserved(&v, 4);
       },
       kStreamWrongBlockKind},
  };
  for (const Case& c : cases) {
    TMemStream stream;
    c.act(stream);
    EXPECT_EQ(stream.Status(), c.status) << c.name;
  }
}

TEST(StreamTest, DamagedBlockLengthsAreRefused) {
  const std::vector<std::string> damaged = {
      Bytes({3, 0, 0, 0, 1}),      // shorter than its own header
      Bytes({50, 0, 0, 0, 1, 2}),  // longer than the data
      Bytes({0xFF, 0xFF, 0xFF, 0xFF, 1}),
  };
  for (const std::string& bytes : damaged) {
    TMemStream stream(bytes);
    stream.BeginReadBlock();
    EXPECT_EQ(stream.Status(), kStreamBadData);
  }
  // A reader that reads beyond its block is out of step with the data.
  TMemStream overrun(Bytes({5, 0, 0, 0, 1, 9, 9}));
  overrun.BeginReadBlock();
  overrun.ReadWord();
  overrun.EndReadBlock();
  EXPECT_EQ(overrun.Status(), kStreamBadData);
}

TEST(StreamTest, CopiesInPiecesAndChecksTheSource) {
  std::string big(3 * TBaseStream::kCopyBlockSize + 17, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31);
  TMemStream source(big);
  TMemStream target;
  source.SeekTo(5);
  EXPECT_TRUE(target.CopyFrom(source, std::ssize(big) - 10));
  EXPECT_EQ(target.View(), std::string_view(big).substr(5, big.size() - 10));
  EXPECT_EQ(target.CopyAllFrom(source), 5);
  EXPECT_FALSE(target.CopyFrom(source, 1)) << "the source is at its end";
  EXPECT_EQ(source.Status(), kStreamReadError);
}

TEST(StreamTest, FixedMemoryStreams) {
  const std::string bytes = Bytes({1, 2, 3});
  TFixedMemStream reading(bytes);
  EXPECT_EQ(reading.ReadWord(), 0x0201);
  reading.WriteByte(9);
  EXPECT_EQ(reading.Status(), kStreamWriteError) << "const memory is read-only";

  std::uint8_t block[4] = {};
  TFixedMemStream writing(static_cast<void*>(block), 4);
  writing.WriteDWord(0x04030201);
  EXPECT_EQ(block[3], 4);
  writing.WriteByte(5);
  EXPECT_EQ(writing.Status(), kStreamWriteError) << "never beyond the block";

  TFixedMemStream negative(bytes.data(), -1);
  EXPECT_EQ(negative.Status(), kStreamInitError);
}

TEST(StreamTest, MemoryStreamKeepsItsSizeWhenPositionedBack) {
  TMemStream stream;
  stream.WriteDWord(0x11223344);
  stream.SeekTo(1);
  stream.WriteByte(0);
  EXPECT_EQ(stream.GetSize(), 4);
  stream.Truncate();
  EXPECT_EQ(stream.GetSize(), 2);
  stream.SeekTo(3);
  EXPECT_EQ(stream.Status(), kStreamAccessError) << "no seek beyond the end";
  stream.Reset();
  stream.Clear();
  EXPECT_EQ(stream.GetSize(), 0);
}

/// Every form of the stream in one record, as a reader of a damaged file would meet it.
std::string SampleRecord() {
  TMemStream stream;
  stream.BeginWriteBlock(3);
  stream.WriteStr("name");
  stream.WriteCompactInt(70000);
  stream.WriteLongStr("long text");
  stream.BeginWriteReserved(1);
  stream.WriteShortStr("inner");
  stream.WriteFixedShortStr("fix", 4);
  const std::uint8_t flag = 1;
  stream.EndWriteReserved(&flag, 1);
  stream.WriteReal48(2.5);
  stream.WriteExtended(-7.25);
  const std::uint16_t sized = 0x1234;
  stream.WriteSized(&sized, 2);
  stream.EndWriteBlock();
  return stream.ToString();
}

void ReadSampleRecord(TBaseStream& stream) {
  stream.BeginReadBlock();
  stream.ReadStr();
  stream.ReadCompactInt();
  stream.ReadLongStr();
  std::uint8_t flag = 0;
  stream.BeginReadValueBlock(&flag, 1);
  stream.ReadShortStr();
  stream.ReadFixedShortStr(4);
  stream.EndReadBlock();
  stream.ReadReal48();
  stream.ReadExtended();
  std::uint16_t sized = 0;
  stream.ReadSized(&sized, 2);
  stream.EndReadBlock();
}

TEST(StreamTest, DamagedRecordsFailCleanly) {
  const std::string good = SampleRecord();
  TMemStream check(good);
  ReadSampleRecord(check);
  ASSERT_TRUE(check.IsOK());
  int failed = 0;
  const test::FuzzReport report = test::FuzzStreamReader(good, [&failed](TBaseStream& stream) {
    ReadSampleRecord(stream);
    if (!stream.IsOK()) ++failed;
  });
  EXPECT_EQ(report.results, report.cases);
  EXPECT_GE(failed, static_cast<int>(good.size())) << "every truncation must leave a bad status";
}

}  // namespace
}  // namespace ventrolo
