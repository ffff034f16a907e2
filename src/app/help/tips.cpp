#include "app/help/tips.h"

#include <memory>
#include <system_error>

#include "base/profile.h"
#include "base/strings.h"
#include "owl/dialog_items.h"
#include "owl/owl_application.h"
#include "owl/owl_messages.h"
#include "platform/ui/message.h"
#include "system/resources.h"
#include "system/safe_file.h"

namespace ventrolo {
namespace {

constexpr std::string_view kTipsResource = "TIPS";
constexpr std::string_view kNextTipSuffix = "_Next";
constexpr std::string_view kNoTips = "There are no tips.";

}  // namespace

std::vector<std::string> ParseTips(std::string_view text) {
  std::vector<std::string> tips;
  std::string tip;
  const auto finish = [&] {
    if (!tip.empty()) tips.push_back(std::move(tip));
    tip.clear();
  };
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line = TrimStr(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) {
      finish();
    } else if (line.front() != '#') {
      tip += (tip.empty() ? "" : " ") + line;
    }
  }
  finish();
  return tips;
}

std::vector<std::string> LoadTips(const std::filesystem::path& file) {
  try {
    if (!file.empty()) {
      if (const auto text = sys::ReadWholeFile(file)) {
        if (std::vector<std::string> tips = ParseTips(*text); !tips.empty()) return tips;
      }
    }
  } catch (const std::system_error&) {
  }
  const auto shipped = sys::FindResource(sys::kResourceData, kTipsResource);
  return shipped ? ParseTips(*shipped) : std::vector<std::string>{};
}

TTipsDialog::TTipsDialog(Control* owner, std::vector<std::string> tips, std::size_t first, bool showAtStartup)
    : TBaseDialog(owner, TResId(kTipsTemplate)),
      tips_(std::move(tips)),
      current_(tips_.empty() ? 0 : first % tips_.size()),
      showAtStartup_(showAtStartup) {
  ChildHandlers().Set(kTipsNext, [this](std::uint16_t) { OnNext(); });
}

void TTipsDialog::SetupWindow() {
  TBaseDialog::SetupWindow();
  CheckDlgItem(this, kTipsShowAtStartup, showAtStartup_);
  if (tips_.size() < 2) {
    if (const ui::WindowHandle next = GetDlgItemHandle(this, kTipsNext)) ui::EnableWindow(next, false);
  }
  ShowCurrent();
}

bool TTipsDialog::CanClose() {
  if (!TBaseDialog::CanClose()) return false;
  showAtStartup_ = IsDlgItemChecked(this, kTipsShowAtStartup);
  return true;
}

void TTipsDialog::ShowCurrent() {
  if (const ui::WindowHandle text = GetDlgItemHandle(this, kTipsText))
    ui::SetText(text, tips_.empty() ? std::string(kNoTips) : tips_[current_]);
}

void TTipsDialog::OnNext() {
  if (tips_.empty()) return;
  current_ = (current_ + 1) % tips_.size();
  ShowCurrent();
}

void ShowTipsFile(Control* owner, const std::filesystem::path& file, std::string_view key) {
  const std::string nextKey = std::string(key) + std::string(kNextTipSuffix);
  const std::int32_t first = ReadProfileInt(kTipsSection, nextKey, 0);
  auto* dialog = new TTipsDialog(owner, LoadTips(file), first < 0 ? 0 : static_cast<std::size_t>(first),
                                 ReadIniBool(kTipsSection, key, false));
  const std::unique_ptr<TTipsDialog> owned(dialog);
  ExecDialog(dialog, false);
  WriteIniBool(kTipsSection, key, dialog->ShowAtStartup());
  WriteProfileIntText(kTipsSection, nextKey, static_cast<std::int32_t>(dialog->NextTip()));
}

bool ReadIniBool(std::string_view section, std::string_view key, bool defaultValue) {
  return ReadProfileInt(section, key, defaultValue ? 1 : 0) == 1;
}

void WriteIniBool(std::string_view section, std::string_view key, bool value) {
  WriteProfileStr(section, key, value ? "1" : "0");
}

}  // namespace ventrolo
