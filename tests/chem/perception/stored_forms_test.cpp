#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "chem/perception/ring.h"
#include "chem/query/search_options.h"

namespace ventrolo {
namespace {

TEST(SearchOptions, BuiltInDefaultsStoreTheirFlagWord) {
  TMemStream stream;
  TMolSearchOptions().Store(stream);
  // length 4 + tag 2 + limit 4
  ASSERT_EQ(stream.GetMemory().size(), 10u);
  EXPECT_EQ(stream.GetMemory()[4] | stream.GetMemory()[5] << 8, 0x3A8D);
  stream.SeekTo(0);
  auto back = TMolSearchOptions::Load(stream);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->FlagWord(), 0x3A8D);
  EXPECT_EQ(back->LimitValue, 1000);
}

TEST(SearchOptions, StereoSwitchSevenTravelsInAThirdValue) {
  TMolSearchOptions options;
  options.StereoSwitch7 = true;
  options.AtomMatchSwitch = true;
  TMemStream stream;
  options.Store(stream);
  EXPECT_EQ(stream.GetMemory().size(), 14u);
  stream.SeekTo(0);
  auto back = TMolSearchOptions::Load(stream);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->StereoSwitch7);
  EXPECT_FALSE(back->StereoSwitch6);
  EXPECT_TRUE(back->AtomMatchSwitch);
}

TEST(SearchOptions, NullOptionsReadAndWriteTheGlobals) {
  TMolSearchOptions& globals = TMolSearchOptions::Globals();
  const TMolSearchOptions saved = globals;
  TMolSearchOptions* none = nullptr;
  TMolSearchOptions::Of(none).HydrogensAsAtoms = true;
  EXPECT_TRUE(globals.HydrogensAsAtoms);
  EXPECT_TRUE(TMolSearchOptions::CreateFromGlobals()->HydrogensAsAtoms);
  globals = saved;
}

TEST(RingStream, StoredRingComesBackWithoutItsMark) {
  TRing ring(3);
  ring.Atoms = {2, 5, 9};
  ring.Path = {2, 9, 5};
  ring.SystemNo = 4;
  ring.Aromatic = true;
  ring.Mark = true;
  TMemStream stream;
  ring.Store(stream);
  stream.SeekTo(0);
  auto back = TRing::Load(stream);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Atoms, ring.Atoms);
  EXPECT_EQ(back->Path, ring.Path);
  EXPECT_EQ(back->SystemNo, 4);
  EXPECT_TRUE(back->Aromatic);
  EXPECT_FALSE(back->Mark);
}

TEST(RingStream, DamagedRingIsRefused) {
  TMemStream negative(std::string_view("\xFF\xFF", 2));
  EXPECT_EQ(TRing::Load(negative), nullptr);
  TMemStream shortStream(std::string_view("\x05\x00\x00\x00\x01", 5));
  EXPECT_EQ(TRing::Load(shortStream), nullptr);
}

}  // namespace
}  // namespace ventrolo
