#include "program/props_dialogs.h"

#include "base/label_markup.h"
#include "owl/help_routing.h"
#include "platform/ui/property_dialogs.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kValuesHelpContext = 3910;
constexpr std::int32_t kChoiceHelpContext = 189;

std::vector<std::string> ShownLines(std::vector<std::string> lines) {
  for (std::string& line : lines) StripMarkupChars(line);
  return lines;
}

}  // namespace

bool PickStructureValues(QWidget* owner, std::vector<std::string>& lines,
                         const std::function<std::vector<std::string>()>& relist) {
  std::vector<std::string> entries = lines;
  const ui::StructureValuesContent content{.lines = ShownLines(entries),
                                           .choose = [&]() -> std::optional<std::vector<std::string>> {
                                             TCalcProperties properties = TCalcProperties::Create();
                                             if (!ChooseShownProperties({}, properties)) return std::nullopt;
                                             properties.Store();
                                             if (relist) entries = relist();
                                             return ShownLines(entries);
                                           },
                                           .help = [] { ShowContextHelp(nullptr, kValuesHelpContext); }};
  const std::optional<ui::StructureValuesAnswer> answer = ui::RunStructureValuesDialog(owner, content);
  if (!answer) return false;
  KeepPickedEntries(entries, answer->picked);
  lines = std::move(entries);
  return true;
}

bool ChooseShownProperties(QWidget* owner, TCalcProperties& properties) {
  std::vector<ui::PropertyShown> shown;
  for (const TCalcProperty& property : properties.Items) shown.push_back({property.Name, property.Selected});
  const std::optional<std::vector<bool>> marks =
      ui::RunChoosePropertiesDialog(owner, shown, [] { ShowContextHelp(nullptr, kChoiceHelpContext); });
  if (!marks) return false;
  for (std::size_t i = 0; i < properties.Items.size() && i < marks->size(); ++i) {
    properties.Items[i].Selected = (*marks)[i];
  }
  return true;
}

}  // namespace ventrolo
