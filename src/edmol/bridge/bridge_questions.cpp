#include "edmol/bridge/bridge_questions.h"

#include <utility>

#include "base/prompt.h"

namespace ventrolo {

namespace {

void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

RememberedQuestionRoutine& QuestionRoutine() {
  static RememberedQuestionRoutine routine;
  return routine;
}

}  // namespace

RememberedQuestionRoutine SetRememberedQuestionFunc(RememberedQuestionRoutine routine) {
  return std::exchange(QuestionRoutine(), std::move(routine));
}

int AskRemembered(std::string_view key, std::string_view text, const TextOrResId& caption, std::uint32_t flags) {
  if (!QuestionRoutine()) return MessageBoxRes(caption, std::string(text), flags);
  return QuestionRoutine()(key, text, FormatResStr(caption, std::nullopt).value_or(std::string()), flags);
}

std::string FillFormatText(ResId id, std::string_view formatName, std::string_view feature, std::string_view becomes) {
  std::string text = LoadResStr(id);
  ReplaceAll(text, "%s", formatName);
  ReplaceAll(text, "%m", feature);
  ReplaceAll(text, "%n", becomes);
  return text;
}

}  // namespace ventrolo
