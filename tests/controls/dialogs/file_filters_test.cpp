#include "controls/dialogs/file_filters.h"

#include <gtest/gtest.h>

#include "controls/dialogs/dialog_bounds.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

TEST(FileFilterList, EntriesCountFromOneAndGetDescriptions) {
  TFileFilterList list;
  EXPECT_EQ(list.Add("Pictures", "*.bmp"), 1);
  EXPECT_EQ(list.Add("Molfiles (*.mol)", "*.mol;*.sdf"), 2);
  EXPECT_EQ(list.Add("", "*.vt2"), 3);
  EXPECT_EQ(list.Add("", "*.xyz"), 4);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Entries()[0].Description, "Pictures (*.bmp)");
  EXPECT_EQ(list.Entries()[1].Description, "Molfiles (*.mol)");
  EXPECT_EQ(list.Entries()[2].Description, "Ventrolo documents (*.vt2)");
  EXPECT_EQ(list.Entries()[3].Description, "XYZ files");
  EXPECT_TRUE(list.Mentions(".SDF"));
  EXPECT_FALSE(list.Mentions(".cml"));
}

TEST(FileFilterList, FullListKeepsItsEntriesAndStillAnswersTheIndex) {
  TFileFilterList list;
  const std::string description(2000, 'd');
  EXPECT_EQ(list.Add(description + "(", "*.a"), 1);
  EXPECT_EQ(list.Add(description + "(", "*.b"), 2);
  EXPECT_EQ(list.Add(description + "(", "*.c"), 3);
  EXPECT_EQ(list.Count(), 2);
}

TEST(FileTypeDescriptions, KeysIgnoreCaseAndDots) {
  EXPECT_EQ(FileTypeKey("Mol"), "mol");
  EXPECT_EQ(FileTypeKey(".vt2"), "vt2");
  EXPECT_EQ(FileTypeKey("*"), "*");
  RegisterFileTypeDescription(".ZZQ", "Test documents");
  EXPECT_EQ(GetFileTypeDescription("zzq"), "Test documents");
  RegisterFileTypeDescription("zzq", "Renamed");
  EXPECT_EQ(GetFileTypeDescription(".Zzq"), "Renamed");
  EXPECT_FALSE(GetFileTypeDescription("nosuch").has_value());
}

TEST(PrepareFileDialogFilter, AddsTheProposedTypeOnlyWhenTheListDoesNotMentionIt) {
  TFileFilterList mentioned;
  mentioned.Add("Structures with .mol inside", "*.sdf");
  int index = 1;
  PrepareFileDialogFilter("x.mol", mentioned, index);
  EXPECT_EQ(mentioned.Count(), 1);
  EXPECT_EQ(index, 1);

  TFileFilterList other;
  other.Add("Documents", "*.vt2");
  PrepareFileDialogFilter("/data/x.mol", other, index);
  ASSERT_EQ(other.Count(), 2);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(other.Entries()[1].Masks, "*.mol");
  EXPECT_EQ(other.Entries()[1].Description, "Molfiles (*.mol)");

  TFileFilterList none;
  index = 0;
  PrepareFileDialogFilter("report", none, index);
  ASSERT_EQ(none.Count(), 1);
  EXPECT_EQ(none.Entries()[0].Masks, "*.*");
  EXPECT_EQ(index, 0);

  TFileFilterList fresh;
  PrepareFileDialogFilter("notes.qqx", fresh, index);
  ASSERT_EQ(fresh.Count(), 2);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(fresh.Entries()[0].Description, "QQX files (*.qqx)");
}

TEST(CompleteSavedName, TheChosenTypeGivesTheExtension) {
  TFileFilterList list;
  list.Add("Documents", "*.vt2");
  list.Add("Structures", "*.mol;*.sdf");
  list.Add("All files", "*.*");
  EXPECT_EQ(CompleteSavedName("/d/report", list, 1, ""), "/d/report.vt2");
  EXPECT_EQ(CompleteSavedName("/d/report", list, 2, ""), "/d/report.mol");
  EXPECT_EQ(CompleteSavedName("/d/report", list, 3, ""), "/d/report");
  EXPECT_EQ(CompleteSavedName("/d/report.txt", list, 1, ""), "/d/report.txt");
  EXPECT_EQ(CompleteSavedName("/d/report", list, 1, "cml"), "/d/report.cml");
  EXPECT_EQ(CompleteSavedName("/d/report", list, 0, ""), "/d/report");
  EXPECT_EQ(CompleteSavedName("/d/report", list, 9, ""), "/d/report");
}

TEST(AdjustTypedExtension, KeepsTheTypedNameInStepWithTheType) {
  const test::TempFolder folder;
  std::filesystem::create_directory(folder / "sub.dir");
  TFileFilterList list;
  list.Add("Documents", "*.vt2;*.mol");
  list.Add("Molfiles", "*.mol");
  list.Add("All files", "*.*");
  EXPECT_EQ(AdjustTypedExtension("report", list, 1, false, folder.Path()), "report.vt2");
  EXPECT_EQ(AdjustTypedExtension("a.mol", list, 1, true, folder.Path()), "a.vt2");
  EXPECT_EQ(AdjustTypedExtension("a.vt2", list, 2, true, folder.Path()), "a.mol");
  EXPECT_EQ(AdjustTypedExtension("a.mol", list, 1, false, folder.Path()), std::nullopt);
  EXPECT_EQ(AdjustTypedExtension("x.txt", list, 1, true, folder.Path()), std::nullopt);
  EXPECT_EQ(AdjustTypedExtension("sub.dir", list, 1, true, folder.Path()), std::nullopt);
  EXPECT_EQ(AdjustTypedExtension("report", list, 3, true, folder.Path()), std::nullopt);
  EXPECT_EQ(AdjustTypedExtension("a.mo?", list, 1, true, folder.Path()), std::nullopt);
  EXPECT_EQ(AdjustTypedExtension("a.", list, 1, true, folder.Path()), std::nullopt);
  EXPECT_EQ(AdjustTypedExtension("dir/", list, 1, true, folder.Path()), std::nullopt);
  EXPECT_EQ(AdjustTypedExtension("report", list, 7, true, folder.Path()), std::nullopt);
}

TEST(DialogBounds, RectangleReadsBackAndNothingIsKeptWithoutName) {
  EXPECT_FALSE(ReadDialogBounds("NeverSaved").has_value());
  ASSERT_TRUE(WriteDialogBounds("SomeDialog", {10, 20, 810, 620}));
  const std::optional<TRect> bounds = ReadDialogBounds("SomeDialog");
  ASSERT_TRUE(bounds.has_value());
  EXPECT_EQ(bounds->Left, 10);
  EXPECT_EQ(bounds->Bottom, 620);
  EXPECT_FALSE(WriteDialogBounds("", {0, 0, 10, 10}));
  EXPECT_FALSE(WriteDialogBounds("Empty", {5, 5, 5, 50}));
}

}  // namespace
}  // namespace ventrolo
