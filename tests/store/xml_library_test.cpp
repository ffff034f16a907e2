// The XML library wrapper: no library, a library that lacks entries, and the checks before a file goes in.
#include <gtest/gtest.h>

#include "store/xml_library.h"
#include "support/sandbox.h"
#include "system/modules.h"

namespace ventrolo {
namespace {

std::string recorded;
std::string opened;
std::int32_t openedFlag = 0;

XmlHandle OpenEntry(const char* file, std::int32_t flag, std::int32_t) {
  opened = file;
  openedFlag = flag;
  return 7;
}
XmlHandle FirstChildEntry(XmlHandle element, std::int32_t arg) { return element * 10 + static_cast<XmlHandle>(arg); }
const char* DataEntry(XmlHandle) { return "peak list"; }
void ErrorEntry(const char* message) { recorded = message; }

TEST(XmlLibrary, IsOptionalAndEveryCallChecksItsEntry) {
  TXercesXMLManDLL::FreeXercesDLL();
  EXPECT_EQ(TXercesXMLManDLL::GetXercesDLL(), nullptr);
  EXPECT_EQ(TXercesXMLManDLL::GetXercesDLL(), nullptr);

  sys::RegisterBuiltinModule(TXercesXMLManDLL::kLibraryName,
                             {{"OpenXmlFile", 0, reinterpret_cast<sys::EntryPoint>(&OpenEntry)},
                              {"GetFirstChild", 0, reinterpret_cast<sys::EntryPoint>(&FirstChildEntry)},
                              {"GetData", 0, reinterpret_cast<sys::EntryPoint>(&DataEntry)},
                              {"SetLastXMLError", 0, reinterpret_cast<sys::EntryPoint>(&ErrorEntry)}});
  TXercesXMLManDLL* library = TXercesXMLManDLL::GetXercesDLL();
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->GetRoot(7), 0u);
  EXPECT_EQ(recorded, "The XML library has no function GetRoot");
  EXPECT_EQ(library->GetFirstChild(4, 2), 42u);
  EXPECT_EQ(library->GetData(1), "peak list");  // without CanFreeStr the text is kept by the library

  const test::TempFolder folder;
  test::WriteFile(folder / "doc.xml", "<a>\r\n\t<b/>\x1a</a>");
  test::WriteFile(folder / "binary.xml", std::string("<a>\x01</a>", 8));
  EXPECT_EQ(library->OpenXmlFile(folder / "missing.xml", true, 0), 0u);
  EXPECT_EQ(library->OpenXmlFile(folder / "binary.xml", true, 0), 0u);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(library->OpenXmlFile(folder / "doc.xml", true, 0), 7u);
  EXPECT_EQ(opened, (folder / "doc.xml").string());
  EXPECT_EQ(openedFlag, -1);
  TXercesXMLManDLL::FreeXercesDLL();
}

}  // namespace
}  // namespace ventrolo
