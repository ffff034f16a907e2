#include "base/collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/mem_stream.h"
#include "base/smart_array.h"
#include "base/stream_types.h"
#include "base/string_colls.h"
#include "support/reader_fuzz.h"

namespace ventrolo {
namespace {

constexpr StreamTypeId kItemTypeId = 0x7F01;

struct Item : TBaseObject {
  explicit Item(int v, int* alive = nullptr) : value(v), alive(alive) {
    if (alive) ++*alive;
  }
  ~Item() override {
    if (alive) --*alive;
  }
  StreamTypeId ObjectTypeId() const override { return kItemTypeId; }
  static std::unique_ptr<Item> Load(TBaseStream& stream) { return std::make_unique<Item>(stream.ReadLong()); }
  void Store(TBaseStream& stream) const { stream.WriteLong(value); }
  int value;
  int* alive;
};

void RegisterItem() {
  if (!FindStreamType(kItemTypeId)) RegisterStreamClass<Item>(kItemTypeId, "Item");
}

std::vector<int> Values(const TColl<Item>& coll) {
  std::vector<int> values;
  for (const Item* item : coll) values.push_back(item ? item->value : -999);
  return values;
}

TEST(CollectionTest, InsertsAndRemovesByIndex) {
  TColl<Item> coll(2, 2);
  EXPECT_EQ(coll.Insert(std::make_unique<Item>(1)), 0);
  EXPECT_EQ(coll.Push(std::make_unique<Item>(3)), 1);
  coll.AtInsert(1, std::make_unique<Item>(2));
  coll.AtInsert(0, std::make_unique<Item>(0));
  EXPECT_EQ(Values(coll), (std::vector<int>{0, 1, 2, 3}));
  std::unique_ptr<Item> old = coll.AtPut(1, std::make_unique<Item>(10));
  EXPECT_EQ(old->value, 1);
  coll.AtPut(4, std::make_unique<Item>(4));
  EXPECT_EQ(Values(coll), (std::vector<int>{0, 10, 2, 3, 4}));
  EXPECT_EQ(coll.AtDelete(0)->value, 0);
  EXPECT_EQ(coll.IndexOf(coll.At(2)), 2);
  EXPECT_EQ(coll.FirstThat([](const Item* i) { return i->value % 2 == 1; })->value, 3);
  EXPECT_EQ(coll.FirstThat([](const Item* i) { return i->value > 99; }), nullptr);
  EXPECT_EQ(coll.Pop()->value, 4);
  coll.AtPut(0, nullptr);
  coll.Pack();
  EXPECT_EQ(Values(coll), (std::vector<int>{2, 3}));
}

TEST(CollectionTest, BadIndexesReportMinusOneAndRaiseOnlyWhenAsked) {
  TColl<Item> coll;
  EXPECT_EQ(coll.At(0), nullptr);
  EXPECT_EQ(coll.Status(), kCollIndexError);
  std::unique_ptr<Item> kept = std::make_unique<Item>(1);
  coll.AtInsert(5, std::move(kept));
  EXPECT_NE(kept, nullptr) << "a refused item stays with the caller";
  EXPECT_EQ(coll.Pop(), nullptr);
  coll.ResetStatus();
  coll.Pop();
  EXPECT_EQ(coll.Status(), kCollEmpty);

  coll.SetRaiseOnError(true);
  EXPECT_THROW(coll.At(-1), EColl);
  coll.SetRaiseOnError(false);
  TCollBase::SetGlobalRaise(true);
  EXPECT_NO_THROW(coll.At(-1)) << "an index error (-1) is not below -3";
  EXPECT_THROW(coll.Pop(), EColl);
  TCollBase::SetGlobalRaise(false);
}

TEST(CollectionTest, GrowsByDeltaThenByAQuarter) {
  TColl<Item, Borrowing> coll(0, 10);
  Item item(0);
  std::vector<int> limits;
  for (int i = 0; i < 400; ++i) {
    coll.Insert(&item);
    if (limits.empty() || limits.back() != coll.Limit()) limits.push_back(coll.Limit());
  }
  // Five steps of Delta, then the larger of Delta and a quarter of the count.
  EXPECT_EQ(limits, (std::vector<int>{10, 20, 30, 40, 50, 62, 77, 96, 120, 150, 187, 233, 291, 363, 453}));
  TColl<Item, Borrowing> defaultDelta(0, 0);
  defaultDelta.Insert(&item);
  EXPECT_EQ(defaultDelta.Limit(), kDefaultCollDelta);
}

TEST(CollectionTest, OwnershipFollowsTheType) {
  int alive = 0;
  {
    TColl<Item> owning;
    for (int i = 0; i < 4; ++i) owning.Insert(std::make_unique<Item>(i, &alive));
    owning.AtFree(0);
    EXPECT_EQ(alive, 3);
    owning.Free(owning.At(0));
    EXPECT_EQ(alive, 2);
    std::vector<std::unique_ptr<Item>> taken = owning.DeleteAll();
    EXPECT_EQ(alive, 2) << "DeleteAll hands the items over";
    EXPECT_TRUE(owning.IsEmpty());
    Item* first = taken[0].get();
    TColl<Item, Borrowing> borrowing;
    borrowing.Insert(first);
    borrowing.FreeAll();
    EXPECT_EQ(alive, 2) << "a borrowing collection frees nothing";
  }
  EXPECT_EQ(alive, 0);
}

/// Items sorted by value; the key is the value.
class TItemsByValue : public TSortedColl<Item, int> {
 public:
  using TSortedColl::TSortedColl;
  int KeyOf(const Item& item) const override { return item.value; }
};

TEST(SortedCollectionTest, KeepsOrderAndRefusesDuplicates) {
  TItemsByValue coll;
  for (const int v : {5, 1, 3}) coll.Insert(std::make_unique<Item>(v));
  std::unique_ptr<Item> again = std::make_unique<Item>(3);
  EXPECT_EQ(coll.Insert(std::move(again)), -1);
  ASSERT_NE(again, nullptr) << "a refused item is not freed";
  EXPECT_EQ(coll.Count(), 3);
  int index = -1;
  EXPECT_TRUE(coll.Search(3, index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(coll.Search(4, index));
  EXPECT_EQ(index, 2);

  coll.SetDuplicates(true);
  Item* second = coll.At(coll.Insert(std::move(again)));
  EXPECT_EQ(coll.IndexOf(second), 1) << "a new equal item goes before the others";
  EXPECT_EQ(coll.FirstThatKey(3, [second](const Item* i) { return i != second; })->value, 3);
  EXPECT_EQ(coll.FirstThatKey(4, [](const Item*) { return true; }), nullptr);
}

TEST(CollectionTest, StreamFormsRoundTripInBothForms) {
  RegisterItem();
  for (const bool old : {false, true}) {
    TItemsByValue coll;
    coll.SetOldFormat(old);
    coll.SetDuplicates(true);
    for (const int v : {7, -2, 7, 40}) coll.Insert(std::make_unique<Item>(v));
    TMemStream stream;
    coll.Store(stream);
    ASSERT_TRUE(stream.IsOK());
    stream.SeekTo(0);
    TItemsByValue back;
    back.SetOldFormat(old);
    back.Load(stream);
    ASSERT_TRUE(stream.IsOK()) << old;
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_TRUE(back.Duplicates());
    EXPECT_EQ(Values(back), Values(coll));
    EXPECT_EQ(back.Limit(), coll.Limit());
  }
}

TEST(CollectionTest, DamagedStreamsFailCleanly) {
  RegisterItem();
  TItemsByValue coll;
  for (const int v : {1, 2, 3}) coll.Insert(std::make_unique<Item>(v));
  TMemStream stream;
  coll.Store(stream);
  test::FuzzStreamReader(stream.View(), [](TBaseStream& s) {
    TItemsByValue back;
    back.Load(s);
    for (int i = 1; i < back.Count(); ++i) EXPECT_LE(back.At(i - 1)->value, back.At(i)->value);
  });
  // A count that the data cannot hold is refused before anything is read.
  TMemStream huge(std::string("\x11\x00\x00\x00\x01\xFF\xFF\xFF\x0F\x00\x00\x00\x00\x00\x00\x00\x00", 17));
  TColl<Item> back;
  back.Load(huge);
  EXPECT_EQ(huge.Status(), kStreamBadData);
}

TEST(CollectionTest, AssignDuplicatesThroughTheStreamForm) {
  RegisterItem();
  TColl<Item> source;
  source.Insert(std::make_unique<Item>(8));
  TColl<Item> copy;
  copy.Insert(std::make_unique<Item>(1));
  copy.Assign(source);
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy.At(0)->value, 8);
  EXPECT_NE(copy.At(0), source.At(0));
}

TEST(CollectionTest, SearchCollectionTakesEachItemOnce) {
  TSearchCollection<Item, Borrowing> entries(10, 10);
  Item a(1);
  Item b(1);
  EXPECT_EQ(entries.Insert(&a), 0);
  EXPECT_EQ(entries.Insert(&a), -1);
  EXPECT_EQ(entries.Insert(&b), 1) << "equal contents, another object";
}

TEST(StringCollTest, TextsInOrderAndSorted) {
  TStrColl texts;
  texts.Add("Benzene");
  texts.Add("toluene");
  EXPECT_EQ(texts.GetStr(1), "toluene");
  EXPECT_EQ(texts.GetStr(2), "");
  EXPECT_EQ(texts.IndexOfStr("BENZENE", true), 0);
  EXPECT_EQ(texts.IndexOfStr("BENZENE", false), -1);
  EXPECT_EQ(texts.Pop(), "toluene");

  TStringColl sorted;
  for (const char* t : {"b", "\xE9", "B", "a"}) sorted.InsertStr(t);
  EXPECT_EQ(sorted.InsertStr("a"), -1);
  EXPECT_EQ(sorted.Values(), (std::vector<std::string>{"B", "a", "b", "\xE9"})) << "bytes compare unsigned";
}

TEST(StringCollTest, ValueCollectionsRoundTrip) {
  TSortedIntegerColl numbers;
  for (const int v : {70000, -5, 12}) numbers.AddValue(v);
  TStringColl names;
  names.SetDuplicates(true);
  for (const char* t : {"x", "x", "y"}) names.InsertStr(t);
  TMemStream stream;
  numbers.Store(stream);
  names.Store(stream);
  stream.SeekTo(0);
  TSortedIntegerColl numbersBack;
  numbersBack.Load(stream);
  TStringColl namesBack;
  namesBack.Load(stream);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(numbersBack.Values(), numbers.Values()) << "32-bit values keep all their bits";
  EXPECT_EQ(namesBack.Values(), names.Values());
  EXPECT_TRUE(namesBack.Duplicates());
  test::FuzzStreamReader(stream.View(), [](TBaseStream& s) {
    TSortedIntegerColl n;
    n.Load(s);
    TStringColl t;
    t.Load(s);
  });
}

TEST(SmartArrayTest, GrowsByItsStepAndCountsTheHighestPut) {
  TSmartIntArray array(2, 3);
  array.Put(4, 9);
  EXPECT_EQ(array.GetCount(), 5);
  EXPECT_EQ(array.Capacity(), 5);
  std::int32_t value = -1;
  EXPECT_TRUE(array.Get(1, value));
  EXPECT_EQ(value, 0);
  value = -1;
  EXPECT_FALSE(array.Get(5, value));
  EXPECT_EQ(value, -1) << "beyond the capacity the target stays";
  array.Add(10);
  EXPECT_EQ(array.GetCount(), 6);
  array.Reverse();
  EXPECT_EQ(array.Get(0), 10);
  EXPECT_EQ(array.ItemPtr(100), nullptr);
}

}  // namespace
}  // namespace ventrolo
