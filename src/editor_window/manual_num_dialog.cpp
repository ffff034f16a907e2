#include "editor_window/manual_num_dialog.h"

#include <algorithm>

#include "owl/help_routing.h"
#include "platform/ui/numbering_dialog.h"
#include "platform/ui/window_modality.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kNumberingHelpContext = 4465;

}  // namespace

bool EditManualNumbering(TManualNumOptions& options) {
  ui::NumberingContent content{.fields = {.prefix = options.Prefix,
                                          .system = static_cast<int>(options.NumberSystem) - 1,
                                          .suffix = options.Suffix,
                                          .start = options.StartNumber},
                               .startMax = kMaxStartNumber,
                               .affixLength = static_cast<int>(kMaxAffixLength),
                               .help = [] { ShowContextHelp(nullptr, kNumberingHelpContext); }};
  for (int number = 1; number <= kNumberSystemCount; ++number) {
    content.systems.emplace_back(NumberSystemName(static_cast<NumberingStyle>(number)));
  }
  TManualNumOptions chosen = options;
  content.accept = [&chosen](const ui::NumberingFields& fields) {
    chosen.StartNumber = std::clamp(fields.start, std::int32_t{0}, kMaxStartNumber);
    chosen.Prefix = fields.prefix.substr(0, kMaxAffixLength);
    chosen.Suffix = fields.suffix.substr(0, kMaxAffixLength);
    if (fields.system >= 0 && fields.system < kNumberSystemCount) {
      chosen.NumberSystem = static_cast<NumberingStyle>(fields.system + 1);
    }
    return true;
  };
  ui::BeforeModalHook();
  if (!ui::RunNumberingDialog({}, content)) return false;
  options = chosen;
  return true;
}

}  // namespace ventrolo
