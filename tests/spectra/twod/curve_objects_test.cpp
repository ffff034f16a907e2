#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "spectra/curve_peak_objects.h"
#include "store/sdoc_file_provider.h"
#include "store/sdoc_storage.h"

namespace ventrolo::test {
namespace {

class CountingConverter final : public IUnitConverter {
 public:
  float ToCommonUnits(std::uint8_t unit, float value) const override {
    ++calls;
    return value * unit;
  }
  float FromCommonUnits(std::uint8_t unit, float value) const override {
    ++calls;
    return value / unit;
  }
  mutable int calls = 0;
};

TEST(CurveObjectsTest, PositionsConvertFromTheStoredUnit) {
  RegisterCurveObjects();
  std::unique_ptr<TSDocCoreObject> made = CreateSDocObject(nullptr, "TPeakInfo");
  auto* peak = dynamic_cast<TPeakInfo*>(made.get());
  ASSERT_NE(peak, nullptr);
  peak->PeakOffset = 7.5f;
  CountingConverter converter;
  EXPECT_EQ(peak->GetPosition(TPeakInfo::kStoredUnit, &converter), 7.5f);
  EXPECT_EQ(converter.calls, 0);
  EXPECT_EQ(peak->GetPosition(3, &converter), 2.5f);
  EXPECT_EQ(converter.calls, 2);
  EXPECT_EQ(peak->GetValue(), -1.0f);

  peak->PeakIndex = 12;
  peak->PeakHeight = 3;
  TMemStream stream;
  ASSERT_TRUE(SDocWriteObject(nullptr, peak, stream));
  stream.SeekTo(0);
  std::unique_ptr<TSDocCoreObject> read = SDocReadObject(nullptr, nullptr, stream);
  auto* back = dynamic_cast<TPeakInfo*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->PeakIndex, 12);
  EXPECT_EQ(back->PeakOffset, 7.5f);
  EXPECT_EQ(back->PeakHeight, 3);
  for (const char* name :
       {"TCurveBasePeakObject", "TCurveBasePeakInfo", "TBaseCurveFitInfo", "TSDocDBInternalDocument"}) {
    EXPECT_NE(FindSDocClass(name), nullptr) << name;
  }
  EXPECT_EQ(FindSDocClass("TSDocCurveObject"), FindSDocClass("TSDocCurveObject"));

  // The fit link is stored as not owning, the parameter blocks of the database document as owning, and that
  // document is stored under the manager's internal document.
  ASSERT_NE(back->PeakFitInfoLink, nullptr);
  EXPECT_FALSE(back->PeakFitInfoLink->DataOwned);
  std::unique_ptr<TSDocCoreObject> document = CreateSDocObject(nullptr, "TSDocDBInternalDocument");
  auto* internal = dynamic_cast<TSDocDBInternalDocument*>(document.get());
  ASSERT_NE(internal, nullptr);
  ASSERT_NE(internal->GeneralParams, nullptr);
  EXPECT_TRUE(internal->GeneralParams->DataOwned);
  EXPECT_TRUE(internal->SpecParams->DataOwned);
  EXPECT_NE(dynamic_cast<TSDocBaseInternalDocument*>(document.get()), nullptr);
}

// A peak held in a storage, with a stored fit info that nothing else names; the peak is destroyed and the
// storage's objects are counted. A linked fit goes with the peak, an empty link takes nothing.
TEST(CurveObjectsTest, DestroyingAPeakFreesItsLinkedFitInfoOnly) {
  RegisterCurveObjects();
  for (const bool linked : {true, false}) {
    auto storage = TSDocStorage::Create(nullptr);
    auto* fit = storage->NewObject<TBaseCurveFitInfo>();
    fit->SetObjectID(TSDocObjectFileID::Create(fit, 1, "peaks", nullptr));
    auto* peak = storage->NewObject<TPeakInfo>();
    if (linked) peak->PeakFitInfoLink->SetTarget(fit);
    fit->ClearModified();
    ASSERT_EQ(storage->Objects()->Count(), 2u);
    storage->Objects()->Remove(peak).reset();
    EXPECT_EQ(storage->Objects()->Count(), linked ? 0u : 1u) << (linked ? "linked" : "empty link");
  }
}

}  // namespace
}  // namespace ventrolo::test
