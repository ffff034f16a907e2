#include "containers/number_vector.h"

#include <gtest/gtest.h>

#include <string>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "containers/str_list.h"
#include "support/reader_fuzz.h"
#include "support/stored_bytes.h"

namespace ventrolo {
namespace {

using test::Stored;

TEST(NumberVectorTest, EditsLikeAnArray) {
  TNumberVector<std::uint16_t> atoms(3, 0);
  atoms.Put(0, 7);
  atoms.Put(2, 9);
  EXPECT_EQ(atoms.Add(7), 3);
  atoms.InsertValue(1, 5);
  EXPECT_EQ(atoms.GetCount(), 5);
  EXPECT_EQ(atoms.Get(1), 5);
  EXPECT_EQ(atoms.RemoveValueOnce(7), 0);
  EXPECT_EQ(atoms.RemoveValueOnce(42), -1);
  atoms.RemoveValue(7);
  EXPECT_EQ(atoms.GetCount(), 3);
  EXPECT_EQ(atoms.Get(0), 5);
  EXPECT_EQ(atoms.Get(2), 9);
  atoms.DeleteAt(0);
  EXPECT_EQ(atoms.GetCount(), 2);
  EXPECT_THROW(atoms.Get(2), EVectorError);
  EXPECT_THROW(atoms.Put(-1, 0), EVectorError);
  try {
    atoms.Get(5);
  } catch (const EVectorError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Class TNumberVector", 0), 0u) << error.what();
  }
}

TEST(NumberVectorTest, ConvertsPutValuesToTheElementKind) {
  TNumberVector<std::int8_t> bytes(3);
  bytes.PutDouble(0, 2.5);
  bytes.PutDouble(1, -300.0);
  bytes.PutDouble(2, 1e9);
  EXPECT_EQ(bytes.Get(0), 3) << "half away from zero";
  EXPECT_EQ(bytes.Get(1), -128);
  EXPECT_EQ(bytes.Get(2), 127);
  TNumberVector<float> singles(1);
  singles.PutDouble(0, 0.1);
  EXPECT_EQ(singles.Get(0), 0.1f);
}

TEST(NumberVectorTest, SortsSearchesAndCarriesACompanion) {
  TIndexVector keys(0);
  TStrLst names(0);
  for (const auto& [key, name] : {std::pair{5, "e"}, {1, "a"}, {4, "d"}, {2, "b"}, {3, "c"}, {1, "a"}}) {
    keys.Add(key);
    names.Add(name);
  }
  keys.SortWithCompanion(names);
  for (int i = 0; i < keys.GetCount(); ++i) {
    EXPECT_EQ(names.GetStr(i), std::string(1, static_cast<char>('a' + keys.Get(i) - 1)));
    EXPECT_TRUE(i == 0 || keys.Get(i - 1) <= keys.Get(i));
  }
  int index = -1;
  EXPECT_TRUE(keys.BinSearch(4, index));
  EXPECT_EQ(keys.Get(index), 4);
  EXPECT_FALSE(keys.BinSearch(0, index));
  EXPECT_EQ(index, 0);
  TStrLst shorter(1);
  EXPECT_THROW(keys.SortWithCompanion(shorter), EVectorError);
}

TEST(NumberVectorTest, FillsAndComparesAndCopiesRanges) {
  TNumberVector<double> line(4);
  line.FillLinear(1.0, 0.5);
  EXPECT_EQ(line.Get(3), 2.5);
  TNumberVector<double> copy(line);
  EXPECT_TRUE(copy.Equals(line));
  copy.Put(0, 9.0);
  EXPECT_FALSE(copy.Equals(line));
  copy.CopyRange(1, line, 0, 2);
  EXPECT_EQ(copy.Get(1), 1.0);
  EXPECT_EQ(copy.Get(2), 1.5);
  EXPECT_THROW(copy.CopyRange(3, line, 0, 2), EVectorError);
  TNumberVector<float> other(4);
  EXPECT_THROW(copy.Assign(other), EVectorError) << "element sizes differ";
}

TEST(NumberVectorTest, SparseAnswersLikeDense) {
  TNumberVector<std::int32_t> dense(1000, -1);
  TNumberVector<std::int32_t> sparse(1000, -1);
  sparse.SetSparse(true);
  for (auto* vector : {&dense, &sparse}) {
    vector->Put(10, 4);
    vector->Put(500, 7);
    vector->Put(10, -1);  // back to the default: no entry kept
    vector->InsertValue(0, 3);
    vector->DeleteAt(200);
    vector->Put(998, 8);
  }
  ASSERT_EQ(sparse.GetCount(), dense.GetCount());
  EXPECT_TRUE(sparse.Equals(dense));
  EXPECT_LT(Stored(sparse).size(), Stored(dense).size() / 50);
  sparse.SetSparse(false);
  EXPECT_TRUE(sparse.Equals(dense));
}

TEST(NumberVectorTest, OverCallerMemory) {
  std::int32_t memory[4] = {4, 3, 2, 1};
  auto vector = TIndexVector::CreateOver(memory);
  vector->Sort();
  EXPECT_EQ(memory[0], 1);
  EXPECT_EQ(memory[3], 4);
  EXPECT_THROW(vector->Add(5), EVectorError);
}

template <typename V>
void ExpectRoundTrip(const V& vector) {
  TMemStream stream(Stored(vector));
  std::unique_ptr<TVector> back = TVector::CreateFromStream(stream);
  ASSERT_NE(back, nullptr) << static_cast<int>(vector.Kind());
  auto* typed = dynamic_cast<V*>(back.get());
  ASSERT_NE(typed, nullptr);
  EXPECT_TRUE(typed->Equals(vector));
  EXPECT_EQ(typed->IsSparse(), vector.IsSparse());
  EXPECT_TRUE(stream.AtEnd());
}

TEST(NumberVectorTest, EveryKindRoundTripsThroughItsStreamForm) {
  TNumberVector<std::uint16_t> words(2);
  words.Put(1, 0xFFFF);
  ExpectRoundTrip(words);
  TNumberVector<std::int8_t> shorts(2, -3);
  ExpectRoundTrip(shorts);
  TNumberVector<std::uint8_t> bytes(3, 200);
  ExpectRoundTrip(bytes);
  TNumberVector<std::int16_t> smalls(1, -30000);
  ExpectRoundTrip(smalls);
  TNumberVector<std::uint32_t> dwords(1, 0xFFFFFFFF);
  ExpectRoundTrip(dwords);
  TNumberVector<std::int64_t> wide(1, -(std::int64_t{1} << 50));
  ExpectRoundTrip(wide);
  TNumberVector<float> singles(2, 1.25f);
  ExpectRoundTrip(singles);
  TNumberVector<double> doubles(2, -1e300);
  ExpectRoundTrip(doubles);
  TExtendedVector extended(2, 1.0 / 3.0);
  ExpectRoundTrip(extended);
  TBoolVector flags(5);
  flags.Put(3, true);
  ExpectRoundTrip(flags);
  TIndexVector sparse(100000, 0);
  sparse.SetSparse(true);
  sparse.Put(99999, 12);
  ExpectRoundTrip(sparse);

  // The 16-bit form: tag 5, element size 2, count, limit, delta, then the items.
  const std::string form = Stored(words);
  EXPECT_EQ(form.substr(4, 4), std::string("\x05\x00\x02\x00", 4));
  EXPECT_EQ(form.size(), 4u + 2 + 2 + 12 + 2 * 2);
}

TEST(NumberVectorTest, LoadRefusesAnotherKindAndDamagedData) {
  TNumberVector<std::uint8_t> bytes(4, 1);
  TMemStream stream(Stored(bytes));
  TNumberVector<std::uint16_t> words;
  words.Load(stream);
  EXPECT_EQ(stream.Status(), kStreamBadData);

  TIndexVector sparse(10, 0);
  sparse.SetSparse(true);
  sparse.Put(3, 1);
  sparse.Put(7, 2);
  const std::string good = Stored(sparse);
  test::FuzzStreamReader(good, [](TBaseStream& s) {
    std::unique_ptr<TVector> vector = TVector::CreateFromStream(s);
    EXPECT_EQ(vector != nullptr, s.IsOK());
  });
  TStrLst texts(3);
  texts.PutStr(1, "benzene");
  test::FuzzStreamReader(Stored(texts), [](TBaseStream& s) { TVector::CreateFromStream(s); });
}

}  // namespace
}  // namespace ventrolo
