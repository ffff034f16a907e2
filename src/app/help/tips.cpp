#include "app/help/tips.h"

#include <system_error>

#include "base/profile.h"
#include "base/strings.h"
#include "owl/window_handles.h"
#include "platform/ui/tips_dialog.h"
#include "platform/ui/window_modality.h"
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

void ShowTipsFile(ui::Control* owner, const std::filesystem::path& file, std::string_view key) {
  const std::string nextKey = std::string(key) + std::string(kNextTipSuffix);
  const std::int32_t first = ReadProfileInt(kTipsSection, nextKey, 0);
  const std::vector<std::string> tips = LoadTips(file);
  ui::BeforeModalHook();
  const ui::TipsState shown =
      ui::RunTipsDialog(WindowWidgetOf(owner), tips.empty() ? std::vector<std::string>{std::string(kNoTips)} : tips,
                        {.current = first < 0 ? 0 : static_cast<std::size_t>(first),
                         .showAtStartup = ReadIniBool(kTipsSection, key, false)});
  WriteIniBool(kTipsSection, key, shown.showAtStartup);
  const std::size_t next = tips.empty() ? 0 : (shown.current + 1) % tips.size();
  WriteProfileIntText(kTipsSection, nextKey, static_cast<std::int32_t>(next));
}

bool ReadIniBool(std::string_view section, std::string_view key, bool defaultValue) {
  return ReadProfileInt(section, key, defaultValue ? 1 : 0) == 1;
}

void WriteIniBool(std::string_view section, std::string_view key, bool value) {
  WriteProfileStr(section, key, value ? "1" : "0");
}

}  // namespace ventrolo
