#include "containers/maps.h"

#include <gtest/gtest.h>

#include <string>

#include "base/mem_stream.h"
#include "base/stream_types.h"
#include "support/reader_fuzz.h"

namespace ventrolo {
namespace {

TEST(MapsTest, IntegerMapAnswersZeroWhenAbsent) {
  TI2IRBMap map;
  EXPECT_TRUE(map.Put(3, 30));
  EXPECT_FALSE(map.Put(3, 31)) << "a replaced value";
  map.Put(-1, 10);
  EXPECT_EQ(map.Get(3), 31);
  EXPECT_EQ(map.Get(4), 0);
  std::int32_t value = 77;
  EXPECT_FALSE(map.Find(4, value));
  EXPECT_EQ(value, 77);
  std::vector<int> keys;
  map.ForEach([&keys](int key, int) { keys.push_back(key); });
  EXPECT_EQ(keys, (std::vector<int>{-1, 3}));
  EXPECT_FALSE(map.SetValue(9, 1));
  EXPECT_TRUE(map.Remove(-1));
  EXPECT_EQ(map.Count(), 1);
}

TEST(MapsTest, IteratorWalksInKeyOrder) {
  TS2SRBMap map;
  map.Put("b", "2");
  map.Put("a", "1");
  auto walk = map.Iterate();
  std::string key;
  std::string value;
  std::string seen;
  while (walk.Next(key, value)) seen += key + value;
  EXPECT_EQ(seen, "a1b2");
  EXPECT_NE(map.FirstThat([](const std::string&, const std::string& v) { return v == "2"; }), nullptr);
}

TEST(MapsTest, PlainMapsRoundTripAndRefuseDamage) {
  TS2IRBMap map;
  map.Put("carbon", 6);
  map.Put("oxygen", 8);
  TMemStream stream;
  map.Store(stream);
  stream.SeekTo(0);
  TS2IRBMap back;
  back.Load(stream);
  EXPECT_EQ(back.Get("oxygen"), 8);
  EXPECT_EQ(back.Count(), 2);
  test::FuzzStreamReader(stream.View(), [](TBaseStream& s) {
    TS2IRBMap map;
    map.Load(s);
    EXPECT_TRUE(s.IsOK() || map.IsEmpty());
  });
}

struct Counted : TBaseObject {
  explicit Counted(int* alive, int value = 0) : alive(alive), value(value) { ++*alive; }
  ~Counted() override { --*alive; }
  int* alive;
  int value;
};

TEST(MapsTest, ObjectMapsOwnTheirObjects) {
  int alive = 0;
  {
    TI2ORBMap<Counted> map;
    map.Put(1, std::make_unique<Counted>(&alive));
    map.Put(1, std::make_unique<Counted>(&alive));
    EXPECT_EQ(alive, 1) << "the replaced object is freed";
    map.Put(2, std::make_unique<Counted>(&alive));
    EXPECT_TRUE(map.Has(2));
    EXPECT_EQ(map.Get(5), nullptr);
    map.Remove(2);
    EXPECT_EQ(alive, 1);
    std::unique_ptr<Counted> taken = map.Take(1);
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(map.IsEmpty());
  }
  EXPECT_EQ(alive, 0);
}

constexpr StreamTypeId kNamedTypeId = 0x7E01;

struct Named : TBaseObject {
  explicit Named(std::string n) : name(std::move(n)) {}
  StreamTypeId ObjectTypeId() const override { return kNamedTypeId; }
  static std::unique_ptr<Named> Load(TBaseStream& stream) { return std::make_unique<Named>(stream.ReadStr()); }
  void Store(TBaseStream& stream) const { stream.WriteStr(name); }
  std::string name;
};

TEST(MapsTest, ObjectMapStreamFormUsesTheRegistry) {
  if (!FindStreamType(kNamedTypeId)) RegisterStreamClass<Named>(kNamedTypeId, "Named");
  TS2ORBMap<Named> map;
  map.Put("x", std::make_unique<Named>("first"));
  map.Put("a", std::make_unique<Named>("second"));
  TMemStream stream;
  map.Store(stream);
  ASSERT_TRUE(stream.IsOK());
  stream.SeekTo(0);
  TS2ORBMap<Named> back;
  back.Load(stream);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Get("x")->name, "first");
  test::FuzzStreamReader(stream.View(), [](TBaseStream& s) {
    TS2ORBMap<Named> map;
    map.Load(s);
  });
}

}  // namespace
}  // namespace ventrolo
