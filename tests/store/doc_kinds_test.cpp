// Document kinds by code and name, the four-digit years of date patterns, date texts, and the buffered
// stream over another program's byte stream.
#include <gtest/gtest.h>

#include "base/stream_errors.h"
#include "store/buf_ole_stream.h"
#include "store/doc_kinds.h"

namespace ventrolo {
namespace {

TEST(DocKinds, HaveNamesBothWays) {
  EXPECT_EQ(DocKindCode("hplc"), 128);
  EXPECT_EQ(DocKindName(128), "CHROM");
  EXPECT_EQ(DocKindCode("Calc 2D NMR"), 64);
  EXPECT_EQ(DocKindCode("LM PROJECT"), kUnknownDocKind);
  EXPECT_EQ(DocKindName(2048), "LM PROJECT");
  EXPECT_EQ(DocKindName(3), "?");
  std::filesystem::path help = "kept.help";
  DocKindHelpFile(8, help);
  EXPECT_EQ(help, "kept.help");
  DocKindHelpFile(64, help);
  std::filesystem::path two = "other";
  DocKindHelpFile(2, two);
  EXPECT_EQ(help, two);
}

TEST(DateTexts, YearsGrowToFourDigitsOutsideQuotes) {
  const std::pair<std::string, std::string> cases[] = {
      {"d/m/yy", "d/m/yyyy"},         {"yyyyy-mm", "yyyyy-mm"},      {"", "mm/dd/yyyy"},
      {"dd 'yy' yy", "dd 'yy' yyyy"}, {"\"Y\" Y.m", "\"Y\" Yyyy.m"}, {"yyyy", "yyyy"}};
  for (auto [format, expected] : cases) {
    ForceFourDigitYears(format);
    EXPECT_EQ(format, expected);
  }
  EXPECT_EQ(ShortDateFormat(), "dd/mm/yyyy");
  EXPECT_EQ(FormatSystemTime({2026, 12, 2, 29, 10, 5, 0, 0}, "yyyy-mm-dd"), "2026-12-29");
  EXPECT_EQ(FormatSystemTime({2026, 13, 0, 1, 0, 0, 0, 0}, "yyyy-mm-dd"), "");
  // The time letters of the pattern take the time; "m" after an hour is the minutes.
  EXPECT_EQ(FormatSystemTime({2026, 12, 2, 29, 10, 5, 7, 0}, "dd.mm.yyyy hh:nn:ss"), "29.12.2026 10:05:07");
  EXPECT_EQ(FormatSystemTime({2026, 12, 2, 29, 10, 5, 7, 0}, "mm/dd h:mm"), "12/29 10:05");
  EXPECT_EQ(FormatSystemTime({2026, 12, 2, 29, 24, 0, 0, 0}, "hh:nn"), "");
  EXPECT_EQ(FormatSystemTimeDefault({2026, 2, 0, 3, 4, 5, 6, 0}, true), "03/02/2026 04:05:06");
}

class TFailingCommit final : public IByteStream {
 public:
  std::size_t Read(void*, std::size_t) override { return 0; }
  bool Write(const void*, std::size_t) override { return true; }
  bool Seek(std::int64_t) override { return true; }
  std::int64_t Position() const override { return 0; }
  std::int64_t Size() const override { return 0; }
  bool SetSize(std::int64_t) override { return true; }
  bool Commit() override { return false; }
};

TEST(BufOLEStream, WritesThroughItsBufferAndReportsAFailedCommit) {
  std::unique_ptr<TBufOLEStream> stream = TBufOLEStream::CreateInMemory(16);
  stream->WriteStr("a text longer than the buffer of sixteen bytes");
  const std::shared_ptr<IByteStream> bytes = stream->RewindAndGetIStream();
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->Position(), 0);
  EXPECT_EQ(stream->ReadStr(), "a text longer than the buffer of sixteen bytes");
  EXPECT_TRUE(stream->IsOK());

  EXPECT_EQ(TBufOLEStream(nullptr, 16).Status(), kStreamInitError);
  TBufOLEStream failing(std::make_shared<TFailingCommit>(), 16);
  failing.WriteLong(1);
  failing.Flush();
  EXPECT_EQ(failing.Status(), kStreamWriteError);
}

}  // namespace
}  // namespace ventrolo
