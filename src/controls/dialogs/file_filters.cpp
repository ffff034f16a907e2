#include "controls/dialogs/file_filters.h"

#include <map>
#include <system_error>

#include "base/file_masks.h"
#include "base/path_text.h"
#include "base/strings.h"

namespace ventrolo {
namespace {

constexpr std::string_view kAllFilesDescription = "All files";
constexpr std::string_view kAllFilesMask = "*.*";
constexpr std::string_view kUnknownTypeSuffix = " files";
constexpr std::size_t kLongestExtension = 255;

std::map<std::string, std::string>& DescriptionTable() {
  static std::map<std::string, std::string> table = {
      {"*", "All files"},
      {"vt2", "Ventrolo documents"},
      {"mol", "Molfiles"},
      {"sdf", "SD files"},
      {"rxn", "Reaction files"},
      {"rdf", "Reaction data files"},
      {"cml", "Chemical Markup Language"},
      {"png", "PNG pictures"},
      {"pdf", "PDF documents"},
  };
  return table;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

/// The text after the last "." of a mask or name that no "/" follows.
std::string_view ExtensionAfterDot(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  if (name.find('/', dot) != std::string_view::npos) return {};
  return name.substr(dot + 1);
}

std::string GeneratedDescription(std::string_view extension) {
  return UpStr(extension.substr(0, kLongestExtension)) + std::string(kUnknownTypeSuffix);
}

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

std::string FirstMask(const ui::FileDialogFilter& filter) {
  return std::string(TrimView(std::string_view(filter.Masks).substr(0, filter.Masks.find(';'))));
}

std::string NameWithoutFolder(std::string_view typed) {
  const std::size_t slash = typed.rfind('/');
  return std::string(slash == std::string_view::npos ? typed : typed.substr(slash + 1));
}

}  // namespace

int TFileFilterList::Add(std::string_view description, std::string_view mask) {
  const int index = Count() + 1;
  std::string text(description);
  if (text.empty()) {
    const std::string extension(ExtensionAfterDot(mask).substr(0, kLongestExtension));
    const std::optional<std::string> registered = GetFileTypeDescription(extension);
    text = registered ? *registered + " (*." + extension + ")" : GeneratedDescription(extension);
  } else if (text.find('(') == std::string::npos) {
    text += " (" + std::string(mask) + ")";
  }
  const std::size_t size = text.size() + 1 + mask.size() + 1;
  if (used_ + size > kCapacity) return index;
  used_ += size;
  entries_.push_back({std::move(text), std::string(mask)});
  return index;
}

bool TFileFilterList::Mentions(std::string_view extension) const {
  const std::string wanted = UpStr(extension);
  for (const ui::FileDialogFilter& entry : entries_) {
    if (UpStr(entry.Description).find(wanted) != std::string::npos) return true;
    if (UpStr(entry.Masks).find(wanted) != std::string::npos) return true;
  }
  return false;
}

std::string FileTypeKey(std::string_view name) {
  std::string_view key = name;
  if (const std::size_t dot = key.find('.'); dot != std::string_view::npos) key = key.substr(dot + 1);
  if (const std::size_t dot = key.find('.'); dot != std::string_view::npos) key = key.substr(0, dot);
  return LowerAscii(key);
}

void RegisterFileTypeDescription(std::string_view name, std::string_view description) {
  DescriptionTable()[FileTypeKey(name)] = std::string(description);
}

std::optional<std::string> GetFileTypeDescription(std::string_view name) {
  const auto& table = DescriptionTable();
  const auto found = table.find(FileTypeKey(name));
  if (found == table.end()) return std::nullopt;
  return found->second;
}

std::string ProposedExtension(const std::filesystem::path& name) {
  const std::string extension = name.filename().extension().string();
  return extension.empty() || extension == "." ? std::string(".*") : extension;
}

void PrepareFileDialogFilter(const std::filesystem::path& proposed, TFileFilterList& filters, int& filterIndex) {
  const std::string extension = ProposedExtension(proposed);
  if (!filters.Empty() && filters.Mentions(extension)) return;
  const bool wasEmpty = filters.Empty();
  if (extension != ".*") {
    const std::string bare = extension.substr(1);
    const std::optional<std::string> registered = GetFileTypeDescription(bare);
    filterIndex = filters.Add(registered ? *registered : GeneratedDescription(bare), "*" + extension);
  }
  if (wasEmpty) filters.Add(kAllFilesDescription, kAllFilesMask);
}

std::filesystem::path CompleteSavedName(const std::filesystem::path& name, const TFileFilterList& filters,
                                        int filterIndex, std::string_view defaultExtension) {
  if (name.filename().has_extension() || name.filename().empty()) return name;
  std::filesystem::path completed = name;
  if (!defaultExtension.empty()) {
    completed += "." + std::string(defaultExtension);
    return completed;
  }
  if (filterIndex <= 0 || filterIndex > filters.Count()) return name;
  const std::string mask = FirstMask(filters.Entries()[static_cast<std::size_t>(filterIndex - 1)]);
  const std::size_t dot = mask.find('.');
  if (dot == std::string::npos || HasWildcard(std::string_view(mask).substr(dot))) return name;
  completed += mask.substr(dot);
  return completed;
}

std::optional<std::string> AdjustTypedExtension(std::string_view typed, const TFileFilterList& filters, int filterIndex,
                                                bool onTypeChange, const std::filesystem::path& currentFolder) {
  if (typed.empty() || typed.back() == '/' || filterIndex <= 0 || filterIndex > filters.Count()) return std::nullopt;
  const std::string lastPart = NameWithoutFolder(typed);
  const std::size_t dot = lastPart.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot > 0;
  if (hasExtension && dot + 1 == lastPart.size()) return std::nullopt;
  if (!onTypeChange && hasExtension) return std::nullopt;
  if (hasExtension && HasWildcard(std::string_view(lastPart).substr(dot))) return std::nullopt;
  const std::string mask = FirstMask(filters.Entries()[static_cast<std::size_t>(filterIndex - 1)]);
  const std::size_t maskDot = mask.rfind('.');
  if (maskDot == std::string::npos || HasWildcard(std::string_view(mask).substr(maskDot))) return std::nullopt;
  std::error_code error;
  const std::filesystem::path typedPath = PathFromUtf8(typed);
  if (std::filesystem::is_directory(currentFolder / typedPath, error)) return std::nullopt;
  if (hasExtension) {
    bool known = false;
    for (const ui::FileDialogFilter& entry : filters.Entries()) {
      if (entry.Masks.find("*.*") == std::string::npos && MaskListMatches(lastPart, entry.Masks)) known = true;
    }
    if (!known) return std::nullopt;
  }
  const std::string_view stem = hasExtension ? typed.substr(0, typed.size() - (lastPart.size() - dot)) : typed;
  return std::string(stem) + mask.substr(maskDot);
}

}  // namespace ventrolo
