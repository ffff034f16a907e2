// The XML document library that the program loads at run time, "xerces-c.dll", through the module table:
// a flat interface of functions on document and element handles, fetched by name. Missing functions are
// no error when the library loads; a call through one records an error in the library's own error channel
// and answers nothing. The library is not part of the program; the program holds one shared instance.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/modules.h"

namespace ventrolo {

/// Documents and elements are opaque handles; 0 is none.
using XmlHandle = std::uint32_t;

class TXercesXMLManDLL {
 public:
  static constexpr std::string_view kLibraryName = "xerces-c.dll";
  /// The entries fetched, in this order.
  static constexpr std::array<std::string_view, 39> kEntryNames{"GetLastError",
                                                                "GetChild",
                                                                "GetFirstChild",
                                                                "GetNextSibling",
                                                                "GetLastChild",
                                                                "GetPreviousSibling",
                                                                "GetData",
                                                                "GetTagName",
                                                                "GetAttribute",
                                                                "GetAttributesCount",
                                                                "GetAttributeByIndex",
                                                                "RemoveElement",
                                                                "RemoveAllChildren",
                                                                "RemoveAttribute",
                                                                "AddChildElement",
                                                                "SetAttribute",
                                                                "SetData",
                                                                "OpenXmlFile",
                                                                "GetRoot",
                                                                "SaveAs",
                                                                "CloseXmlFile",
                                                                "CleanUp",
                                                                "IsValid",
                                                                "GetParentElement",
                                                                "GetXML",
                                                                "CanFreeStr",
                                                                "CloseElementHandle",
                                                                "SetLastXMLError",
                                                                "IsValidDocument",
                                                                "IsValidElement",
                                                                "CreateNewDocument",
                                                                "AddRootElement",
                                                                "OpenXmlFromBuf",
                                                                "SwapElements",
                                                                "SetAsXML",
                                                                "CloneElement",
                                                                "AddChildElementByHandle",
                                                                "InsertProcessingInstruction",
                                                                "AddChildElementBefore"};

  /// Loads the library from the folder (empty: the program's own); raises EFail "Cannot load
  /// xerces-c.dll" when it is not there.
  explicit TXercesXMLManDLL(const std::filesystem::path& folder);
  ~TXercesXMLManDLL();
  TXercesXMLManDLL(const TXercesXMLManDLL&) = delete;
  TXercesXMLManDLL& operator=(const TXercesXMLManDLL&) = delete;

  /// The shared instance, made on first use; null (and tried again next time) when the library is not there.
  static TXercesXMLManDLL* Instance(const std::filesystem::path& folder);
  static TXercesXMLManDLL* GetXercesDLL() { return Instance({}); }
  static void FreeXercesDLL();

  /// The entry's address; null when the library lacks it.
  sys::EntryPoint Entry(std::string_view name) const;
  void SetLastXMLError(std::string_view message);
  /// 0 unless the file exists and passes the text-file test.
  XmlHandle OpenXmlFile(const std::filesystem::path& file, bool flag, std::int32_t param);
  XmlHandle GetRoot(XmlHandle document);
  XmlHandle GetChild(XmlHandle element, std::int32_t arg);
  XmlHandle GetFirstChild(XmlHandle element, std::int32_t arg);
  XmlHandle GetNextSibling(XmlHandle element, std::int32_t arg);
  /// The element's text, which the library then releases (when it can).
  std::string GetData(XmlHandle element);

 private:
  /// The entry, or null after an error was recorded for it.
  sys::EntryPoint Checked(std::size_t index);
  XmlHandle CallHandle(std::size_t index, XmlHandle element, std::int32_t arg);

  ModuleHandle module_ = ModuleHandle::None;
  std::array<sys::EntryPoint, kEntryNames.size()> entries_{};
};

/// The function forms of the entries that the wrappers call.
namespace xml_entry {
using GetHandle = XmlHandle (*)(XmlHandle, std::int32_t);
using GetRoot = XmlHandle (*)(XmlHandle);
using GetData = const char* (*)(XmlHandle);
/// The flag is passed as -1 for true and 0 for false.
using OpenXmlFile = XmlHandle (*)(const char*, std::int32_t, std::int32_t);
using CanFreeStr = void (*)(const char*);
using SetLastXMLError = void (*)(const char*);
}  // namespace xml_entry

}  // namespace ventrolo
