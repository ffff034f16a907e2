// The calculator and the property library against stand-ins registered under their file names. A built-in
// module serves every folder, so these run in a program of their own, away from the real engines.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/physchem/kovri_dll.h"
#include "calc/props/props_dll.h"
#include "chem/molecule/coord_molecule.h"
#include "system/modules.h"

namespace ventrolo {
namespace {

namespace pe = physchem_entries;

// The calculator stand-in: its error entry writes a text and answers as told; its window entry refuses.
std::string errorText;
std::uint8_t errorAnswer = 0;
std::uint8_t LastError(char* buffer, std::int32_t size) {
  std::memcpy(buffer, errorText.data(), std::min<std::size_t>(errorText.size(), static_cast<std::size_t>(size)));
  return errorAnswer;
}
std::int32_t RefuseWindow(std::uintptr_t) { return 0; }

TEST(CalcLibraries, TheCalculatorsErrorTextWindowAndMissingEntries) {
  sys::RegisterBuiltinModule(pe::kLibraryFile,
                             {{"GetLastError", 0, reinterpret_cast<sys::EntryPoint>(&LastError)},
                              {"SetParentWindow", 0, reinterpret_cast<sys::EntryPoint>(&RefuseWindow)}});
  const TKovriDLL calculator;
  ASSERT_TRUE(calculator.Loaded());
  // A False answer gives no text, whatever the buffer holds.
  errorText = "stale text";
  errorAnswer = 0;
  EXPECT_EQ(calculator.GetLastErrorText(), "");
  // 255 characters without a zero come back whole: the buffer's last byte stays zero.
  errorText = std::string(pe::kTextBufferSize - 1, 'e');
  errorAnswer = 1;
  EXPECT_EQ(calculator.GetLastErrorText(), errorText);
  // The window entry is there, so the window is taken whatever the entry answers.
  EXPECT_TRUE(calculator.SetParentWindow(7));
  T3DCoordMolecule methane;
  methane.AddAtom("C");
  EXPECT_FALSE(calculator.CalculateBoilingPoint(methane, 0));
  EXPECT_EQ(calculator.SigmaCalculateSubstConstants("none", nullptr), 0);
  EXPECT_FALSE(calculator.LogP(methane));
}

// The property library stand-in: its list as set, and stereo marks whose second item fails.
std::string propertyList;
std::int32_t PropertyList(char* buffer, std::int32_t size) {
  if (!buffer) return static_cast<std::int32_t>(propertyList.size());
  std::memcpy(buffer, propertyList.data(), std::min<std::size_t>(propertyList.size(), static_cast<std::size_t>(size)));
  return static_cast<std::int32_t>(propertyList.size());
}
constexpr std::intptr_t kMarkList = 42;
std::intptr_t MakeMarks(const char*, std::uint8_t) { return kMarkList; }
std::int32_t MarkCount(std::intptr_t list) { return list == kMarkList ? 2 : -1; }
std::int32_t MarkItem(std::intptr_t, std::int32_t index, std::int32_t* value, char* buffer, std::int32_t size) {
  if (index != 0) {
    *value = 99;
    return -1;
  }
  *value = 3;
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", "(R)");
  return 0;
}
std::uint8_t MarkError(char* buffer, std::int32_t size) {
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", "no centre");
  return 1;
}

TEST(CalcLibraries, ThePropertyListItsMenuAndTheStereoMarks) {
  sys::RegisterBuiltinModule(
      props_entries::kLibraryFile,
      {{"", props_entries::kPropertyListOrdinal, reinterpret_cast<sys::EntryPoint>(&PropertyList)},
       {"GenerateStereoMarks", 0, reinterpret_cast<sys::EntryPoint>(&MakeMarks)},
       {"GetSMCount", 0, reinterpret_cast<sys::EntryPoint>(&MarkCount)},
       {"GetSMItem", 0, reinterpret_cast<sys::EntryPoint>(&MarkItem)},
       {"GetLastSMError", 0, reinterpret_cast<sys::EntryPoint>(&MarkError)}});
  propertyList = "A/a;B/b;";
  const TVentroloPropsDLL library;
  EXPECT_EQ(library.PropertyCount(), 2);
  EXPECT_EQ(library.GetPropertyItem(1), "B/b");
  EXPECT_EQ(library.GetPropertyName(1), "B");
  EXPECT_EQ(library.GetPropertyKey(1), "b");
  const std::vector<TPropertyMenuItem> menu = library.BuildPropertyMenu(500);
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].caption, "A");
  EXPECT_EQ(menu[1].caption, "B");
  EXPECT_EQ(menu[0].command, 500);
  EXPECT_EQ(menu[1].command, 501);

  EXPECT_TRUE(library.HasStereoMarks());
  EXPECT_FALSE(library.CanChangeStereoOptions());
  EXPECT_FALSE(library.ChangeStereoOptions(1));
  const std::intptr_t marks = library.GenerateStereoMarks("", 0);
  EXPECT_EQ(library.GetSMCount(marks), 2);
  std::string text;
  std::int32_t value = 0;
  EXPECT_TRUE(library.GetSMItemText(marks, 0, text, value));
  EXPECT_EQ(text, "(R)");
  EXPECT_EQ(value, 3);
  EXPECT_FALSE(library.GetSMItemText(marks, 1, text, value));
  EXPECT_EQ(text, "");
  EXPECT_EQ(value, 0);
  EXPECT_EQ(library.GetLastSMErrorText(), "no centre");

  // A list whose first call answers 0 is no list.
  propertyList.clear();
  EXPECT_FALSE(library.GetPropertyList());
  EXPECT_EQ(library.PropertyCount(), 0);
  EXPECT_TRUE(library.BuildPropertyMenu(500).empty());
}

}  // namespace
}  // namespace ventrolo
