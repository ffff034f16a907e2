// The property library: the list of the properties it calculates ("name/key;" for each), one of them for a
// structure as text, and stereo marks where the library offers them. Each walk of the list asks the library
// for a fresh copy.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/module/calc_module.h"
#include "calc/props/props_entries.h"

namespace ventrolo {

class TMolecule;

/// The library is in the folder (the program's folder when empty).
bool VelsparDllExists(const std::filesystem::path& folder = {});
bool StereoMarksAvailable(const std::filesystem::path& folder = {});
bool StereoOptionsAvailable(const std::filesystem::path& folder = {});

/// The program's own answer of the error entry when the library has no stereo marks.
inline constexpr std::string_view kNoStereoMarksText = "The property library makes no stereo marks.";

/// One entry of the property menu, which the window that shows the menu turns into its own item.
struct TPropertyMenuItem {
  std::uint16_t command = 0;
  std::string caption;
};

class TVentroloPropsDLL {
 public:
  /// Raises EFail when the library does not load.
  explicit TVentroloPropsDLL(const std::filesystem::path& folder = {});

  /// The list, or nothing when the library has none or fails.
  std::optional<std::string> GetPropertyList() const;
  int PropertyCount() const;
  /// Item index without its ";"; empty when there is no such item.
  std::string GetPropertyItem(int index) const;
  /// The display name and the key of item index.
  std::string GetPropertyName(int index) const;
  std::string GetPropertyKey(int index) const;

  /// One entry per property, its caption the display name, the commands firstId, firstId + 1, ... in list
  /// order; empty without a list.
  std::vector<TPropertyMenuItem> BuildPropertyMenu(std::uint16_t firstId) const;

  /// Property propertyId of the molecule, as the library words it; nothing on any failure.
  std::optional<std::string> CalculateProperty(int propertyId, const TMolecule& molecule) const;

  bool HasStereoMarks() const { return entries_.Find("GenerateStereoMarks") != nullptr; }
  std::intptr_t GenerateStereoMarks(const char* sdText, std::uint8_t flag) const;
  /// -1 without stereo marks.
  std::int32_t GetSMCount(std::intptr_t list) const;
  /// The library's answer (0 or more on success), -1 without stereo marks.
  std::int32_t GetSMItem(std::intptr_t list, std::int32_t index, std::int32_t& value, char* buffer,
                         std::int32_t size) const;
  /// Text and value of mark index; false, with an empty text and value 0, on failure.
  bool GetSMItemText(std::intptr_t list, std::int32_t index, std::string& text, std::int32_t& value) const;
  void DisposeSM(std::intptr_t list) const;
  /// Without stereo marks the program's own text, and true.
  bool GetLastSMError(char* buffer, std::int32_t size) const;
  std::string GetLastSMErrorText() const;
  bool ChangeStereoOptions(std::int32_t options) const;
  bool CanChangeStereoOptions() const { return entries_.Find("ChangeStereoOptions") != nullptr; }

 private:
  TCalcModule module_;
  // The three entries exported by ordinal; the others are looked up by name.
  props_entries::CalculateFn calculate_ = nullptr;
  props_entries::ValueBufferSizeFn valueBufferSize_ = nullptr;
  props_entries::PropertyListFn propertyList_ = nullptr;
  TEntryTable entries_;
};

}  // namespace ventrolo
