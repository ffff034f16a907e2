// What the document manager's tests share: a filter that answers a fixed code and counts its calls, file
// dialogs that answer what a test set, and a sample store document on the disk.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "../lmdoc/lmdoc_sample.h"
#include "base/prompt.h"
#include "store/docman/doc_manager.h"
#include "store/docman/lmdoc_filter.h"
#include "store/register_store.h"
#include "support/sandbox.h"
#include "system/temp_files.h"

namespace ventrolo::test {

/// Answers its code to every read; records the order in which filters were asked.
class TAnsweringFilter final : public TBaseDocFilter {
 public:
  TAnsweringFilter(std::string_view name, std::uint16_t code, std::vector<std::string>* log,
                   std::uint16_t flags = filter_flag::kOpens | filter_flag::kImports)
      : TBaseDocFilter(flags, kAllDocTypes, name, "*.*"), code_(code), log_(log) {}
  TDocRef ReadFile(const std::filesystem::path&, std::uint16_t& code) override {
    if (log_) log_->push_back(GetName());
    code = code_;
    return code_ == doc_code::kOk ? TManagedDocument::Create() : nullptr;
  }

 private:
  std::uint16_t code_;
  std::vector<std::string>* log_;
};

/// File dialogs that answer the queued choices, and cancel when none is left.
class TScriptedDialogs final : public IDocManagerDialogs {
 public:
  std::optional<TFileChoice> ChooseOpenFiles(WindowRef, std::string_view, const std::vector<TFileTypeEntry>& types,
                                             std::size_t, const std::filesystem::path&, bool) override {
    return Next(types);
  }
  std::optional<TFileChoice> ChooseSaveFile(WindowRef, std::string_view, const std::vector<TFileTypeEntry>& types,
                                            std::size_t, const std::filesystem::path&) override {
    return Next(types);
  }
  bool ChooseConnection(WindowRef, const std::vector<std::string>&, bool, std::size_t&) override { return false; }
  bool EditExeFilters(WindowRef, TDocManager&) override { return false; }

  /// The next dialog answers the file through the entry of that name.
  void Answer(std::string typeName, std::filesystem::path file) { queue_.push_back({std::move(typeName), file}); }

 private:
  std::optional<TFileChoice> Next(const std::vector<TFileTypeEntry>& types) {
    if (queue_.empty()) return std::nullopt;
    auto [name, file] = queue_.front();
    queue_.pop_front();
    for (std::size_t i = 0; i < types.size(); ++i) {
      if (types[i].name == name) return TFileChoice{i, {file}};
    }
    return std::nullopt;
  }
  std::deque<std::pair<std::string, std::filesystem::path>> queue_;
};

/// Writes a sample document with every kind of value, table and molecule.
inline void WriteSampleDocument(const std::filesystem::path& file, int seed) {
  RegisterStore();
  WriteFile(file, SmallLMDocumentBytes(seed));
}

/// The files of the process's private temporary folder, but the folder's own lock file.
inline std::vector<std::filesystem::path> TempFolderEntries() {
  std::vector<std::filesystem::path> entries;
  for (const auto& entry : std::filesystem::directory_iterator(sys::PrivateTempFolder()))
    if (entry.path().filename() != sys::kTempFolderLockName) entries.push_back(entry.path());
  return entries;
}

}  // namespace ventrolo::test
