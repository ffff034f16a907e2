#include "store/moldb/mdb_index.h"

#include <gtest/gtest.h>

#include <numeric>

#include "base/dates.h"
#include "base/mem_stream.h"
#include "store/hole_stream.h"
#include "store/moldb/mdb_molecule.h"

namespace ventrolo {
namespace {

constexpr int kChunk = TMDBIndex::kChunkValues;

/// The chunk counts of an index's stream form.
std::vector<int> ChunkCounts(TMemStream& stream) {
  std::vector<int> counts;
  stream.SeekTo(0);
  bool more = true;
  while (more && stream.IsOK()) {
    const int count = stream.ReadSmallInt();
    counts.push_back(count);
    stream.SeekTo(stream.GetPos() + 4 * count);
    more = stream.ReadBool();
  }
  EXPECT_EQ(stream.GetPos(), stream.GetSize());
  return counts;
}

/// Puts a layout in place for one test.
class Layout {
 public:
  explicit Layout(bool segmented) : previous_(TMDBIndex::DefaultSegmented) { TMDBIndex::DefaultSegmented = segmented; }
  ~Layout() { TMDBIndex::DefaultSegmented = previous_; }

 private:
  bool previous_;
};

TEST(MDBIndex, ValuesAreWrittenInChunksOf16380) {
  for (const bool segmented : {true, false}) {
    const Layout layout(segmented);
    struct Case {
      int values;
      std::vector<int> chunks;
    };
    for (const Case& c : {Case{0, {0}}, Case{kChunk, {kChunk}}, Case{kChunk + 1, {kChunk, 1}},
                          Case{2 * kChunk + 5, {kChunk, kChunk, 5}}}) {
      TCurrentIDList index;
      for (int i = 1; i <= c.values; ++i) index.Add(i);
      EXPECT_EQ(index.Segmented, segmented);
      EXPECT_TRUE(index.Modified || c.values == 0);
      TMemStream stream;
      index.Store(stream);
      EXPECT_EQ(ChunkCounts(stream), c.chunks) << c.values;
      stream.SeekTo(0);
      TCurrentIDList read;
      read.Load(stream);
      ASSERT_TRUE(stream.IsOK());
      EXPECT_EQ(read.GlobalCount(), c.values);
      EXPECT_EQ(read.GlobalAt(c.values - 1), c.values > 0 ? c.values : -1);
      EXPECT_EQ(read.Values(), index.Values());
      EXPECT_EQ(read.NextSegment != nullptr, !segmented && c.values > kChunk);
    }
  }
}

TEST(MDBIndex, ABadChunkCountIsRefused) {
  for (const std::int16_t count : {std::int16_t{kChunk + 1}, std::int16_t{-1}, std::int16_t{3}}) {
    TMemStream stream;
    stream.WriteSmallInt(count);
    stream.WriteDWord(1);
    stream.WriteBool(false);
    stream.SeekTo(0);
    TCurrentIDList index;
    index.Load(stream);
    EXPECT_FALSE(stream.IsOK()) << count;
    EXPECT_EQ(index.Count(), 0);
  }
}

TEST(MDBIndex, SortedChunksOutOfOrderAreRepaired) {
  const Layout layout(true);
  TMemStream stream;
  std::vector<std::int32_t> first(kChunk), second = {5, 7, 100000};
  std::iota(first.begin(), first.end(), 1);
  stream.WriteSmallInt(kChunk);
  for (const std::int32_t value : first) stream.WriteDWord(static_cast<std::uint32_t>(value));
  stream.WriteBool(true);
  stream.WriteSmallInt(3);
  for (const std::int32_t value : second) stream.WriteDWord(static_cast<std::uint32_t>(value));
  stream.WriteBool(false);
  stream.SeekTo(0);
  TCurrentIDList index;
  index.Load(stream);
  ASSERT_TRUE(stream.IsOK());
  const std::vector<std::int32_t> values = index.Values();
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_EQ(values.size(), first.size() + 3);
  // Keys far apart compare without wrapping round.
  EXPECT_LT(index.Compare(-2000000000, 2000000000), 0);
}

TEST(MDBIndex, DeletingTheLastValueOfASegmentUnlinksIt) {
  const Layout layout(false);
  TCurrentIDList index;
  for (int i = 0; i <= kChunk; ++i) index.Add(i);
  ASSERT_NE(index.NextSegment, nullptr);
  EXPECT_EQ(index.GlobalIndexOf(kChunk), kChunk);
  EXPECT_TRUE(index.RemoveValue(kChunk));
  EXPECT_EQ(index.NextSegment, nullptr);
  EXPECT_FALSE(index.RemoveValue(kChunk));
}

TEST(MDBIndex, ACopyTakesEverySegmentAndStandsApart) {
  const Layout layout(false);
  TCurrentIDList index;
  for (int i = 0; i < kChunk + 5; ++i) index.Add(i);
  const std::unique_ptr<TCurrentIDList> copy = TCurrentIDList::CreateCopy(index);
  ASSERT_NE(copy->NextSegment, nullptr);
  EXPECT_NE(dynamic_cast<TCurrentIDList*>(copy->NextSegment.get()), nullptr);
  EXPECT_EQ(copy->Values(), index.Values());
  EXPECT_FALSE(copy->Modified);
  EXPECT_TRUE(copy->RemoveValue(kChunk + 2));
  EXPECT_EQ(index.GlobalCount(), kChunk + 5) << "the copy's segments are its own";
}

TEST(MDBIndex, SaveKeepsTheOldRecordWhenTheNewOneCannotBeWritten) {
  auto container = THoleStream::OpenOnDepot(std::make_unique<THoleStreamMemDepot>(HoleAccess::Create));
  TCurrentIDList index;
  index.Storage = container.get();
  EXPECT_FALSE(index.Save()) << "nothing to save";
  index.Add(1);
  ASSERT_TRUE(index.Save()) << "values only added must be saved";
  const THole first = index.Record;
  EXPECT_TRUE(first.IsSet());
  EXPECT_FALSE(index.Modified);

  index.Add(2);
  container->Suspended = true;
  EXPECT_FALSE(index.Save());
  container->Suspended = false;
  EXPECT_TRUE(index.Modified);
  EXPECT_EQ(index.Record, first);
  ASSERT_TRUE(container->ReadRecord(first.Pos));
  TCurrentIDList read;
  read.Load(container->Buffer());
  EXPECT_EQ(read.Values(), std::vector<std::int32_t>{1});
  ASSERT_TRUE(index.Save());
  EXPECT_NE(index.Record, first);
}

TEST(MDBIndex, TheKeyCacheEvictsTheLeastRecentlyUsed) {
  class Keys : public TIndexKeyCache {
   public:
    Keys() : TIndexKeyCache(2) {}
    int made = 0;

   protected:
    std::unique_ptr<TIndexKeyEntry> CreateEntry(std::int32_t item) override {
      ++made;
      return std::make_unique<TIndexKeyEntry>(TIndexKeyEntry{item, -item, 0});
    }
  } keys;
  keys.Pinned = 1;
  keys.Get(1);
  keys.Get(2);
  keys.Get(3);
  EXPECT_TRUE(keys.Holds(1));
  EXPECT_FALSE(keys.Holds(2));
  keys.Get(3);
  EXPECT_EQ(keys.made, 3);
  EXPECT_EQ(keys.Get(3)->Key, -3);
}

TEST(MDBMolecule, CoordinatesAndStampsSurviveTheStream) {
  TMDBMoleculeWithTime molecule;
  molecule.AddAtom("C").Y = -120;
  molecule.AddAtom("O").X = 40000;
  molecule.Tag = 7;
  molecule.CreatedDate = 45000;
  TMemStream stream;
  molecule.Store(stream);
  ASSERT_TRUE(stream.IsOK());
  stream.SeekTo(0);
  TMDBMoleculeWithTime read;
  read.Load(stream);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(read.GetAtomY(1), -120);
  EXPECT_EQ(read.GetAtomX(2), static_cast<std::int16_t>(40000));
  EXPECT_EQ(read.Tag, 7u);
  EXPECT_EQ(read.CreatedDate, 45000u);
  EXPECT_EQ(stream.GetPos(), stream.GetSize());
}

// A record made from another molecule is a new one; only a copy keeps the tag and the stamps.
TEST(MDBMolecule, ANewRecordIsStampedNowAndACopyKeepsItsStamps) {
  TMDBMoleculeWithTime old;
  old.AddAtom("N");
  old.Tag = 9;
  old.CreatedDate = old.ModifiedDate = 100;
  old.CreatedTime = old.ModifiedTime = 5;
  const TMDBMoleculeWithTime fresh(&old);
  EXPECT_EQ(fresh.Count(), 1);
  EXPECT_EQ(fresh.Tag, 0u);
  EXPECT_EQ(fresh.CreatedDate, TodayDayNumber());
  EXPECT_EQ(fresh.ModifiedDate, TodayDayNumber());
  for (const auto& copy :
       {TMDBMoleculeWithTime::CreateCopy(&old),
        std::unique_ptr<TMDBMoleculeWithTime>(static_cast<TMDBMoleculeWithTime*>(old.Clone().release()))}) {
    EXPECT_EQ(copy->Tag, 9u);
    EXPECT_EQ(copy->CreatedDate, 100u);
    EXPECT_EQ(copy->ModifiedTime, 5u);
  }
  EXPECT_EQ(TMDBMoleculeWithTime::CreateCopy(nullptr)->CreatedDate, TodayDayNumber());
  TMDBMolecule tagged;
  tagged.Tag = 4;
  EXPECT_EQ(TMDBMolecule(&tagged).Tag, 0u);
  EXPECT_EQ(TMDBMolecule::CreateCopy(tagged)->Tag, 4u);
}

}  // namespace
}  // namespace ventrolo
