// The atom dialog as a window: valence, charge or radical and isotope, each chosen from a list or typed,
// the number text, and, when offered, the switch that keeps the display settings. What the texts mean is
// the caller's: it checks them when OK is pressed and may keep the dialog open.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace ventrolo::ui {

struct AtomDialogChoice {
  /// Code page 1252, as every text.
  std::vector<std::string> entries;
  /// The entry shown in the field when the dialog opens.
  int selected = 0;
};

struct AtomDialogAnswer {
  std::string valence;
  std::string charge;
  std::string isotope;
  std::string numberText;
  bool keepDisplay = false;
};

struct AtomDialogContent {
  AtomDialogChoice valence;
  AtomDialogChoice charge;
  AtomDialogChoice isotope;
  std::string numberText;
  /// Without it the three lists are disabled and only the number text is taken.
  bool takesChemistry = true;
  /// Shows the switch that keeps the display settings, unchecked.
  bool offerKeepDisplay = false;
  /// Called by OK with what the fields hold; false keeps the dialog open.
  std::function<bool(const AtomDialogAnswer&)> accept;
  /// F1 shows it; without one F1 does nothing.
  std::function<void()> help;
};

/// Runs the dialog modally over the owner: the fields after an OK that the caller accepted, nothing after
/// Cancel, Escape or closing. While dialogs are not allowed it shows nothing and answers nothing.
std::optional<AtomDialogAnswer> RunAtomDialog(QWidget* owner, const AtomDialogContent& content);

}  // namespace ventrolo::ui
