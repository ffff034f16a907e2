#include "store/el_signature.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "base/dates.h"
#include "base/mem_stream.h"
#include "base/settings.h"
#include "support/sandbox.h"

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

/// Signs the file in a child process that is killed after the delay; answers whether it ended by itself.
bool SignInAChildKilledAfter(const std::filesystem::path& file, std::chrono::microseconds delay) {
  const pid_t child = fork();
  if (child == 0) {
    std::unique_ptr<TElSignature> signature = ReadFileSignature(file);
    signature->Push(Entry("Bob"));
    _exit(WriteFileSignature(file, true, *signature) ? 0 : 1);
  }
  int status = 0;
  for (const auto deadline = std::chrono::steady_clock::now() + delay; std::chrono::steady_clock::now() < deadline;) {
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return WIFEXITED(status);
}

TEST(ElSignature, AKillWhileSigningLeavesTheOldSignaturesOrTheNew) {
  test::TempFolder folder;
  const std::filesystem::path file = folder / "store.bin";
  // Large enough that signing takes a while, so that the kills fall inside it.
  std::string content(2 << 20, 'x');
  for (std::size_t i = 0; i < content.size(); i += 4096) content[i] = static_cast<char>(i >> 12);
  test::WriteFile(file, content);
  TElSignature first;
  first.Push(Entry("Ann"));
  ASSERT_TRUE(WriteFileSignature(file, true, first));
  const std::string signedOnce = test::ReadFile(file);

  // The kills are spread over the quickest of a few whole signings, so that a busy machine, which slows one
  // of them down, does not push the later kills past the end of the signing.
  constexpr int kTimedRuns = 3;
  auto took = std::chrono::microseconds::max();
  for (int run = 0; run < kTimedRuns; ++run) {
    test::WriteFile(file, signedOnce);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(SignInAChildKilledAfter(file, std::chrono::seconds(10)));
    took =
        std::min(took, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
  }
  const std::string signedTwice = test::ReadFile(file);
  ASSERT_EQ(ReadFileSignature(file)->Count(), 2);

  constexpr int kKills = 30;
  int oldKept = 0;
  for (int k = 0; k < kKills; ++k) {
    test::WriteFile(file, signedOnce);
    SignInAChildKilledAfter(file, took * k / kKills);
    const std::string after = test::ReadFile(file);
    EXPECT_TRUE(after == signedOnce || after == signedTwice) << "kill " << k << ": " << after.size() << " bytes";
    oldKept += after == signedOnce ? 1 : 0;
  }
  RecordProperty("kills_leaving_the_old_signatures", oldKept);
  RecordProperty("kills_leaving_the_new_signatures", kKills - oldKept);
  // Kills that fall inside the signing leave the old signatures; without enough of them the test proves
  // nothing.
  EXPECT_GE(oldKept, kKills / 4);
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

// What a file's signature reads as, and the guards around writing and keeping it.
TEST(ElSignature, AFileSignatureNamesItsFileAndIsKeptAcrossARewrite) {
  const test::TempFolder folder;
  const auto file = folder / "signed.vt2";
  test::WriteFile(file, std::string(kSignatureTrailerSize - 1, 't'));
  EXPECT_FALSE(IsFileSigned(file)) << "shorter than a trailer";
  TElSignature locked;
  locked.Push(Entry("Ann"));
  locked.Locked = true;
  EXPECT_EQ(locked.LastItem(), nullptr);
  EXPECT_FALSE(WriteFileSignature(file, true, locked));

  TElSignature signature;
  signature.Push(Entry("Ann"));
  signature.At(0)->Status = 2;
  ASSERT_TRUE(WriteFileSignature(file, true, signature));
  ASSERT_TRUE(IsFileSigned(file));
  std::unique_ptr<TElSignature> read = ReadFileSignature(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->FileName, file.string());
  EXPECT_FALSE(read->Locked);
  EXPECT_EQ(read->LastItem()->Status, 0) << "the status is not stored";
  const std::uint32_t checksum = read->LastItem()->Checksum;

  EXPECT_FALSE(PreserveSignature(file, [](const std::filesystem::path&) { return false; }));
  const auto rewrite = [](const std::filesystem::path& target) {
    test::WriteFile(target, "new content");
    return true;
  };
  ASSERT_TRUE(PreserveSignature(file, rewrite));
  EXPECT_EQ(test::ReadFile(file).substr(0, 11), "new content");
  read = ReadFileSignature(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->LastItem()->Checksum, checksum) << "kept, so it no longer matches the content";
}

TEST(ElSignature, AnEntryOfTheOlderFormTakesItsDateFromNumber1) {
  TMemStream older;
  older.BeginWriteBlock(0);
  older.WriteLong(45123);
  older.WriteLong(7);
  older.WriteLong(3600);
  for (const char* text : {"Ann", "Lab", ""}) older.WriteStr(text);
  older.WriteDWord(0xABCDu);
  older.EndWriteBlock();
  older.WriteByte(0xEE);
  older.SeekTo(0);
  const TElSignatureItem item = TElSignatureItem::Load(older);
  EXPECT_EQ(item.Date, 45123u);
  EXPECT_EQ(item.Checksum, 0xABCDu);
  EXPECT_EQ(item.Text2, "Lab");
  EXPECT_EQ(older.ReadByte(), 0xEE);
}

}  // namespace
}  // namespace ventrolo
