#include "store/float_vectors.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "base/exceptions.h"

namespace ventrolo {
namespace {

template <typename Vector>
Vector Filled(std::initializer_list<double> values) {
  Vector vector;
  vector.SetCount(static_cast<int>(values.size()));
  int i = 0;
  for (const double value : values) vector.PutDouble(i++, value);
  return vector;
}

// Every pair of float kinds: values that the narrower kind holds exactly survive, 0.1 is rounded to the
// nearest value of the destination, and an empty source empties the destination.
TEST(FloatVectors, EveryFloatKindCopiesIntoTheSingleAndDoubleVectors) {
  const auto single = Filled<TNumberVector<float>>({0.5, -2.25, 0.1});
  const auto twice = Filled<TNumberVector<double>>({0.5, -2.25, 0.1});
  const auto extended = Filled<TExtendedVector>({0.5, -2.25, 0.1});
  const TVector* sources[] = {&single, &twice, &extended};
  for (const TVector* source : sources) {
    TNumberVector<float> toSingle(5, 9.0f);
    AssignSingleVectorFrom(toSingle, *source);
    ASSERT_EQ(toSingle.GetCount(), 3);
    EXPECT_EQ(toSingle.Get(0), 0.5f);
    EXPECT_EQ(toSingle.Get(1), -2.25f);
    EXPECT_EQ(toSingle.Get(2), 0.1f);
    TNumberVector<double> toDouble(1);
    AssignDoubleVectorFrom(toDouble, *source);
    ASSERT_EQ(toDouble.GetCount(), 3);
    EXPECT_EQ(toDouble.Get(2), source == &single ? static_cast<double>(0.1f) : 0.1);
  }
  TNumberVector<double> emptied(4);
  AssignDoubleVectorFrom(emptied, TNumberVector<float>());
  EXPECT_EQ(emptied.GetCount(), 0);
}

TEST(FloatVectors, SingleAndDoubleVectorsCopyIntoEveryFloatKind) {
  const auto single = Filled<TNumberVector<float>>({0.1, 3.0});
  const auto twice = Filled<TNumberVector<double>>({0.1, 3.0});
  TNumberVector<float> toSingle;
  TNumberVector<double> toDouble;
  TExtendedVector toExtended;
  AssignFromDoubleVector(toSingle, twice);
  EXPECT_EQ(toSingle.Get(0), 0.1f) << "narrowed to the nearest 4-byte value";
  AssignFromSingleVector(toExtended, single);
  EXPECT_EQ(toExtended.Get(0), static_cast<double>(0.1f)) << "widened exactly";
  AssignFromSingleVector(toDouble, single);
  EXPECT_EQ(toDouble.Get(1), 3.0);
  AssignFromDoubleVector(toExtended, twice);
  EXPECT_EQ(toExtended.Get(0), 0.1);
  AssignFromDoubleVector(toDouble, TNumberVector<double>());
  EXPECT_EQ(toDouble.GetCount(), 0);
}

TEST(FloatVectors, AVectorOfAnotherKindRaisesTheVectorError) {
  TNumberVector<std::int32_t> integers(2);
  TNumberVector<float> single(2);
  TNumberVector<double> twice(2);
  EXPECT_THROW(AssignSingleVectorFrom(single, integers), EVectorError);
  EXPECT_THROW(AssignDoubleVectorFrom(twice, integers), EVectorError);
  EXPECT_THROW(AssignFromSingleVector(integers, single), EVectorError);
  EXPECT_THROW(AssignFromDoubleVector(integers, twice), EVectorError);
  EXPECT_EQ(integers.GetCount(), 2) << "nothing was copied";
}

}  // namespace
}  // namespace ventrolo
