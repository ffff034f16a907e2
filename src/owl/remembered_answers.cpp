#include "owl/remembered_answers.h"

#include <vector>

#include "base/dates.h"
#include "base/numbers.h"
#include "base/settings.h"

namespace ventrolo {
namespace {

constexpr std::string_view kShowingModeValue = "Showing mode";
constexpr std::string_view kChoicesKey = "Common Settings\\Auto MessageBoxes\\Default Choices";
constexpr std::string_view kInListIndexKey = "Common Settings\\Auto MessageBoxes\\Default Choices\\InListIndex";
constexpr std::string_view kDatePattern = "dd-Mmm-yyyy";
constexpr std::int32_t kCancelId = 2;

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    const std::size_t start = at;
    while (at < text.size() && text[at] != ' ') ++at;
    if (at > start) words.emplace_back(text.substr(start, at - start));
  }
  return words;
}

ShowingMode ModeOf(std::int32_t value) {
  return value >= 0 && value <= static_cast<std::int32_t>(ShowingMode::ShowTodays) ? static_cast<ShowingMode>(value)
                                                                                   : ShowingMode::ApplyRemembered;
}

}  // namespace

const std::string& CurrentRunId() {
  static const std::string id = DWordToHex(static_cast<std::uint32_t>(UnixTimeNow()));
  return id;
}

std::string ChoiceDateToday() { return TodayText(kDatePattern); }

ShowingMode ReadShowingMode() { return ModeOf(UserRegReadIntDef(kAutoMessageBoxesKey, kShowingModeValue, 0)); }

ShowingMode SetShowingMode(std::int32_t mode) {
  const ShowingMode before = ReadShowingMode();
  if (mode < 0 || mode > static_cast<std::int32_t>(ShowingMode::ShowTodays)) return before;
  UserRegWriteInt(kAutoMessageBoxesKey, kShowingModeValue, mode);
  return before;
}

bool ReadDefaultChoice(std::string_view key, TDefaultChoice& choice, bool perRun, bool acceptCancel) {
  choice = TDefaultChoice();
  std::string stored;
  if (key.empty() || !UserRegReadStr(kChoicesKey, key, stored)) return false;
  const std::vector<std::string> words = Words(stored);
  std::int32_t id = -1;
  if (words.size() < 2 || !TextToInt(words[0], id)) return false;
  choice.rememberedId = id;
  choice.date = words[1];
  choice.runId = words.size() > 2 ? words[2] : std::string();
  choice.found = true;
  const ShowingMode mode = ReadShowingMode();
  choice.showDialog = (!acceptCancel && id == kCancelId) || mode == ShowingMode::ShowAlways ||
                      (mode == ShowingMode::ShowTodays && choice.date == ChoiceDateToday()) ||
                      (perRun && choice.runId != CurrentRunId());
  return true;
}

void WriteDefaultChoice(std::string_view key, std::int32_t id, bool perRun) {
  if (key.empty()) return;
  std::string date = ChoiceDateToday();
  std::string stored;
  if (UserRegReadStr(kChoicesKey, key, stored)) {
    const std::vector<std::string> words = Words(stored);
    std::int32_t storedId = -1;
    if (words.size() >= 2 && TextToInt(words[0], storedId) && storedId == id) {
      if (!perRun) return;
      if (words.size() > 2 && words[2] == CurrentRunId()) return;
      date = words[1];
    }
  }
  std::string value = IntToText(id) + " " + date;
  if (perRun) value += " " + CurrentRunId();
  UserRegWriteStr(kChoicesKey, key, value);
}

void DeleteDefaultChoice(std::string_view key) {
  if (!key.empty()) UserRegDeleteValue(kChoicesKey, key);
}

bool ReadInListIndex(std::string_view key, std::int32_t& index) {
  index = 0;
  std::string stored;
  if (key.empty() || !UserRegReadStr(kInListIndexKey, key, stored)) return false;
  std::int32_t value = 0;
  if (!TextToInt(stored, value)) return false;
  index = value;
  return true;
}

void WriteInListIndex(std::string_view key, std::int32_t index) {
  if (key.empty()) return;
  if (index >= 1) {
    UserRegWriteStr(kInListIndexKey, key, IntToText(index));
  } else {
    UserRegDeleteValue(kInListIndexKey, key);
  }
}

std::int32_t CountDefaultChoices() {
  std::size_t values = 0;
  if (!UserRegOpenKeyRead(kChoicesKey, nullptr, &values)) return 0;
  return static_cast<std::int32_t>(values);
}

std::int32_t ClearDefaultChoices(bool todayOnly) {
  const std::string today = ChoiceDateToday();
  std::int32_t deleted = 0;
  for (const std::string& name : UserRegValueNames(kChoicesKey)) {
    if (todayOnly) {
      std::string stored;
      if (!UserRegReadStr(kChoicesKey, name, stored)) continue;
      const std::vector<std::string> words = Words(stored);
      if (words.size() < 2 || words[1] != today) continue;
    }
    if (UserRegDeleteValue(kChoicesKey, name)) ++deleted;
  }
  return deleted;
}

}  // namespace ventrolo
