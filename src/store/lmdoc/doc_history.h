// The history of a document: the commands applied to it, each with the local time, the user, the program
// and its version (kept as numbers of a name map), and the stamp text with which times are shown. Also
// the "SaveAs" command that the document manager records, and the constant lists of spectrum-type names.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/dates.h"
#include "base/str_id_map.h"
#include "store/lmdoc/macro_command.h"

namespace ventrolo {

struct TDocHistoryItem {
  LocalDateTime Time;
  std::int32_t UserID = -1;
  std::int32_t ProgramID = -1;
  std::int32_t VersionID = -1;
  std::unique_ptr<TMacroCommandInfo> Command;
};

class TDocHistory {
 public:
  /// Longest user name kept.
  static constexpr std::size_t kMaxUserName = 250;

  TDocHistory();
  void SetUser(std::string_view name);
  std::int32_t IdOf(std::string_view text) { return names_.GetID(text); }
  /// Appends a copy of the command (its dependent parameters trimmed); a failure appends nothing.
  void Add(const TMacroCommandInfo& command);
  /// Takes back the newest entry; nothing happens without one.
  void RemoveLast() {
    if (!items_.empty()) items_.pop_back();
  }
  const std::vector<TDocHistoryItem>& Items() const { return items_; }
  std::int32_t UserID() const { return userID_; }
  std::int32_t ProgramID() const { return programID_; }
  std::int32_t VersionID() const { return versionID_; }
  const TStrIDMap& Names() const { return names_; }

 private:
  std::vector<TDocHistoryItem> items_;
  TStrIDMap names_;
  std::int32_t userID_ = -1;
  std::int32_t programID_ = -1;
  std::int32_t versionID_ = -1;
};

/// "< Sun 19/05/2024 >": the weekday and the short date, with the time behind the date when asked.
std::string HistoryStampText(const LocalDateTime& time, bool withTime);
/// The version text of a version number: two decimals and a point in every locale ("3.01").
std::string HistoryVersionText(double version);
/// The "SaveAs" command with its one parameter.
std::unique_ptr<TMacroCommandInfo> MakeSaveAsCommand();

std::span<const std::string_view> SpectrumTypeNames();
std::span<const std::string_view> ChromatogramTypeNames();
std::span<const std::string_view> CurveTypeNames();

}  // namespace ventrolo
