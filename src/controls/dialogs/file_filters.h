// The file-type list of the open and save dialogs, the table of file-type descriptions that names the
// types, and the rules that keep a file name in step with the chosen type.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/file_dialog.h"

namespace ventrolo {

/// The filters of one dialog, counted from 1. The list keeps the limit of the stored form: all entries,
/// each with its two terminators, and one closing byte fit into 4096 bytes.
class TFileFilterList {
 public:
  static constexpr std::size_t kCapacity = 4096;

  /// Appends an entry and answers its index, also when the list is full and the entry is not kept. An empty
  /// description is made from the mask's extension; a description without "(" gets " (mask)".
  int Add(std::string_view description, std::string_view mask);
  bool Empty() const { return entries_.empty(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  const std::vector<ui::FileDialogFilter>& Entries() const { return entries_; }
  /// Whether the extension occurs anywhere in the list's text, descriptions included; case is ignored.
  bool Mentions(std::string_view extension) const;

 private:
  std::size_t used_ = 1;
  std::vector<ui::FileDialogFilter> entries_;
};

/// "vt2" for report.VT2, .vt2 or Vt2; "*" stays "*".
std::string FileTypeKey(std::string_view name);
void RegisterFileTypeDescription(std::string_view name, std::string_view description);
std::optional<std::string> GetFileTypeDescription(std::string_view name);

/// The extension of a name with its dot (".mol"), ".*" when it has none.
std::string ProposedExtension(const std::filesystem::path& name);

/// Makes sure the dialog can show the proposed file: adds an entry for its type when the list does not
/// mention it (and starts the dialog there), and the entry for all files to a list that was empty.
void PrepareFileDialogFilter(const std::filesystem::path& proposed, TFileFilterList& filters, int& filterIndex);

/// The name a save dialog returns: a name without extension gets the default extension, or without one
/// the plain extension of the chosen filter's first mask (*.vt2 gives report.vt2; "*.*" adds nothing).
std::filesystem::path CompleteSavedName(const std::filesystem::path& name, const TFileFilterList& filters,
                                        int filterIndex, std::string_view defaultExtension);

/// The typed name with the extension of the chosen type, or nothing when it is to stay. On OK
/// (`onTypeChange` false) only a name without extension is changed; a folder name never is.
std::optional<std::string> AdjustTypedExtension(std::string_view typed, const TFileFilterList& filters, int filterIndex,
                                                bool onTypeChange, const std::filesystem::path& currentFolder);

}  // namespace ventrolo
