// The dialogs of a structure's calculated properties: the values, of which the user picks those to paste,
// and the choice of which properties are calculated and shown.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace ventrolo::ui {

struct StructureValuesContent {
  /// One line a value, code page 1252, without markup.
  std::vector<std::string> lines;
  /// Choose...: runs the choice of properties; the lines to show after it, nothing when it was cancelled.
  std::function<std::optional<std::vector<std::string>>()> choose;
  std::function<void()> help;
};

struct StructureValuesAnswer {
  /// The lines shown when Paste was pressed, which a choice may have changed.
  std::vector<std::string> lines;
  /// The lines picked, in list order; empty when none was.
  std::vector<int> picked;
};

/// The answer after Paste, nothing after Close or while dialogs are not allowed.
std::optional<StructureValuesAnswer> RunStructureValuesDialog(QWidget* owner, const StructureValuesContent& content);

struct PropertyShown {
  std::string name;
  bool shown = true;
};

/// Which properties are shown, each with a check mark; Show All and Hide All set every mark. The marks
/// after OK, in the order given; nothing after Cancel or while dialogs are not allowed.
std::optional<std::vector<bool>> RunChoosePropertiesDialog(QWidget* owner, const std::vector<PropertyShown>& properties,
                                                           const std::function<void()>& help);

}  // namespace ventrolo::ui
