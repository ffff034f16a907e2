#include "owl/message_dialog.h"

#include <QWidget>
#include <algorithm>

#include "base/resources.h"
#include "owl/help_routing.h"
#include "platform/ui/form.h"
#include "platform/ui/window_modality.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kLongestCountDown = 59 * 60 + 59;

constexpr std::int32_t kIdHelpResult = ui::kMessageHelpId;
constexpr std::int32_t kIdOkResult = 1;
constexpr std::int32_t kIdCancelResult = 2;
constexpr std::int32_t kIdAbortResult = 3;
constexpr std::int32_t kIdRetryResult = 4;
constexpr std::int32_t kIdIgnoreResult = 5;
constexpr std::int32_t kIdYesResult = 6;
constexpr std::int32_t kIdNoResult = 7;
constexpr std::int32_t kIdExtra = 112;

constexpr std::uint16_t kFirstCaptionId = 8300;
constexpr ResId kRememberWithDefault{8320};
constexpr ResId kRememberSoleAnswer{8321};
constexpr ResId kRememberPerRun{8322};

struct ButtonEntry {
  std::int32_t code;
  std::int32_t id;
};
constexpr ButtonEntry kButtons[] = {{mbc::kOk, 1},         {mbc::kYes, 6},       {mbc::kNo, 7},
                                    {mbc::kAbort, 3},      {mbc::kRetry, 4},     {mbc::kIgnore, 5},
                                    {mbc::kYesToAll, 107}, {mbc::kNoToAll, 108}, {mbc::kNinth, 109},
                                    {mbc::kCancel, 2},     {mbc::kHelp, 9},      {mbc::kExtra, kIdExtra}};

std::string OneLine(std::string_view caption) {
  std::string line;
  for (std::size_t at = 0; at < caption.size(); ++at) {
    const char c = caption[at];
    if (c == '\r' || c == '\n') {
      if (at + 1 < caption.size() && (caption[at + 1] == '\r' || caption[at + 1] == '\n') && caption[at + 1] != c) ++at;
      line += ' ';
    } else {
      line += c;
    }
  }
  return line;
}

std::string CrLfLines(std::string_view text) {
  std::string lines;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\r' || c == '\n') {
      if (at + 1 < text.size() && (text[at + 1] == '\r' || text[at + 1] == '\n') && text[at + 1] != c) ++at;
      lines += "\r\n";
    } else {
      lines += c;
    }
  }
  return lines;
}

std::string ButtonCaption(std::int32_t code) {
  std::string caption;
  if (!LoadResStr(ResId{static_cast<std::uint16_t>(kFirstCaptionId + code)}, caption)) caption = "OK";
  return caption;
}

}  // namespace

std::int32_t ButtonCodeToID(std::int32_t code) {
  for (const ButtonEntry& entry : kButtons) {
    if (entry.code == code) return entry.id;
  }
  return 0;
}

std::int32_t IDToButtonCode(std::int32_t id) {
  switch (id) {
    case 1:
      return mbc::kOk;
    case 2:
      return mbc::kCancel;
    case 3:
      return mbc::kAbort;
    case 4:
      return mbc::kRetry;
    case 5:
      return mbc::kIgnore;
    case 6:
      return mbc::kYes;
    case 7:
      return mbc::kNo;
    case 9:
      return mbc::kHelp;
    default:
      return id >= 100 && id <= kIdExtra ? id - 100 : 0;
  }
}

TMessageDialog::TMessageDialog(QWidget* owner, std::string_view text, std::string_view caption,
                               std::vector<std::string> items, std::int32_t* indexRef,
                               std::span<const std::int32_t> codes)
    : owner_(owner), items_(std::move(items)), indexRef_(indexRef), codes_(codes.begin(), codes.end()) {
  content_.caption = OneLine(caption);
  content_.text = CrLfLines(text);
  if (indexRef_ && (*indexRef_ < 0 || *indexRef_ >= static_cast<std::int32_t>(items_.size()))) *indexRef_ = 0;
}

void TMessageDialog::SetCaption(std::string_view caption) { content_.caption = OneLine(caption); }

bool TMessageDialog::HasOption(std::int32_t option) const {
  return std::find(codes_.begin(), codes_.end(), option) != codes_.end();
}

void TMessageDialog::ApplyCodes() {
  for (std::size_t at = 0; at < codes_.size(); ++at) {
    const std::int32_t element = codes_[at];
    const std::int32_t code = element & 0xFF;
    if (element & mbc::kFlagTopMost) content_.topMost = true;
    if (code >= mbc::kOk && code <= mbc::kHelp) {
      AddButton(element);
      continue;
    }
    switch (code) {
      case mbc::kOkCancel:
        AddButton(mbc::kOk | mbc::kFlagDefault);
        AddButton(mbc::kCancel | mbc::kFlagCancel);
        break;
      case mbc::kAbortRetryIgnore:
        AddButton(mbc::kAbort | mbc::kFlagCancel);
        AddButton(mbc::kRetry | mbc::kFlagDefault);
        AddButton(mbc::kIgnore);
        break;
      case mbc::kYesNoCancel:
        AddButton(mbc::kYes | mbc::kFlagDefault);
        AddButton(mbc::kNo);
        AddButton(mbc::kCancel | mbc::kFlagCancel);
        break;
      case mbc::kYesNo:
        AddButton(mbc::kYes | mbc::kFlagDefault);
        AddButton(mbc::kNo | mbc::kFlagCancel);
        break;
      case mbc::kRetryCancel:
        AddButton(mbc::kRetry | mbc::kFlagDefault);
        AddButton(mbc::kCancel | mbc::kFlagCancel);
        break;
      case mbc::kWarning:
        SetIcon(ui::StandardIcon::Warning);
        defaultCaption_ = "Warning";
        break;
      case mbc::kInformation:
        SetIcon(ui::StandardIcon::Information);
        defaultCaption_ = "Information";
        break;
      case mbc::kError:
        SetIcon(ui::StandardIcon::Error);
        defaultCaption_ = "Error";
        break;
      case mbc::kQuestion:
        SetIcon(ui::StandardIcon::Question);
        defaultCaption_ = "Question";
        break;
      case mbc::kCentreText:
        content_.centreText = true;
        break;
      case mbc::kCountDown:
        content_.countDownPausable = (element & mbc::kFlagPersist) == 0;
        if (at + 1 < codes_.size()) content_.countDown = std::clamp(codes_[++at], 0, kLongestCountDown);
        break;
      case mbc::kBeep:
        content_.beep = true;
        content_.beepPersists = (element & mbc::kFlagPersist) != 0;
        break;
      case mbc::kPerRun:
        perRun_ = true;
        break;
      default:
        break;
    }
  }
  if (content_.caption.empty()) content_.caption = defaultCaption_;
}

void TMessageDialog::AddButton(std::int32_t codeWithFlags) {
  const std::int32_t code = codeWithFlags & 0xFF;
  const std::int32_t id = ButtonCodeToID(code);
  if (id == 0) return;
  content_.buttons.push_back({.id = id,
                              .caption = ButtonCaption(code),
                              .isDefault = (codeWithFlags & mbc::kFlagDefault) != 0,
                              .isCancel = (codeWithFlags & mbc::kFlagCancel) != 0,
                              .bold = (codeWithFlags & mbc::kFlagBold) != 0});
}

void TMessageDialog::AddHelpButton(std::int32_t helpContext) {
  helpContext_ = helpContext;
  content_.buttons.push_back({.id = kIdHelpResult, .caption = ButtonCaption(mbc::kHelp)});
}

void TMessageDialog::AddExtraButton(std::string_view caption) {
  content_.buttons.push_back({.id = kIdExtra, .caption = std::string(caption)});
}

ui::MessageBoxButton* TMessageDialog::FindButton(std::int32_t id) {
  for (ui::MessageBoxButton& button : content_.buttons) {
    if (button.id == id) return &button;
  }
  return nullptr;
}

void TMessageDialog::AddSoleAnswerFallback() {
  const bool onlyHelp = content_.buttons.size() == 1 && content_.buttons.front().id == kIdHelpResult;
  if (content_.buttons.empty() || onlyHelp) AddButton(mbc::kCancel | mbc::kFlagDefault | mbc::kFlagCancel);
}

ui::MessageBoxButton* TMessageDialog::SoleAnswer() {
  std::vector<ui::MessageBoxButton>& buttons = content_.buttons;
  const auto isHelp = [](const ui::MessageBoxButton& button) { return button.id == kIdHelpResult; };
  if (buttons.size() == 1) return &buttons.front();
  if (buttons.size() != 2 || isHelp(buttons[0]) == isHelp(buttons[1])) return nullptr;
  return isHelp(buttons[0]) ? &buttons[1] : &buttons[0];
}

void TMessageDialog::FillChoices() {
  content_.choices.clear();
  for (const std::string& item : items_) {
    const bool disabled = !item.empty() && item.front() == '~';
    content_.choices.push_back({disabled ? item.substr(1) : item, !disabled});
  }
  const auto count = static_cast<std::int32_t>(items_.size());
  const std::int32_t preset = indexRef_ ? *indexRef_ : -1;
  content_.chosen = -1;
  if (preset >= 0 && preset < count &&
      (content_.choices[static_cast<std::size_t>(preset)].enabled || HasOption(mbc::kListDisabledPreset))) {
    content_.chosen = preset;
  }
  for (std::int32_t index = 0; content_.chosen < 0 && index < count; ++index) {
    if (content_.choices[static_cast<std::size_t>(index)].enabled) content_.chosen = index;
  }
  content_.oneColumn = HasOption(mbc::kListOneColumn);
  content_.choicesFramed = !HasOption(mbc::kListNoBorder);
  content_.choicesOwnColour = HasOption(mbc::kListOwnColour);
}

void TMessageDialog::ApplyRememberedAnswer() {
  if (key_.empty()) return;
  ReadDefaultChoice(key_, choice_, perRun_, false);
  std::int32_t stored = 0;
  if (!items_.empty() && HasOption(mbc::kListRestoreChoice) && ReadInListIndex(key_, stored) && stored >= 0 &&
      stored < static_cast<std::int32_t>(items_.size()) && content_.choices[static_cast<std::size_t>(stored)].enabled) {
    content_.chosen = stored;
  }
  if (!choice_.found) return;
  if (ui::MessageBoxButton* remembered = FindButton(choice_.rememberedId)) {
    content_.rememberChecked = true;
    for (ui::MessageBoxButton& other : content_.buttons) other.isDefault = false;
    remembered->isDefault = true;
    content_.focusId = remembered->id;
  }
}

void TMessageDialog::ChooseCancelAndDefault() {
  // As every dialog arranges its push buttons: OK or else Yes is the default and Cancel or else No the
  // cancel button, unless a button is flagged; a flagged one wins, the later of two.
  ui::MessageBoxButton* arrangedDefault = nullptr;
  ui::MessageBoxButton* arrangedCancel = nullptr;
  for (ui::MessageBoxButton& button : content_.buttons) {
    if (button.id == kIdOkResult && (!arrangedDefault || !arrangedDefault->isDefault)) arrangedDefault = &button;
    if (button.id == kIdYesResult && !arrangedDefault) arrangedDefault = &button;
    if (button.id == kIdCancelResult && (!arrangedCancel || !arrangedCancel->isCancel)) arrangedCancel = &button;
    if (button.id == kIdNoResult && !arrangedCancel) arrangedCancel = &button;
    if (button.isDefault) arrangedDefault = &button;
    if (button.isCancel) arrangedCancel = &button;
  }
  if (arrangedDefault) arrangedDefault->isDefault = true;
  if (arrangedCancel) arrangedCancel->isCancel = true;

  const auto first = [this](auto&& test) -> ui::MessageBoxButton* {
    for (ui::MessageBoxButton& button : content_.buttons) {
      if (test(button)) return &button;
    }
    return nullptr;
  };
  if (!first([](const ui::MessageBoxButton& b) { return b.isCancel; })) {
    ui::MessageBoxButton* cancel = first([](const ui::MessageBoxButton& b) { return b.id == kIdAbortResult; });
    if (!cancel) cancel = first([](const ui::MessageBoxButton& b) { return b.id == kIdIgnoreResult; });
    if (cancel) cancel->isCancel = true;
  }
  ui::MessageBoxButton* chosen = first([](const ui::MessageBoxButton& b) { return b.isDefault; });
  if (!chosen) chosen = first([](const ui::MessageBoxButton& b) { return b.id == kIdRetryResult; });
  if (!chosen) chosen = first([](const ui::MessageBoxButton& b) { return b.id != kIdHelpResult; });
  // One default button, so that Enter means one answer.
  for (ui::MessageBoxButton& button : content_.buttons) button.isDefault = &button == chosen;
  // One cancel button: the first of those flagged, which Escape presses.
  ui::MessageBoxButton* cancel = first([](const ui::MessageBoxButton& b) { return b.isCancel; });
  for (ui::MessageBoxButton& button : content_.buttons) button.isCancel = &button == cancel;
  defaultId_ = chosen ? chosen->id : 0;
}

void TMessageDialog::Prepare() {
  AddSoleAnswerFallback();
  const ui::MessageBoxButton* sole = SoleAnswer();
  if (ui::MessageBoxButton* only = SoleAnswer()) {
    only->isDefault = true;
    only->isCancel = true;
  }
  if (!items_.empty()) FillChoices();
  if (!key_.empty()) {
    content_.rememberCaption = LoadResStr(sole ? kRememberSoleAnswer : kRememberWithDefault);
    if (perRun_) content_.rememberCaption += LoadResStr(kRememberPerRun);
  }
  ApplyRememberedAnswer();
  content_.closeBox = FindButton(kIdCancelResult) != nullptr;
  ChooseCancelAndDefault();
  content_.beepAtOnce = content_.beep && (key_.empty() || choice_.showDialog);
  if (helpContext_ != 0) {
    const std::int32_t context = helpContext_;
    content_.help = [context] { ShowContextHelp(nullptr, context); };
  }
}

std::int32_t TMessageDialog::Execute() {
  ui::BeforeModalHook();
  SetHelpContext(0);
  Prepare();
  std::int32_t result = 0;
  if (!key_.empty() && choice_.found && !choice_.showDialog) {
    result = choice_.rememberedId;
    if (result != kIdCancelResult && !items_.empty() && indexRef_) *indexRef_ = content_.chosen;
  } else if (!ui::DialogsAllowed()) {
    result = defaultId_;
  } else {
    const ui::MessageBoxAnswer answer = ui::RunMessageBox(owner_, content_);
    EndDlg(answer);
    result = answer.id;
  }
  return result >= 0 ? IDToButtonCode(result) : result;
}

void TMessageDialog::EndDlg(const ui::MessageBoxAnswer& answer) {
  if (answer.id != kIdCancelResult && !items_.empty()) {
    WriteInListIndex(key_, answer.chosen);
    if (indexRef_) *indexRef_ = answer.chosen;
  }
  if (key_.empty()) return;
  if (answer.remember) {
    WriteDefaultChoice(key_, answer.id, perRun_);
  } else {
    DeleteDefaultChoice(key_);
  }
}

}  // namespace ventrolo
