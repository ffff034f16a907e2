#include "store/hole_stream.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "base/mem_stream.h"
#include "store/record_signatures.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

std::string RecordBytes(THoleStream& stream, std::int32_t pos) {
  TRecordHeader header;
  if (!stream.ReadRecord(pos, nullptr, 0, &header)) return "<unreadable>";
  return std::string(stream.Buffer().View().substr(0, static_cast<std::size_t>(header.DataSize)));
}

THole Write(THoleStream& stream, std::string_view data, bool compress = false) {
  stream.ResetBuffer();
  stream.Buffer().Write(data.data(), data.size());
  THole location;
  EXPECT_TRUE(stream.WriteRecord(location, 0, compress));
  return location;
}

TEST(HoleStream, NewFileHasItsHeaderAndItsFirstCommitAppendsTheLists) {
  const TempFolder folder;
  const auto file = folder / "new.hs";
  {
    auto stream = THoleStream::Open(file, HoleAccess::Create);
    EXPECT_EQ(ReadFile(file), std::string("\x06HS 1.0\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 15));
    ASSERT_TRUE(stream->Close());
  }
  const std::string bytes = ReadFile(file);
  ASSERT_GT(bytes.size(), 15u);
  auto reopened = THoleStream::Open(file, HoleAccess::Browse);
  const THole list = reopened->HoleListLocation();
  EXPECT_EQ(list.End(), static_cast<std::int64_t>(bytes.size()));
  EXPECT_LT(reopened->Holes().Signatures().Pos, list.Pos);
  EXPECT_LT(reopened->Holes().Cookies().Pos, list.Pos);
  std::string cookie;
  EXPECT_TRUE(reopened->GetCookie(std::string(kCreationCookie), cookie));
  EXPECT_EQ(cookie, "-1,-1");
  EXPECT_THROW(reopened->Commit(), EHoleStream);
}

TEST(HoleStream, AFreedRegionIsReusedExactlyAfterTheCommit) {
  const TempFolder folder;
  const auto file = folder / "reuse.hs";
  auto stream = THoleStream::Open(file, HoleAccess::Create);
  const THole first = Write(*stream, std::string(100, 'a'));
  Write(*stream, std::string(50, 'b'));
  ASSERT_TRUE(stream->Commit());
  ASSERT_TRUE(stream->FreeRecord(first.Pos, first.Size, 0, false));
  // Until the commit is on the disk the old record stays whole: a new record goes elsewhere.
  EXPECT_NE(Write(*stream, std::string(100, 'c')).Pos, first.Pos);
  ASSERT_TRUE(stream->Commit());
  EXPECT_EQ(Write(*stream, std::string(100, 'd')), first);
  EXPECT_EQ(RecordBytes(*stream, first.Pos), std::string(100, 'd'));
  EXPECT_FALSE(stream->FreeRecord(first.Pos, first.Size + 1, 0, false)) << "a size that does not match";
  EXPECT_TRUE(stream->FreeRecord(0, 10, 0, false));
}

TEST(HoleStream, NeighbouringHolesMergeAndASmallerRecordLeavesTheRest) {
  THolesCollection holes;
  holes.AddHole(100, 10);
  holes.AddHole(120, 10);
  holes.AddHole(110, 10);
  ASSERT_EQ(holes.Count(), 1);
  EXPECT_EQ(holes.BySize()[0], (THole{100, 30}));
  holes.TakeFromHole(holes.BySize()[0], 29);
  EXPECT_EQ(holes.BySize()[0], (THole{129, 1}));
  for (int i = 0; i < THolesCollection::kMaxHoles + 5; ++i) holes.AddHole(1000 + 10 * i, 5 + i % 3);
  EXPECT_EQ(holes.Count(), THolesCollection::kMaxHoles);
}

struct FillCase {
  const char* name;
  bool compress;
  bool checks;
  bool inMemory;
};

class HoleStreamFill : public testing::TestWithParam<FillCase> {};

// Random writes, rewrites and frees with commits and reopens, held against a map in memory; at the end
// the records and the holes tile the file exactly.
TEST_P(HoleStreamFill, RandomOperationsMatchAMapAcrossReopens) {
  const FillCase& fill = GetParam();
  HoleStreamSwitches().ChecksumOnWrite = fill.checks;
  const TempFolder folder;
  const auto file = folder / "fill.hs";
  TMemStream memory;
  const auto open = [&](HoleAccess mode) {
    return fill.inMemory ? THoleStream::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(&memory, mode))
                         : THoleStream::Open(file, mode);
  };
  auto stream = open(HoleAccess::Create);
  stream->SetCompressFlag(fill.compress);
  std::mt19937 random(7);
  std::map<std::int32_t, std::pair<THole, std::string>> records;
  for (int op = 0; op < 5000; ++op) {
    const int what = static_cast<int>(random() % 10);
    if (what < 5 || records.empty()) {
      const std::size_t size = 1 + random() % (random() % 8 == 0 ? 3000 : 120);
      std::string data(size, static_cast<char>('a' + random() % 26));
      for (std::size_t i = 0; i < size; i += 7) data[i] = static_cast<char>(random());
      const THole location = Write(*stream, data, fill.compress);
      ASSERT_FALSE(records.contains(location.Pos));
      records[location.Pos] = {location, data};
    } else if (what < 9) {
      auto at = records.begin();
      std::advance(at, static_cast<long>(random() % records.size()));
      ASSERT_TRUE(stream->FreeRecord(at->second.first.Pos, at->second.first.Size, 0, false));
      records.erase(at);
    } else if (random() % 4 == 0) {
      ASSERT_TRUE(stream->Close());
      stream = open(HoleAccess::Write);
    } else {
      ASSERT_TRUE(stream->Commit());
    }
  }
  ASSERT_TRUE(stream->Close());
  stream = open(HoleAccess::Browse);
  std::int64_t covered = 0;
  for (const auto& [pos, record] : records) {
    ASSERT_EQ(RecordBytes(*stream, pos), record.second) << "record at " << pos;
    covered += record.first.Size;
  }
  EXPECT_EQ(stream->HasCompressedRecords(), fill.compress);
  EXPECT_GT(stream->Holes().Count(), 0);
  EXPECT_LE(covered + stream->Holes().TotalSize() + 15, stream->GetStream()->GetSize());
}

INSTANTIATE_TEST_SUITE_P(Kinds, HoleStreamFill,
                         testing::Values(FillCase{"plain", false, false, false},
                                         FillCase{"compressed", true, false, false},
                                         FillCase{"checked", false, true, false}, FillCase{"memory", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ventrolo

namespace ventrolo {
namespace {

TEST(HoleStreamSharing, AWriterHoldsTheFileAloneAndReadersShareIt) {
  const TempFolder folder;
  const auto file = folder / "shared.hs";
  auto writer = THoleStream::Open(file, HoleAccess::Create);
  ASSERT_TRUE(writer->Commit());
  try {
    THoleStream::Open(file, HoleAccess::Browse);
    ADD_FAILURE() << "a reader opened a file that a writer holds";
  } catch (const EFail& failure) {
    EXPECT_NE(std::string(failure.what()).find("in use"), std::string::npos) << failure.what();
  }
  EXPECT_THROW(THoleStream::Open(file, HoleAccess::Create), EFail) << "a held file is not replaced";
  ASSERT_TRUE(writer->Close());
  writer.reset();
  auto first = THoleStream::Open(file, HoleAccess::Browse);
  auto second = THoleStream::Open(file, HoleAccess::Browse);
  EXPECT_EQ(first->HoleListLocation(), second->HoleListLocation());
}

TEST(HoleStreamSharing, ADamagedFreeListFailsTheOpenNamingTheFile) {
  const TempFolder folder;
  const auto file = folder / "list.hs";
  {
    auto stream = THoleStream::Open(file, HoleAccess::Create);
    Write(*stream, "a record");
    ASSERT_TRUE(stream->Close());
  }
  std::string bytes = ReadFile(file);
  const std::int32_t listPos = static_cast<unsigned char>(bytes[7]) | static_cast<unsigned char>(bytes[8]) << 8;
  bytes[static_cast<std::size_t>(listPos) + 9] = 0x02;  // the list's block length, cut short
  WriteFile(file, bytes);
  try {
    THoleStream::Open(file, HoleAccess::Browse);
    ADD_FAILURE() << "opened";
  } catch (const EFail& failure) {
    EXPECT_NE(std::string(failure.what()).find(file.string()), std::string::npos) << failure.what();
  }
}

}  // namespace
}  // namespace ventrolo
