#include "store/el_signature.h"

#include <gtest/gtest.h>

#include "base/dates.h"
#include "base/mem_stream.h"
#include "base/settings.h"

namespace ventrolo {
namespace {

std::unique_ptr<TElSignatureItem> Entry(std::string signer) {
  auto entry = std::make_unique<TElSignatureItem>();
  entry->Text1 = std::move(signer);
  entry->Number1 = 45000;
  return entry;
}

TEST(ElSignature, SigningTwiceReplacesTheBlockAndTheChecksumCoversOnlyTheContent) {
  const std::string content(300, 'c');
  TMemStream stream(content);
  TElSignature signature;
  signature.Push(Entry("Ann"));
  ASSERT_TRUE(WriteSignature(stream, true, signature));
  const std::int64_t once = stream.GetSize();
  EXPECT_EQ(stream.View().substr(0, content.size()), content);
  std::int64_t block = -1;
  auto read = ReadSignature(stream, &block);
  ASSERT_TRUE(read);
  EXPECT_EQ(block, static_cast<std::int64_t>(content.size()));
  EXPECT_EQ(read->LastItem()->Text1, "Ann");
  EXPECT_EQ(read->LastItem()->Checksum, ComputeFileCRC(stream, 0, block));
  EXPECT_EQ(read->LastItem()->Date, 0u);
  read->LastItem()->Date = DayNumber(24, 12, 2026);
  read->LastItem()->Time = 13 * 3600 + 5 * 60 + 9;
  EXPECT_EQ(read->LastItem()->DateTimeText(), "24.12.2026 13:05:09");

  read->Push(Entry("Bob"));
  ASSERT_TRUE(WriteSignature(stream, true, *read));
  auto twice = ReadSignature(stream, &block);
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->Count(), 2);
  EXPECT_EQ(block, static_cast<std::int64_t>(content.size()));
  EXPECT_EQ(twice->LastItem()->Checksum, ComputeFileCRC(stream, 0, block));
  EXPECT_GT(stream.GetSize(), once);
  EXPECT_EQ(ComputeFileCRC(stream, 0, 0), 0xFFFFFFFFu);
}

TEST(ElSignature, ATrailerPointingOutsideItsRangeIsNoSignature) {
  TMemStream stream(std::string(100, 'x'));
  TElSignature signature;
  signature.Push(Entry("Ann"));
  ASSERT_TRUE(WriteSignature(stream, false, signature));
  const std::string good = stream.ToString();
  for (const std::int32_t forged : {-5, 90, 1000, 0x7FFFFFF0}) {
    std::string bytes = good;
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(forged >> (8 * i));
    TMemStream damaged(bytes);
    EXPECT_EQ(FindSignature(damaged), -1) << forged;
    EXPECT_FALSE(ReadSignature(damaged)) << forged;
  }
  TMemStream shortFile(std::string(10, 'x'));
  EXPECT_EQ(FindSignature(shortFile), -1);
  TElSignature empty;
  EXPECT_FALSE(WriteSignature(shortFile, false, empty));
}

TEST(ElSignature, TheScrambleTextComesFromTheSettings) {
  std::string bytes = "some bytes to scramble";
  const std::string original = bytes;
  ScrambleBytes(bytes);
  EXPECT_NE(bytes, original);
  std::string again = bytes;
  ScrambleBytes(again);
  EXPECT_EQ(again, original);
  ASSERT_TRUE(UserRegWriteStr(kSignatureKeyKey, kSignatureKeyName, "another text of 24 chars"));
  std::string other = original;
  ScrambleBytes(other);
  EXPECT_NE(other, bytes);
  UserRegDeleteValue(kSignatureKeyKey, kSignatureKeyName);
  std::string back = original;
  ScrambleBytes(back);
  EXPECT_EQ(back, bytes);
}

}  // namespace
}  // namespace ventrolo
