#include "owl/resource_boxes.h"

#include "base/prompt.h"
#include "base/strings.h"
#include "owl/owl_application.h"
#include "platform/ui/control_content.h"
#include "platform/ui/window_modality.h"

namespace ventrolo {
namespace {

constexpr std::size_t kLongestShownPath = 80;
constexpr std::size_t kLongestTitle = 255;

ui::WindowHandle MainWindowHandle() {
  const ui::Form* main = ApplicationMainForm();
  return OWLApplication() && main && main->HandleAllocated() ? main->HandleIfAllocated() : ui::WindowHandle();
}

WindowId IdOf(ui::WindowHandle window) { return WindowId{window.Value()}; }

}  // namespace

int ShowResMessage(ui::WindowHandle owner, const TextOrResId& caption, const TextOrResId& text, std::string_view arg,
                   std::uint32_t flags) {
  if (!owner) owner = MainWindowHandle();
  std::string captionText = caption.Resolve().value_or("");
  std::string bodyText = text.Resolve().value_or("");
  ui::BeforeModalHook();
  captionText = ReplaceText(captionText, "%s", arg);
  bodyText = ReplaceText(bodyText, "%s", arg);
  return MessageBoxFunc(IdOf(owner), bodyText, captionText, flags | mb::kTaskModal);
}

int ShowResInfo(ui::WindowHandle owner, const TextOrResId& caption, const TextOrResId& text, std::string_view arg) {
  return ShowResMessage(owner, caption, text, arg, mb::kIconInformation);
}

int ShowResWarning(ui::WindowHandle owner, const TextOrResId& caption, const TextOrResId& text, std::string_view arg) {
  return ShowResMessage(owner, caption, text, arg, mb::kIconWarning);
}

int ShowResError(ui::WindowHandle owner, const TextOrResId& caption, const TextOrResId& text, std::string_view arg) {
  return ShowResMessage(owner, caption, text, arg, mb::kIconError);
}

int ShowFileReadError(std::string_view fileName) {
  return ShowResError({}, res::kFileErrorCaption, res::kFileReadError, fileName);
}
int ShowFileWriteError(std::string_view fileName) {
  return ShowResError({}, res::kFileErrorCaption, res::kFileWriteError, fileName);
}
int ShowFileFormatError(std::string_view fileName) {
  return ShowResError({}, res::kFileErrorCaption, res::kFileFormatError, fileName);
}
int ShowFileVersionError(std::string_view fileName) {
  // The caption of a newer format is the base library's question caption, as the string table gives it.
  return ShowResError({}, ResId{8031}, res::kFileVersionError, fileName);
}

std::string MainWindowCaption() {
  const ui::Form* main = ApplicationMainForm();
  if (!main) return {};
  std::string title = main->Text().substr(0, kLongestTitle);
  const std::size_t hyphen = title.find('-');
  if (hyphen == std::string::npos) return title;
  return hyphen == 0 ? std::string() : title.substr(0, hyphen - 1);
}

bool AppMessageBox(const TextOrResId& text, const std::optional<TextOrResId>& arg, ui::WindowHandle owner,
                   std::uint32_t flags) {
  const std::string body = FormatResStr(text, arg).value_or("");
  return MessageBoxRes(MainWindowCaption(), body, flags, IdOf(owner)) == mb::kIdOk;
}

int AskYesNoCancel(const TextOrResId& text, const std::optional<TextOrResId>& arg, ui::WindowHandle owner) {
  const std::string body = FormatResStr(text, arg).value_or("");
  return MessageBoxRes(MainWindowCaption(), body, mb::kYesNoCancel | mb::kIconQuestion, IdOf(owner));
}

bool AskYesNo(const TextOrResId& text, const std::optional<TextOrResId>& arg, ui::WindowHandle owner) {
  const std::string body = FormatResStr(text, arg).value_or("");
  return MessageBoxRes(MainWindowCaption(), body, mb::kYesNo | mb::kIconQuestion, IdOf(owner)) == mb::kIdYes;
}

void ShowFolderError(std::string path) {
  ShortenPathVar(path, kLongestShownPath);
  AppMessageBox(res::kFolderError, TextOrResId(path), {}, mb::kIconError);
}

void ShowPathError(std::string path) {
  ShortenPathVar(path, kLongestShownPath);
  AppMessageBox(res::kPathError, TextOrResId(path), {}, mb::kIconError);
}

// TRadioGroup

void TRadioGroup::Add(std::int32_t id, std::int32_t position) {
  if (position < 0 || position >= Count()) {
    if (position > Count()) ids_.resize(static_cast<std::size_t>(position), 0);
    ids_.push_back(id);
  } else {
    ids_[static_cast<std::size_t>(position)] = id;
  }
}

ui::WindowHandle TRadioGroup::ButtonAt(std::int32_t index) const {
  if (!parent_ || index < 0 || index >= Count()) return {};
  return ui::DialogItem(parent_->Handle(), ids_[static_cast<std::size_t>(index)]);
}

void TRadioGroup::SetSelected(std::int32_t index) {
  if (index < 0 || index >= Count()) return;
  for (std::int32_t at = 0; at < Count(); ++at) ui::SetCheckState(ButtonAt(at), ui::CheckState::Unchecked);
  ui::SetCheckState(ButtonAt(index), ui::CheckState::Checked);
}

std::int32_t TRadioGroup::GetSelected() const {
  for (std::int32_t at = 0; at < Count(); ++at) {
    if (ui::CheckStateOf(ButtonAt(at)) == ui::CheckState::Checked) return at;
  }
  return -1;
}

bool TRadioGroup::SelectID(std::int32_t id) {
  for (std::int32_t at = 0; at < Count(); ++at) {
    if (ids_[static_cast<std::size_t>(at)] != id) continue;
    SetSelected(at);
    return true;
  }
  return false;
}

void TRadioGroup::EnableItem(std::int32_t index, bool enable) {
  if (const ui::WindowHandle button = ButtonAt(index)) ui::EnableWindow(button, enable);
}

}  // namespace ventrolo
