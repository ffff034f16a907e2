#include "owl/message_box.h"

#include <exception>

#include "base/resource_messages.h"

#include "owl/owl_application.h"
#include "owl/window_handles.h"
#include "platform/ui/application.h"
#include "platform/ui/window_ref.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kFailed = -1;

std::vector<std::int32_t> ButtonsOfFlags(std::uint32_t flags) {
  switch (flags & mb::kButtonsMask) {
    case mb::kOk:
      return {mbc::kOk};
    case mb::kOkCancel:
      return {mbc::kOk, mbc::kCancel};
    case mb::kAbortRetryIgnore:
      return {mbc::kAbort, mbc::kRetry, mbc::kIgnore};
    case mb::kYesNoCancel:
      return {mbc::kYes, mbc::kNo, mbc::kCancel};
    case mb::kYesNo:
      return {mbc::kYes, mbc::kNo};
    case mb::kRetryCancel:
      return {mbc::kRetry, mbc::kCancel};
    default:
      return {};
  }
}

std::int32_t KindOfFlags(std::uint32_t flags) {
  switch (flags & mb::kIconMask) {
    case mb::kIconError:
      return mbc::kError;
    case mb::kIconQuestion:
      return mbc::kQuestion;
    case mb::kIconWarning:
      return mbc::kWarning;
    case mb::kIconInformation:
      return mbc::kInformation;
    default:
      return 0;
  }
}

constexpr std::uint32_t kModalityMask = 0x3000;
constexpr std::uint32_t kSystemModal = 0x1000;
constexpr unsigned kDefaultButtonShift = 8;
constexpr std::size_t kLastDefaultChoice = 3;

/// The button codes of the platform's flags, the default one marked, and the look of the box.
std::vector<std::int32_t> CodesOfFlags(std::uint32_t flags) {
  std::vector<std::int32_t> codes = ButtonsOfFlags(flags);
  std::size_t defaultIndex = (flags & mb::kDefaultButtonMask) >> kDefaultButtonShift;
  if (defaultIndex > kLastDefaultChoice) defaultIndex = 0;
  if (defaultIndex < codes.size()) codes[defaultIndex] |= mbc::kFlagDefault;
  if (const std::int32_t kind = KindOfFlags(flags)) codes.push_back(kind);
  return codes;
}

/// The answer of the program's box as the platform's box gives it.
int AnswerAsMessageBox(std::int32_t answer) { return answer >= 0 ? ButtonCodeToID(answer) : answer; }

}  // namespace

TQORMsgBoxParams::TQORMsgBoxParams(QWidget* owner, std::string_view text, std::string_view caption,
                                   std::span<const std::int32_t> codes, std::int32_t helpValue, std::string_view key)
    : owner_(owner),
      text_(text),
      caption_(caption),
      codes_(codes.begin(), codes.end()),
      helpValue_(helpValue),
      key_(key) {}

std::int32_t TQORMsgBoxParams::Run() {
  try {
    QWidget* owner = owner_ ? owner_ : ui::WidgetOfRef(OwnerWindowFunc(WindowRef()));
    ui::Application& platform = ui::Application::Initialize();
    TMessageDialog dialog(owner, text_, caption_, items_, items_.empty() ? nullptr : &index, codes_);
    dialog.ApplyCodes();
    if (icon != ui::StandardIcon::None) dialog.SetIcon(icon);
    if (caption_.empty()) dialog.SetCaption(dialog.DefaultCaption());
    if (helpValue_ != 0) dialog.AddHelpButton(helpValue_);
    dialog.SetKey(key_);
    if (!extraCaption.empty()) dialog.AddExtraButton(extraCaption);
    platform.Handle();
    return dialog.Execute();
  } catch (const std::exception&) {
    return kFailed;
  }
}

std::int32_t ShowMsgBoxEx(QWidget* owner, std::string_view text, std::string_view caption,
                          std::span<const std::int32_t> codes, std::int32_t helpValue, std::string_view key,
                          std::vector<std::string> items, std::int32_t& index, ui::StandardIcon icon) {
  TQORMsgBoxParams params(owner, text, caption, codes, helpValue, key);
  params.SetItems(std::move(items));
  params.index = index;
  params.icon = icon;
  const std::int32_t answer = params.Run();
  index = params.index;
  return answer;
}

std::int32_t ShowMsgBox(QWidget* owner, std::string_view text, std::string_view caption,
                        std::span<const std::int32_t> codes, std::int32_t helpValue, std::string_view key) {
  std::int32_t index = 0;
  return ShowMsgBoxEx(owner, text, caption, codes, helpValue, key, {}, index, ui::StandardIcon::None);
}

std::int32_t MsgBox(QWidget* owner, std::string_view text, std::string_view caption,
                    std::span<const std::int32_t> codes) {
  return ShowMsgBox(owner, text, caption, codes, 0, {});
}

std::int32_t MsgBoxForWindow(const ui::Control* window, std::string_view text, std::string_view caption,
                             std::span<const std::int32_t> codes) {
  return MsgBox(WindowWidgetOf(window), text, caption, codes);
}

std::int32_t MsgBoxKeyed(std::string_view text, std::string_view caption, std::span<const std::int32_t> codes,
                         std::int32_t helpValue, std::string_view key) {
  return ShowMsgBox({}, text, caption, codes, helpValue, key);
}

std::int32_t MsgBoxNoOwner(std::string_view text, std::string_view caption, std::span<const std::int32_t> codes) {
  return ShowMsgBox({}, text, caption, codes, 0, {});
}

int MsgBoxAsMessageBox(QWidget* owner, std::string_view text, std::string_view caption, std::uint32_t flags) {
  std::vector<std::int32_t> codes = CodesOfFlags(flags);
  if ((flags & mb::kTopMost) || (flags & kModalityMask) == kSystemModal) codes.push_back(mbc::kFlagTopMost);
  return AnswerAsMessageBox(MsgBox(owner, text, caption, codes));
}

int MsgBoxKeyedAsMessageBox(std::string_view key, std::string_view text, std::string_view caption,
                            std::uint32_t flags) {
  QWidget* owner = ui::WidgetOfRef(OwnerWindowFunc(WindowRef()));
  return AnswerAsMessageBox(ShowMsgBox(owner, text, caption, CodesOfFlags(flags), 0, key));
}

void InstallMessageBox() {
  CurrentRunId();
  SetMessageBoxFunc([](WindowRef owner, std::string_view text, std::string_view caption, std::uint32_t flags) {
    return MsgBoxAsMessageBox(ui::WidgetOfRef(owner), text, caption, flags);
  });
  SetMainWindowFunc([] {
    TMainWindowInfo info;
    const ui::Form* main = ApplicationMainForm();
    if (!main) return info;
    info.title = main->Text();
    if (OWLApplication() && main->HandleAllocated())
      info.window = ui::RefOfWidget(ui::WindowWidget(main->HandleIfAllocated()));
    return info;
  });
}

}  // namespace ventrolo
