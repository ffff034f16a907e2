#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "base/settings.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/menu_animation.h"
#include "screen/look/reg_mapper.h"
#include "screen/look/style_params.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

std::string Stored(const TOffice2007StyleParams& set) {
  TMemStream stream;
  set.WriteTo(stream);
  stream.SeekTo(0);
  return stream.ReadBytes(static_cast<std::size_t>(stream.GetSize()));
}

TEST(StyleFile, ASetRoundTripsAndTheBuiltInLooksDiffer) {
  TOffice2007StyleParams blue;
  ASSERT_TRUE(blue.LoadFromResource(kBlueStyleResource));
  TMemStream stream(Stored(blue));
  TOffice2007StyleParams read;
  EXPECT_TRUE(read.ReadFrom(stream));
  EXPECT_TRUE(stream.IsOK());
  EXPECT_TRUE(read.SameAs(blue));

  TOffice2007StyleParams fallback;
  ASSERT_TRUE(fallback.LoadFromResource(kDefaultStyleResource));
  EXPECT_TRUE(fallback.SameAs(TOffice2007StyleParams()));
  EXPECT_EQ(fallback.Elements[kElementHotPopupItem], fallback.Elements[kElementOpenBarItem]);
  TOffice2007StyleParams grey;
  ASSERT_TRUE(grey.LoadFromResource(kGreyStyleResource));
  EXPECT_FALSE(grey.SameAs(blue));
  EXPECT_FALSE(grey.SameAs(fallback));
}

TEST(StyleFile, ACutOrDamagedFileFailsAtOnceAndTheLookStands) {
  TOffice2007StyleParams blue;
  ASSERT_TRUE(blue.LoadFromResource(kBlueStyleResource));
  const std::string whole = Stored(blue);
  const test::TempFolder folder;
  std::string damaged = whole;
  damaged[9] = '\x7F';  // the colour count: far more than the file holds
  damaged[10] = '\x7F';
  for (const std::string& bytes : {whole.substr(0, whole.size() / 2), damaged, std::string("\x05\0\0\0", 4)}) {
    test::WriteFile(folder / "style.bin", bytes);
    TOffice2007StyleParams set;
    EXPECT_FALSE(set.LoadFromFile(folder / "style.bin"));
    EXPECT_TRUE(set.SameAs(TOffice2007StyleParams()));
  }
  EXPECT_THROW(TOffice2007StyleParams::CreateNamed(folder / "style.bin"), EFail);
  test::WriteFile(folder / "good.bin", whole);
  EXPECT_TRUE(TOffice2007StyleParams::CreateNamed(folder / "good.bin").SameAs(blue));
}

TEST(StyleFile, UnknownKeysAreSkippedAndValuesKeptInRange) {
  TMemStream stream;
  stream.BeginWriteEmptyHeader();
  stream.BeginWriteEmptyHeader();
  stream.WriteLong(2);
  stream.WriteStr("BKGR");  // letter case counts: unknown
  stream.WriteDWord(1);
  stream.WriteStr("text");
  stream.WriteDWord(RGBColor(1, 2, 3));
  stream.EndWriteValueBlock();
  stream.BeginWriteEmptyHeader();
  stream.WriteLong(1);
  stream.WriteStr("menu");
  stream.BeginWriteEmptyHeader();
  stream.WriteWord(9);
  stream.WriteLong(7);
  stream.WriteLong(1);
  stream.BeginWriteEmptyHeader();
  stream.WriteStr("diagonal");
  stream.WriteStr("exp");
  stream.WriteLong(3);
  for (const TColor color : {RGBColor(4, 4, 4), RGBColor(5, 5, 5), RGBColor(6, 6, 6)}) stream.WriteDWord(color);
  stream.EndWriteValueBlock();
  stream.EndWriteValueBlock();
  stream.EndWriteValueBlock();
  stream.EndWriteValueBlock();
  stream.SeekTo(0);
  TOffice2007StyleParams set;
  EXPECT_TRUE(set.ReadFrom(stream));
  EXPECT_EQ(set.Colors[kStyleText], RGBColor(1, 2, 3));
  EXPECT_EQ(set.Colors[kStyleFace], TOffice2007StyleParams().Colors[kStyleFace]);
  const TGradientRecord& menu = set.Elements[kElementMenuBar];
  EXPECT_EQ(menu.Steps, 9);
  EXPECT_EQ(menu.Parts, 2);
  EXPECT_EQ(menu.Half[0].Direction, kGradientVertical);
  EXPECT_EQ(menu.Half[0].Kind, kGradientExponential);
  EXPECT_EQ(menu.Half[0].To, RGBColor(5, 5, 5));
  EXPECT_EQ(menu.Half[1], TOffice2007StyleParams().Elements[kElementMenuBar].Half[1]);
}

TEST(StyleSettings, TheChosenLookAndKindSurviveARestart) {
  TOffice2007StyleParams grey;
  ASSERT_TRUE(grey.LoadFromResource(kGreyStyleResource));
  ASSERT_TRUE(grey.SaveStyleBin());
  EXPECT_TRUE(TOffice2007StyleParams::DefaultSet().SameAs(grey));
  TStylerParams kind;
  kind.Kind = TStylerKind::System;
  kind.Save();
  EXPECT_EQ(TStylerParams().Kind, TStylerKind::System);
  UserRegWriteCompact(StylerKeyPath(), "Styler", 7);
  EXPECT_EQ(TStylerParams().Kind, TStylerKind::Gradient);
  std::filesystem::remove(StyleBinPath());
}

TEST(StyleSettings, TheNameMapperHandsOutFreeNumbers) {
  const std::string key = "Common Settings\\MapperTest";
  UserRegWriteStr(key, "001", "A");
  UserRegWriteStr(key, "003", "C");
  UserRegWriteDWord(key, "002", 5);
  TRegMapper mapper(key);
  EXPECT_EQ(mapper.ValueNameOf("A"), "001");
  EXPECT_EQ(mapper.ValueNameOf("B"), "002");
  EXPECT_EQ(mapper.ValueNameOf("D"), "004");
  EXPECT_EQ(mapper.ValueNameOf("B"), "002");
  EXPECT_EQ(MappedName(1000), "1000");
}

TEST(StyleSettings, TheLockFileAdmitsManyReadersAndOneWriter) {
  TMRSWFileBased first("ventrolo_lock_test.tmp");
  TMRSWFileBased second("ventrolo_lock_test.tmp");
  EXPECT_TRUE(first.TryReadLock());
  EXPECT_FALSE(first.TryReadLock());
  EXPECT_TRUE(second.TryReadLock());
  second.Unlock();
  EXPECT_FALSE(second.TryWriteLock());
  first.Unlock();
  EXPECT_TRUE(second.TryWriteLock());
  second.WriteUnlock();
  EXPECT_FALSE(std::filesystem::exists(first.FileName()));
}

}  // namespace
}  // namespace ventrolo
