#include "filter_dialogs/filter_dialogs_window.h"

#include "filters/framework/filter_dialogs.h"
#include "owl/help_routing.h"
#include "platform/ui/combo_input_dialog.h"

namespace ventrolo {
namespace {

class TWindowFilterDialogs : public IFilterDialogs {
 public:
  std::optional<std::string> AskListedValue(const TListedValueQuestion& question) override {
    ui::ComboInputRequest request{
        .caption = question.Caption, .label = question.Label, .entries = question.Entries, .text = question.Text};
    if (question.MaxLength > 0) request.maxLength = question.MaxLength;
    if (const std::uint16_t context = question.HelpContext)
      request.help = [context] { ShowContextHelp(nullptr, context); };
    return ui::RunComboInputDialog({}, request);
  }
};

}  // namespace

void RegisterFilterDialogs() {
  static TWindowFilterDialogs dialogs;
  SetFilterDialogs(&dialogs);
}

}  // namespace ventrolo
