// The input histories of the form combo boxes: for each history identifier the ten most recent texts that
// the user entered, most recent first, none blank and no two equal ignoring letter case. They live in the
// settings under "Common Settings\UserHistory", one protected value per identifier.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

inline constexpr std::string_view kUserHistoryKey = "Common Settings\\UserHistory";
inline constexpr std::size_t kMaxHistoryEntries = 10;

/// Class operations only; an empty identifier makes each of them do nothing.
class TQORInputHistory {
 public:
  TQORInputHistory() = delete;

  /// Records an entered text at the top; a blank text stores nothing.
  static void Add(std::string_view id, std::string_view text);
  /// The most recent entry, or empty.
  static std::string GetLast(std::string_view id);
  /// Appends each stored entry that target does not hold yet (letter case ignored).
  static void LoadInto(std::string_view id, std::vector<std::string>& target);
  /// Appends the stored entries; a missing or unreadable value leaves the list as it was.
  static void LoadList(std::string_view id, std::vector<std::string>& list);
};

}  // namespace ventrolo
