// The rules of the converter dialog: masks, templates, complete entries and records of one name.
#include <gtest/gtest.h>

#include "docman_fixture.h"
#include "store/docman/exe_filter_entry.h"

namespace ventrolo {
namespace {

TEST(ConverterEntries, MasksAndTemplatesTakeOnlyTheirForms) {
  for (const std::string_view good : {"*.*", "*.FID;*.SER", "data?.txt", "a b.x"})
    EXPECT_TRUE(MasksAreValid(good)) << good;
  for (const std::string_view bad : {"", "*.a;;*.b", "*.a;", ";*.a", "dir/*.x", "*.x|*.y", "a\\b", "<x>"})
    EXPECT_FALSE(MasksAreValid(bad)) << bad;
  for (const std::string_view good : {"%i %o", "-q in=%I out=%O", "%o %i"}) EXPECT_TRUE(TemplateIsValid(good)) << good;
  for (const std::string_view bad : {"%i", "%i%o", "%i x", "%i %o %o", "a %ix %o", "%i %i %o"})
    EXPECT_FALSE(TemplateIsValid(bad)) << bad;
}

TEST(ConverterEntries, AreCompleteOnlyWithTheirTemplatesAndAnUnusedName) {
  TDocManager manager;
  manager.AddFilter(std::make_unique<TBaseDocFilter>(filter_flag::kImports, kAllDocTypes, "~Own", "*.o"));
  TExeFilterEntry entry;
  entry.name = "Conv";
  entry.program = "/usr/bin/conv";
  entry.docTypeName = "1D NMR";
  entry.importSupport = true;
  entry.importFilter = "Spectroscopy Document";
  entry.importFormat = "  %i %o ";
  EXPECT_TRUE(EntryIsValid(entry, manager));
  EXPECT_EQ(entry.ToParams().ImportFormat, "%i %o");
  EXPECT_EQ(entry.ToParams().DocType, 1);
  entry.exportSupport = true;
  EXPECT_FALSE(EntryIsValid(entry, manager));  // export without its template and filter
  entry.exportSupport = false;
  entry.name = "Own";
  EXPECT_FALSE(EntryIsValid(entry, manager));

  entry.name = "Conv";
  TExeFilterParamsColl records{entry.ToParams()};
  EXPECT_FALSE(EntryMayBeAdded(entry, records));
  entry.docTypeName = "MASS";
  EXPECT_TRUE(EntryMayBeAdded(entry, records));  // one name, another type
  records.push_back(entry.ToParams());
  EXPECT_TRUE(EntryMayReplace(entry, records, 1));
  EXPECT_FALSE(EntryMayReplace(entry, records, 0));
  EXPECT_EQ(TExeFilterEntry::FromParams(records[1]).name, "Conv");
}

TEST(ConverterEntries, DocumentKindsHaveNamesBothWays) {
  EXPECT_EQ(DocKindCode("hplc"), 128);
  EXPECT_EQ(DocKindName(128), "CHROM");
  EXPECT_EQ(DocKindCode("LM PROJECT"), 4096);
  EXPECT_EQ(DocKindName(2048), "LM PROJECT");
  EXPECT_EQ(DocKindName(3), "?");
}

}  // namespace
}  // namespace ventrolo
