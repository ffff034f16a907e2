#include "store/hole_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <tuple>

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

namespace ventrolo {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

/// A container written byte by byte: the header, one record at 15 holding filler, then the hole-list
/// record holding list.
std::string HandMadeContainer(std::string_view tag, std::string_view filler, std::string_view list) {
  TMemStream file;
  const auto record = [&file](std::string_view data) {
    file.WriteLong(static_cast<std::int32_t>(data.size()));
    file.WriteDWord(0);
    file.WriteByte(0);
    file.Write(data.data(), data.size());
  };
  const auto listPos = static_cast<std::int32_t>(THoleStream::kHeaderSize + TRecordHeader::kSize + filler.size());
  file.WriteFixedShortStr(tag, THoleStream::kTagLength);
  file.WriteLong(listPos);
  file.WriteLong(static_cast<std::int32_t>(TRecordHeader::kSize + list.size()));
  record(filler);
  record(list);
  return file.ToString();
}

/// The stored form of a list of two touching regions kept apart, with its flag byte and what follows it
/// (the byte count of a list without signature or cookie locations).
constexpr std::size_t kListTail = 1 + 4 + 4;
std::string TwoRegionList() {
  THolesCollection holes;
  holes.NoMerge = true;
  holes.AddHole(15, 20);
  holes.AddHole(35, 39);
  TMemStream form;
  holes.Store(form);
  return form.ToString();
}

struct OpenCase {
  const char* name;
  std::string tag;
  std::string list;
  bool opens;
  float version;
  int regions;
};

// Hole lists of every age: a current list keeps its regions, one written before the flag byte loads as
// version 1.0, one whose flags say it is not sorted and merged is normalised, and another tag is no container.
TEST(HoleStreamOpen, ListsOfEveryAgeLoadAndOtherTagsAreRefused) {
  const std::string current = TwoRegionList();
  std::string unsorted = current;
  unsorted[current.size() - kListTail] = 0;
  const OpenCase cases[] = {
      {"current", "HS 1.0", current, true, THolesCollection::kCurrentVersion, 2},
      {"without flags", "HS 7.0", current.substr(0, current.size() - kListTail), true, THolesCollection::kOldVersion,
       2},
      {"not merged", "HS 1.0", unsorted, true, THolesCollection::kCurrentVersion, 1},
      {"other tag", "HS 2.0", current, false, 0, 0},
  };
  const TempFolder folder;
  for (const OpenCase& c : cases) {
    const auto file = folder / (std::string(c.name) + ".hs");
    WriteFile(file, HandMadeContainer(c.tag, std::string(50, 'f'), c.list));
    if (!c.opens) {
      EXPECT_THROW(THoleStream::Open(file, HoleAccess::Browse), EFail) << c.name;
      continue;
    }
    auto stream = THoleStream::Open(file, HoleAccess::Write);
    EXPECT_EQ(stream->Holes().Version, c.version) << c.name;
    EXPECT_EQ(stream->Holes().Count(), c.regions) << c.name;
    EXPECT_EQ(stream->Holes().TotalSize(), 59) << c.name;
    EXPECT_FALSE(stream->Holes().Signatures().IsSet()) << c.name;
    EXPECT_EQ(stream->HasCompressedRecords(), c.tag == "HS 7.0") << c.name;
    stream->SetCookie("seen", "yes");
    ASSERT_TRUE(stream->Close()) << c.name;
    EXPECT_EQ(ReadFile(file).substr(1, 6), c.tag) << c.name << ": the tag is written back as it was";
  }
}

// A signature record is taken from where the list points, and only when it carries its tag; only lists
// newer than 5.0 are scanned for a signature record they do not point to.
TEST(HoleStreamOpen, SignaturesComeFromTheirPlaceOrAScanOfNewerLists) {
  TRecSignContainer signatures;
  signatures.Push(std::make_unique<TRecSignature>());
  TMemStream signatureRecord;
  signatures.StoreRecord(signatureRecord);
  TMemStream emptyList;
  THolesCollection().Store(emptyList);
  const std::string newer = emptyList.ToString();
  const TempFolder folder;
  for (const bool old : {false, true}) {
    const auto file = folder / (old ? "old.hs" : "newer.hs");
    WriteFile(file, HandMadeContainer("HS 1.0", signatureRecord.View(),
                                      old ? newer.substr(0, newer.size() - kListTail) : newer));
    auto stream = THoleStream::Open(file, HoleAccess::Browse);
    TRecSignContainer* found = stream->GetRecSignatures(true, false);
    EXPECT_EQ(found != nullptr, !old);
    if (found) {
      EXPECT_EQ(found->Count(), 1);
    }
  }

  const auto file = folder / "tagged.hs";
  THoleStreamSwitches& switches = HoleStreamSwitches();
  const THoleStreamSwitches saved = switches;
  switches.ChecksumOnWrite = false;  // so that only the tag can refuse the record
  { ASSERT_TRUE(THoleStream::Open(file, HoleAccess::Create)->Close()); }
  switches = saved;
  std::int32_t at = 0;
  {
    auto stream = THoleStream::Open(file, HoleAccess::Browse);
    ASSERT_NE(stream->GetRecSignatures(false, false), nullptr);
    at = stream->Holes().Signatures().Pos;
  }
  std::string bytes = ReadFile(file);
  bytes[static_cast<std::size_t>(at) + TRecordHeader::kSize + 1] = 'q';
  WriteFile(file, bytes);
  auto stream = THoleStream::Open(file, HoleAccess::Browse);
  EXPECT_EQ(stream->GetRecSignatures(true, false), nullptr) << "\"qOR Electronic Signature\"";
}

TEST(HoleStreamModes, AModeChangeCommitsFirstAndCreationIsNoModeToChangeTo) {
  const TempFolder folder;
  const auto file = folder / "modes.hs";
  auto stream = THoleStream::Open(file, HoleAccess::Create);
  const THole record = Write(*stream, "written before the switch");
  EXPECT_FALSE(stream->SetAccessMode(HoleAccess::Create));
  EXPECT_TRUE(stream->SetAccessMode(HoleAccess::Write)) << "the mode it has";
  ASSERT_TRUE(stream->SetAccessMode(HoleAccess::Browse));
  EXPECT_EQ(stream->GetAccessMode(), HoleAccess::Browse);
  EXPECT_NE(ReadFile(file).substr(7, 4), std::string(4, '\xFF')) << "leaving write mode committed";
  EXPECT_EQ(RecordBytes(*stream, record.Pos), "written before the switch");
  THole refused;
  EXPECT_FALSE(stream->WriteRecord(refused, 0, false)) << "browse mode writes nothing";
  try {
    stream->Commit();
    ADD_FAILURE() << "committed in browse mode";
  } catch (const EHoleStream& browse) {
    EXPECT_STREQ(browse.what(), "Attempt to update THoleStream database on browse mode");
  }
  EXPECT_TRUE(stream->SetAccessMode(HoleAccess::Write));
  EXPECT_TRUE(stream->Commit());
}

// Setting a cookie to the value it has changes nothing; in browse mode a new value lives in memory only.
TEST(HoleStreamCookies, AnEqualValueMarksNothingAndBrowseModeKeepsChangesInMemory) {
  const TempFolder folder;
  const auto file = folder / "cookies.hs";
  {
    auto stream = THoleStream::Open(file, HoleAccess::Create);
    stream->SetCookie("Origin", "first");
    ASSERT_TRUE(stream->Close());
  }
  {
    auto stream = THoleStream::Open(file, HoleAccess::Write);
    stream->SetCookie("Origin", "first");
    EXPECT_FALSE(stream->IsModified());
    stream->SetCookie("Origin", "second");
    EXPECT_TRUE(stream->IsModified());
    ASSERT_TRUE(stream->Close());
  }
  {
    auto stream = THoleStream::Open(file, HoleAccess::Browse);
    stream->SetCookie("Origin", "third");
    std::string value;
    ASSERT_TRUE(stream->GetCookie("Origin", value));
    EXPECT_EQ(value, "third");
    EXPECT_FALSE(stream->IsModified());
    EXPECT_FALSE(stream->GetCookie("Absent", value));
  }
  auto stream = THoleStream::Open(file, HoleAccess::Browse);
  std::string value;
  ASSERT_TRUE(stream->GetCookie("Origin", value));
  EXPECT_EQ(value, "second");
}

TEST(HoleStreamOwners, ARecordOfAnotherOwnerIsRefusedAndNamesAreRecordedOnce) {
  // Two names with one 16-bit CRC exist among any 65537 names.
  std::map<std::uint16_t, std::string> seen;
  std::string first, second;
  for (int i = 0; second.empty(); ++i) {
    const std::string name = "Owner" + std::to_string(i);
    const auto [at, added] = seen.try_emplace(OwnerIdOf(name), name);
    if (!added) std::tie(first, second) = std::pair(at->second, name);
  }
  const std::uint16_t shared = RegisterOwnerID(first);
  EXPECT_EQ(RegisterOwnerID(second), shared);
  RegisterOwnerID(first);
  EXPECT_EQ(OwnerNames(shared), (std::vector<std::string>{first, second}));

  auto stream = THoleStream::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(HoleAccess::Create));
  const std::uint16_t mine = OwnerIdOf("TMine");
  const std::uint16_t theirs = OwnerIdOf("TTheirs");
  stream->ResetBuffer();
  stream->Buffer().Write("owned", 5);
  THole owned;
  ASSERT_TRUE(stream->WriteRecord(owned, mine, false));
  const THole plain = Write(*stream, "anyone's");
  EXPECT_TRUE(stream->ReadRecord(owned.Pos, nullptr, 0)) << "no owner asked";
  EXPECT_TRUE(stream->ReadRecord(owned.Pos, nullptr, mine));
  EXPECT_FALSE(stream->ReadRecord(owned.Pos, nullptr, theirs));
  EXPECT_TRUE(stream->ReadRecord(plain.Pos, nullptr, theirs)) << "a record without an owner passes any";
  EXPECT_FALSE(stream->FreeRecord(owned.Pos, owned.Size, theirs, false));
  EXPECT_EQ(stream->Holes().Count(), 0) << "a refused free makes no hole";

  THoleStreamSwitches& switches = HoleStreamSwitches();
  const THoleStreamSwitches saved = switches;
  switches.RaiseOnIntegrityError = true;
  try {
    stream->FreeRecord(owned.Pos, owned.Size, theirs, false);
    ADD_FAILURE() << "freed another owner's record";
  } catch (const EHoleStream& refused) {
    const std::string text = refused.what();
    for (const std::string& part :
         {std::to_string(owned.Pos), std::to_string(mine), std::to_string(theirs), std::string("THoleStream")}) {
      EXPECT_NE(text.find(part), std::string::npos) << text;
    }
  }
  EXPECT_THROW(stream->FreeRecord(owned.Pos, owned.Size + 1, mine, false), EHoleStream) << "a size that differs";
  switches = saved;
}

TEST(HoleStreamRecords, ReadsStopAtTheEndOfTheFileAndShortRecordsReadZerosBehind) {
  auto stream = THoleStream::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(HoleAccess::Create));
  const THole longer = Write(*stream, std::string(300, 'x'));
  const THole shorter = Write(*stream, "short");
  ASSERT_EQ(RecordBytes(*stream, longer.Pos), std::string(300, 'x'));
  ASSERT_TRUE(stream->ReadRecord(shorter.Pos));
  EXPECT_EQ(stream->Buffer().View(), "short" + std::string(THoleStream::kZeroTail, '\0'));
  EXPECT_FALSE(stream->ReadRecord(0));
  EXPECT_FALSE(stream->ReadRecord(-5));

  TBaseStream& file = *stream->GetStream();
  file.SeekTo(shorter.Pos);
  file.WriteLong(shorter.Size);  // four bytes too long: the record runs past the end
  EXPECT_FALSE(stream->ReadRecord(shorter.Pos));
  file.SeekTo(shorter.Pos);
  file.WriteLong(0);
  EXPECT_FALSE(stream->ReadRecord(shorter.Pos)) << "a record of no data";
}

TEST(HoleStreamRecords, WipedRecordsTurnToZerosAndSuspensionTouchesNothing) {
  TMemStream memory;
  auto stream = THoleStream::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(&memory, HoleAccess::Create));
  const THole asked = Write(*stream, "wipe me");
  const THole always = Write(*stream, "and me");
  const THole kept = Write(*stream, "keep me");
  ASSERT_TRUE(stream->FreeRecord(asked.Pos, asked.Size, 0, true));
  stream->WipeFreedRecords = true;
  ASSERT_TRUE(stream->FreeRecord(always.Pos, always.Size, 0, false));
  EXPECT_EQ(memory.View().substr(static_cast<std::size_t>(asked.Pos), static_cast<std::size_t>(asked.Size)),
            std::string(static_cast<std::size_t>(asked.Size), '\0'));
  EXPECT_EQ(memory.View().substr(static_cast<std::size_t>(always.Pos), static_cast<std::size_t>(always.Size)),
            std::string(static_cast<std::size_t>(always.Size), '\0'));

  stream->Suspended = true;
  const std::string before = memory.ToString();
  THole location;
  stream->Buffer().Write("x", 1);
  EXPECT_FALSE(stream->WriteRecord(location, 0, false));
  EXPECT_FALSE(stream->ReadRecord(kept.Pos));
  EXPECT_FALSE(stream->FreeRecord(kept.Pos, kept.Size, 0, false));
  EXPECT_TRUE(stream->FreeRecord(0, kept.Size, 0, false)) << "nothing to free";
  EXPECT_FALSE(stream->SetAccessMode(HoleAccess::Browse));
  stream->ZeroFill(kept.Pos, kept.Size);
  EXPECT_EQ(memory.ToString(), before);
  stream->Suspended = false;
  EXPECT_EQ(RecordBytes(*stream, kept.Pos), "keep me");
}

TEST(HoleStreamRecords, RegionsInARangeAreDropped) {
  THolesCollection holes;
  holes.AddHole(100, 10);
  holes.AddHole(200, 10);
  holes.AddHole(300, 10);
  holes.Modified = false;
  holes.RemoveHolesInRange(300, 200);
  EXPECT_FALSE(holes.Modified) << "an empty range";
  holes.RemoveHolesInRange(105, 200);
  EXPECT_TRUE(holes.Modified);
  EXPECT_EQ(holes.BySize(), (std::vector<THole>{{300, 10}}));
}

// A failed packed write (here the disk-full error) leaves the plain record in the buffer.
TEST(HoleStreamRecords, ARefusedCompressedWriteLeavesThePlainDataInTheBuffer) {
  const TempFolder folder;
  auto stream = THoleStream::Open(folder / "full.hs", HoleAccess::Create);
  stream->SetCompressFlag(true);
  THoleStreamSwitches& switches = HoleStreamSwitches();
  const THoleStreamSwitches saved = switches;
  switches.CheckDiskSpace = true;
  switches.RaiseOnDiskFull = true;
  switches.DiskReserve = std::numeric_limits<std::int64_t>::max() / 2;
  const std::string large(4000, 'z');
  stream->ResetBuffer();
  stream->Buffer().Write(large.data(), large.size());
  THole location;
  EXPECT_THROW(stream->WriteRecord(location, 0, true), EBaseStream);
  switches = saved;
  EXPECT_EQ(stream->Buffer().GetPos(), static_cast<std::int64_t>(large.size()));
  EXPECT_EQ(stream->Buffer().View().substr(0, large.size()), large);
  EXPECT_TRUE(stream->WriteRecord(location, 0, false)) << "the buffer is written as it stands";
  EXPECT_EQ(RecordBytes(*stream, location.Pos), large);
}

}  // namespace
}  // namespace ventrolo
