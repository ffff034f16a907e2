// The rules of the dialog in which the user lists, adds, changes and deletes converter programs: when an
// entry is complete, when it may be added or may replace the selected record, and the forms of masks and
// command templates that are accepted. The dialog itself only shows and reads the fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/docman/exe_filter.h"

namespace ventrolo {

/// The entry as its fields hold it; the name without the leading "~".
struct TExeFilterEntry {
  std::string name;
  std::string program;
  std::string importFormat;
  std::string exportFormat;
  std::string masks = "*.*";
  std::string importFilter;
  std::string exportFilter;
  std::string docTypeName;
  bool importSupport = false;
  bool exportSupport = false;
  bool autoDetect = false;

  /// The record the fields describe: the name with "~", trimmed templates, the type by its name.
  TExeFilterParameters ToParams() const;
  static TExeFilterEntry FromParams(const TExeFilterParameters& params);
};

/// One or more masks separated by ";", none empty and none holding "<", ">", "\", "/" or "|".
bool MasksAreValid(std::string_view masks);
/// At least two words; exactly one ends with "%i" and exactly one with "%o" (either case; a placeholder
/// counts only where it first stands in its word and ends it).
bool TemplateIsValid(std::string_view format);
/// Complete, of a name that none of the program's own filters uses.
bool EntryIsValid(const TExeFilterEntry& entry, TDocManager& manager);
/// No record has the entry's name and type.
bool EntryMayBeAdded(const TExeFilterEntry& entry, const TExeFilterParamsColl& records);
/// No record but the selected one has the entry's name and type.
bool EntryMayReplace(const TExeFilterEntry& entry, const TExeFilterParamsColl& records, std::size_t selected);

/// The document kinds: their names by code, and the codes by name (4096 for a name of none).
std::string DocKindName(std::uint16_t code);
std::uint16_t DocKindCode(std::string_view name);

}  // namespace ventrolo
