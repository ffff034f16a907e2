// Remembered answers of the message box. A question with a key can be answered once with "remember" ticked;
// from then on the stored answer is returned without a box, unless the showing mode or the answer says
// otherwise. The store lives in the settings under "Common Settings\Auto MessageBoxes": "Showing mode",
// "Default Choices" (one value per key: the answer's ID, the date "dd-Mmm-yyyy" and, for an answer that
// holds for one run of the program only, the run's id) and "Default Choices\InListIndex".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ventrolo {

enum class ShowingMode : std::int32_t {
  /// Remembered answers apply.
  ApplyRemembered = 0,
  /// Every box is shown; a remembered answer only preselects its button.
  ShowAlways = 1,
  /// Answers remembered today are not applied; older ones are.
  ShowTodays = 2,
};

/// What ReadDefaultChoice found for a key.
struct TDefaultChoice {
  bool showDialog = true;
  bool found = false;
  std::int32_t rememberedId = -1;
  std::string date;
  std::string runId;
};

inline constexpr std::string_view kAutoMessageBoxesKey = "Common Settings\\Auto MessageBoxes";

/// The id of this run of the program: its start in seconds since 1970 as eight hexadecimal digits.
const std::string& CurrentRunId();
/// Today's date as the store writes it.
std::string ChoiceDateToday();

ShowingMode ReadShowingMode();
/// Modes outside 0..2 change nothing; answers the mode before.
ShowingMode SetShowingMode(std::int32_t mode);

/// True when a well-formed answer is stored; `choice.showDialog` says whether the box must still be shown.
bool ReadDefaultChoice(std::string_view key, TDefaultChoice& choice, bool perRun, bool acceptCancel);
void WriteDefaultChoice(std::string_view key, std::int32_t id, bool perRun);
void DeleteDefaultChoice(std::string_view key);
bool ReadInListIndex(std::string_view key, std::int32_t& index);
/// Indexes of 1 or more are stored; any other deletes the value.
void WriteInListIndex(std::string_view key, std::int32_t index);
std::int32_t CountDefaultChoices();
/// Deletes every answer, or only those stored today; answers how many went.
std::int32_t ClearDefaultChoices(bool todayOnly);

}  // namespace ventrolo
