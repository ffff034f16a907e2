#include "calc/props/props_dll.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/exceptions.h"

namespace ventrolo {
namespace {

namespace pe = props_entries;

constexpr std::array<std::string_view, 7> kEntryNames{
    "CalculatePropertyMath", "GenerateStereoMarks", "GetSMCount", "GetSMItem", "DisposeSM",
    "GetLastSMError",        "ChangeStereoOptions"};

/// Item index of the list: its text up to the ";" that ends it.
std::string ListItem(const std::string& list, int index) {
  std::size_t start = 0;
  for (int item = 0; start < list.size(); ++item) {
    const std::size_t end = list.find(';', start);
    if (end == std::string::npos) break;
    if (item == index) return list.substr(start, end - start);
    start = end + 1;
  }
  return {};
}

/// Word part (0 the name, 1 the key) of an item "name/key".
std::string ItemWord(const std::string& item, int part) {
  const std::size_t slash = item.find('/');
  if (part == 0) return item.substr(0, slash);
  if (slash == std::string::npos) return {};
  const std::size_t next = item.find('/', slash + 1);
  return item.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
}

template <typename Test>
bool TestLibrary(const std::filesystem::path& folder, Test&& test) {
  try {
    const TVentroloPropsDLL library(folder);
    return test(library);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool VelsparDllExists(const std::filesystem::path& folder) { return CalcModuleExists(pe::kLibraryFile, folder); }

bool StereoMarksAvailable(const std::filesystem::path& folder) {
  return TestLibrary(folder, [](const TVentroloPropsDLL& library) { return library.HasStereoMarks(); });
}

bool StereoOptionsAvailable(const std::filesystem::path& folder) {
  return TestLibrary(folder, [](const TVentroloPropsDLL& library) { return library.CanChangeStereoOptions(); });
}

TVentroloPropsDLL::TVentroloPropsDLL(const std::filesystem::path& folder) : module_(pe::kLibraryFile, folder) {
  if (!module_.Loaded()) RaiseFailForClass("TVentroloPropsDLL");
  propertyList_ = module_.Entry<pe::PropertyListFn>(pe::kPropertyListOrdinal);
  calculate_ = module_.Entry<pe::CalculateFn>(pe::kCalculateOrdinal);
  valueBufferSize_ = module_.Entry<pe::ValueBufferSizeFn>(pe::kValueBufferSizeOrdinal);
  entries_ = TEntryTable(module_, kEntryNames);
}

std::optional<std::string> TVentroloPropsDLL::GetPropertyList() const {
  const std::int32_t needed = CallEntry<std::int32_t>(propertyList_, 0, nullptr, 0);
  if (needed <= 0) return std::nullopt;
  std::vector<char> buffer(static_cast<std::size_t>(needed) + 1, '\0');
  if (CallEntry<std::int32_t>(propertyList_, 0, buffer.data(), needed) <= 0) return std::nullopt;
  return BufferText(buffer.data(), buffer.size());
}

int TVentroloPropsDLL::PropertyCount() const {
  const auto list = GetPropertyList();
  return list ? static_cast<int>(std::count(list->begin(), list->end(), ';')) : 0;
}

std::string TVentroloPropsDLL::GetPropertyItem(int index) const {
  const auto list = GetPropertyList();
  return list ? ListItem(*list, index) : std::string();
}

std::string TVentroloPropsDLL::GetPropertyName(int index) const { return ItemWord(GetPropertyItem(index), 0); }
std::string TVentroloPropsDLL::GetPropertyKey(int index) const { return ItemWord(GetPropertyItem(index), 1); }

std::vector<TPropertyMenuItem> TVentroloPropsDLL::BuildPropertyMenu(std::uint16_t firstId) const {
  std::vector<TPropertyMenuItem> menu;
  const auto list = GetPropertyList();
  if (!list) return menu;
  const int count = static_cast<int>(std::count(list->begin(), list->end(), ';'));
  for (int index = 0; index < count; ++index) {
    menu.push_back(
        {.command = static_cast<std::uint16_t>(firstId + index), .caption = ItemWord(ListItem(*list, index), 0)});
  }
  return menu;
}

std::optional<std::string> TVentroloPropsDLL::CalculateProperty(int propertyId, const TMolecule& molecule) const {
  if (!calculate_) return std::nullopt;
  const auto text = LibrarySdText(molecule);
  if (!text) return std::nullopt;
  std::vector<char> output(pe::kValueBufferSize, '\0');
  if (CallEntry<std::uint8_t>(calculate_, 0, propertyId, text->c_str(), 0, output.data()) == 0) {
    return std::nullopt;
  }
  return BufferText(output.data(), output.size());
}

std::intptr_t TVentroloPropsDLL::GenerateStereoMarks(const char* sdText, std::uint8_t flag) const {
  return CallEntry<std::intptr_t>(entries_.As<pe::GenerateStereoMarksFn>("GenerateStereoMarks"), 0, sdText, flag);
}

std::int32_t TVentroloPropsDLL::GetSMCount(std::intptr_t list) const {
  return CallEntry<std::int32_t>(entries_.As<pe::GetSMCountFn>("GetSMCount"), -1, list);
}

std::int32_t TVentroloPropsDLL::GetSMItem(std::intptr_t list, std::int32_t index, std::int32_t& value, char* buffer,
                                          std::int32_t size) const {
  return CallEntry<std::int32_t>(entries_.As<pe::GetSMItemFn>("GetSMItem"), -1, list, index, &value, buffer, size);
}

bool TVentroloPropsDLL::GetSMItemText(std::intptr_t list, std::int32_t index, std::string& text,
                                      std::int32_t& value) const {
  std::vector<char> buffer(pe::kTextBufferSize, '\0');
  value = 0;
  if (GetSMItem(list, index, value, buffer.data(), pe::kTextBufferSize) < 0) {
    text.clear();
    value = 0;
    return false;
  }
  text = BufferText(buffer.data(), buffer.size());
  return true;
}

void TVentroloPropsDLL::DisposeSM(std::intptr_t list) const {
  const auto dispose = entries_.As<pe::DisposeSMFn>("DisposeSM");
  if (!dispose) return;
  try {
    dispose(list);
  } catch (...) {
    // The list stays the library's.
  }
}

bool TVentroloPropsDLL::GetLastSMError(char* buffer, std::int32_t size) const {
  if (!HasStereoMarks()) {
    if (buffer && size > 0) {
      const std::size_t count = std::min<std::size_t>(kNoStereoMarksText.size(), static_cast<std::size_t>(size - 1));
      kNoStereoMarksText.copy(buffer, count);
      buffer[count] = '\0';
    }
    return true;
  }
  return CallEntry<std::uint8_t>(entries_.As<pe::GetLastSMErrorFn>("GetLastSMError"), 0, buffer, size) != 0;
}

std::string TVentroloPropsDLL::GetLastSMErrorText() const {
  std::vector<char> buffer(pe::kTextBufferSize, '\0');
  return GetLastSMError(buffer.data(), pe::kTextBufferSize) ? BufferText(buffer.data(), buffer.size()) : std::string();
}

bool TVentroloPropsDLL::ChangeStereoOptions(std::int32_t options) const {
  return CallEntry<std::uint8_t>(entries_.As<pe::ChangeStereoOptionsFn>("ChangeStereoOptions"), 0, options) != 0;
}

}  // namespace ventrolo
