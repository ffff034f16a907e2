#include "store/xml_library.h"

#include <algorithm>

#include "base/exceptions.h"
#include "base/files.h"
#include "base/resources.h"
#include "system/folders.h"

namespace ventrolo {

namespace {

std::size_t IndexOf(std::string_view name) {
  const auto& names = TXercesXMLManDLL::kEntryNames;
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

const std::size_t kGetChild = IndexOf("GetChild");
const std::size_t kGetFirstChild = IndexOf("GetFirstChild");
const std::size_t kGetNextSibling = IndexOf("GetNextSibling");
const std::size_t kGetData = IndexOf("GetData");
const std::size_t kOpenXmlFile = IndexOf("OpenXmlFile");
const std::size_t kGetRoot = IndexOf("GetRoot");
const std::size_t kCanFreeStr = IndexOf("CanFreeStr");
const std::size_t kSetLastXMLError = IndexOf("SetLastXMLError");

std::unique_ptr<TXercesXMLManDLL>& Shared() {
  static std::unique_ptr<TXercesXMLManDLL> instance;
  return instance;
}

}  // namespace

TXercesXMLManDLL::TXercesXMLManDLL(const std::filesystem::path& folder) {
  module_ = folder.empty() ? LoadLibraryModule(kLibraryName) : sys::LoadModuleFrom(kLibraryName, folder);
  if (module_ == ModuleHandle::None) throw EFail("Cannot load {}", kLibraryName);
  for (std::size_t i = 0; i < kEntryNames.size(); ++i) entries_[i] = SafeGetProcAddress(module_, kEntryNames[i]);
}

TXercesXMLManDLL::~TXercesXMLManDLL() {
  if (module_ != ModuleHandle::None) FreeLibraryModule(module_);
}

TXercesXMLManDLL* TXercesXMLManDLL::Instance(const std::filesystem::path& folder) {
  if (!Shared()) {
    try {
      Shared() = std::make_unique<TXercesXMLManDLL>(folder);
    } catch (const EQORException&) {
      return nullptr;
    }
  }
  return Shared().get();
}

void TXercesXMLManDLL::FreeXercesDLL() { Shared().reset(); }

sys::EntryPoint TXercesXMLManDLL::Entry(std::string_view name) const {
  const std::size_t index = IndexOf(name);
  return index < entries_.size() ? entries_[index] : nullptr;
}

void TXercesXMLManDLL::SetLastXMLError(std::string_view message) {
  if (auto set = reinterpret_cast<xml_entry::SetLastXMLError>(entries_[kSetLastXMLError])) {
    const std::string text(message);
    set(text.c_str());
  }
}

sys::EntryPoint TXercesXMLManDLL::Checked(std::size_t index) {
  if (!entries_[index]) {
    const std::string name(kEntryNames[index]);
    SetLastXMLError(FormatResStr(res::kXmlEntryMissing, name).value_or(name));
  }
  return entries_[index];
}

XmlHandle TXercesXMLManDLL::CallHandle(std::size_t index, XmlHandle element, std::int32_t arg) {
  auto call = reinterpret_cast<xml_entry::GetHandle>(Checked(index));
  return call ? call(element, arg) : 0;
}

XmlHandle TXercesXMLManDLL::OpenXmlFile(const std::filesystem::path& file, bool flag, std::int32_t param) {
  std::error_code error;
  if (file.empty() || !std::filesystem::is_regular_file(file, error) || !IsTextFile(file)) return 0;
  auto open = reinterpret_cast<xml_entry::OpenXmlFile>(Checked(kOpenXmlFile));
  return open ? open(file.c_str(), flag ? -1 : 0, param) : 0;
}

XmlHandle TXercesXMLManDLL::GetRoot(XmlHandle document) {
  auto root = reinterpret_cast<xml_entry::GetRoot>(Checked(kGetRoot));
  return root ? root(document) : 0;
}

XmlHandle TXercesXMLManDLL::GetChild(XmlHandle element, std::int32_t arg) {
  return CallHandle(kGetChild, element, arg);
}

XmlHandle TXercesXMLManDLL::GetFirstChild(XmlHandle element, std::int32_t arg) {
  return CallHandle(kGetFirstChild, element, arg);
}

XmlHandle TXercesXMLManDLL::GetNextSibling(XmlHandle element, std::int32_t arg) {
  return CallHandle(kGetNextSibling, element, arg);
}

std::string TXercesXMLManDLL::GetData(XmlHandle element) {
  auto data = reinterpret_cast<xml_entry::GetData>(Checked(kGetData));
  if (!data) return {};
  const char* text = data(element);
  std::string result = text ? text : "";
  if (auto release = reinterpret_cast<xml_entry::CanFreeStr>(entries_[kCanFreeStr]); release && text) release(text);
  return result;
}

}  // namespace ventrolo
