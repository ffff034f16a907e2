#include "store/hole_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <map>
#include <random>

#include "base/mem_stream.h"
#include "store/record_checks.h"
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

// A long run of commits with a large free list keeps the file bounded: each new list goes into a region
// that the committed state calls free, and the one it replaces is freed once the new header is on the disk.
TEST(HoleStream, ManyCommitsOfALargeFreeListKeepTheFileBounded) {
  const TempFolder folder;
  const auto file = folder / "commits.hs";
  auto stream = THoleStream::Open(file, HoleAccess::Create);
  std::vector<THole> records;
  for (int i = 0; i < 2000; ++i) records.push_back(Write(*stream, std::string(40, static_cast<char>('a' + i % 26))));
  ASSERT_TRUE(stream->Commit());
  for (std::size_t i = 0; i < records.size(); i += 2) {
    ASSERT_TRUE(stream->FreeRecord(records[i].Pos, records[i].Size, 0, false));
  }
  ASSERT_TRUE(stream->Commit());
  ASSERT_GE(stream->Holes().Count(), 1000);
  const std::int64_t before = stream->GetStream()->GetSize();
  for (int commit = 0; commit < 200; ++commit) {
    stream->SetCompressFlag(commit % 2 == 0);
    ASSERT_TRUE(stream->Commit()) << "commit " << commit;
  }
  const std::int64_t after = stream->GetStream()->GetSize();
  std::printf("file after the first commit %lld bytes, after 200 more %lld bytes\n", static_cast<long long>(before),
              static_cast<long long>(after));
  EXPECT_LE(after, before + 3 * (stream->HoleListLocation().Size + 1024));
  ASSERT_TRUE(stream->Close());
  auto reopened = THoleStream::Open(file, HoleAccess::Browse);
  EXPECT_GE(reopened->Holes().Count(), 1000);
  for (std::size_t i = 1; i < records.size(); i += 2) {
    ASSERT_EQ(RecordBytes(*reopened, records[i].Pos), std::string(40, static_cast<char>('a' + i % 26)));
  }
}

TEST(HoleStream, SwitchesAndGuardsOfTheContainer) {
  const TempFolder folder;
  const auto file = folder / "guards.hs";
  auto stream = THoleStream::Open(file, HoleAccess::Create);
  const THole record = Write(*stream, "kept bytes");
  EXPECT_THROW(stream->GetPosByID(1), EAbstract) << "the container has no record ids";

  stream->Suspended = true;
  stream->ZeroFill(record.Pos, record.Size);
  stream->Suspended = false;
  EXPECT_EQ(RecordBytes(*stream, record.Pos), "kept bytes") << "a suspended container touches no byte";

  THoleStreamSwitches& switches = HoleStreamSwitches();
  const THoleStreamSwitches saved = switches;
  switches.CheckDiskSpace = true;
  switches.RaiseOnDiskFull = true;
  switches.DiskReserve = std::numeric_limits<std::int64_t>::max() / 2;
  stream->ResetBuffer();
  stream->Buffer().Write("more", 4);
  THole location;
  try {
    stream->WriteRecord(location, 0, false);
    ADD_FAILURE() << "a record was written beyond the free space";
  } catch (const EBaseStream& full) {
    EXPECT_NE(std::string(full.what()).find(file.string()), std::string::npos) << full.what();
    EXPECT_NE(std::string(full.what()).find(folder.Path().string()), std::string::npos) << full.what();
  }
  switches.RaiseOnDiskFull = false;
  stream->ResetBuffer();
  stream->Buffer().Write("more", 4);
  EXPECT_FALSE(stream->WriteRecord(location, 0, false));
  auto memory = THoleStream::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(HoleAccess::Create));
  EXPECT_NE(Write(*memory, "in memory").Pos, -1) << "a memory container is never refused";
  switches = saved;

  TMemStream bytes;
  {
    THoleStreamMemDepot depot(&bytes, HoleAccess::Create);
    ASSERT_TRUE(depot.Open(false, HoleAccess::Create));
    depot.Stream()->Write("abc", 3);
  }
  EXPECT_EQ(bytes.GetPos(), 0) << "a depot closes its stream when it goes";
  EXPECT_EQ(bytes.GetSize(), 3);
}

// A record is compressed only when that saves the 32 header bytes; the buffer holds the plain data after
// either path, and a record that claims compression without its header cannot be read.
TEST(HoleStream, CompressionPaysOrIsSkippedAndTheBufferKeepsThePlainData) {
  const TempFolder folder;
  const auto file = folder / "packed.hs";
  auto stream = THoleStream::Open(file, HoleAccess::Create);
  stream->SetCompressFlag(true);
  TRecordHeader header;
  const std::string tiny = "C1CCCCC1";
  const THole small = Write(*stream, tiny, true);
  ASSERT_TRUE(stream->ReadRecord(small.Pos, nullptr, 0, &header));
  EXPECT_EQ(header.Flags & TRecordHeader::kFlagCompressed, 0);
  ASSERT_TRUE(stream->Commit());
  EXPECT_EQ(ReadFile(file).substr(1, 6), "HS 1.0") << "no record was compressed yet";

  const std::string large(3000, 'x');
  const THole packed = Write(*stream, large, true);
  EXPECT_EQ(stream->Buffer().View().substr(0, large.size()), large);
  ASSERT_TRUE(stream->ReadRecord(packed.Pos, nullptr, 0, &header));
  EXPECT_NE(header.Flags & TRecordHeader::kFlagCompressed, 0);
  EXPECT_LT(header.Size, 200);
  EXPECT_EQ(header.DataSize, 3000);
  EXPECT_EQ(RecordBytes(*stream, packed.Pos), large);
  ASSERT_TRUE(stream->Close());
  std::string bytes = ReadFile(file);
  EXPECT_EQ(bytes.substr(1, 6), "HS 7.0");
  bytes[static_cast<std::size_t>(packed.Pos) + TRecordHeader::kSize + 1] = 'X';  // "CRH7.0" no more
  WriteFile(file, bytes);
  auto damaged = THoleStream::Open(file, HoleAccess::Browse);
  EXPECT_FALSE(damaged->ReadRecord(packed.Pos));

  TMemStream empty;
  EXPECT_EQ(HoleStreamChecksum16(empty, 0, 0, true), 0xFFFF);
  EXPECT_EQ(HoleStreamCRC32(empty, 0, 0, true), 0xFFFFFFFFu);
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
