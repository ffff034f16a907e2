// The choice of the program's look: the plain look in the desktop's colours, the gradient looks that the
// installation lists in "qorstyles.ini", and the look in use when it is none of those. Preview shows a look
// at once, OK keeps it, Cancel goes back to the look the dialog found.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/program_dialog.h"
#include "screen/look/concrete_styler.h"
#include "screen/look/style_params.h"

class QListWidget;

namespace ventrolo {

class TQORMenuItem;

/// The command of the look dialog in the programs menu.
inline constexpr std::uint16_t kStyleDialogCommand = 3499;
inline constexpr std::string_view kPlainLookName = "Desktop colours";
inline constexpr std::string_view kLookInUseName = "Look in use";

/// The looks offered, in list order; entry 0 is the plain look, which has no gradient set.
class TStyleConfigurator {
 public:
  /// `current`: the gradient look in use, or null when the plain look is. `list`: the installation's list.
  explicit TStyleConfigurator(const TOffice2007StyleParams* current,
                              const std::filesystem::path& list = StyleListFile());

  int Count() const { return static_cast<int>(names_.size()); }
  const std::string& Name(int index) const { return names_.at(static_cast<std::size_t>(index)); }
  /// The set stored under the name; null for none. Entries of one name share the set stored last.
  const TOffice2007StyleParams* Style(std::string_view name) const;
  static bool IsPlainEntry(int index) { return index == 0; }
  void AddStyle(std::string name, std::optional<TOffice2007StyleParams> style);
  bool FindStyle(const TOffice2007StyleParams& style) const;

 private:
  void AddListedLooks(const std::filesystem::path& list);

  std::vector<std::string> names_;
  std::map<std::string, TOffice2007StyleParams, std::less<>> styles_;
};

class TSetupStyleDlg : public ui::ProgramDialog {
 public:
  explicit TSetupStyleDlg(QWidget* parent = nullptr, const std::filesystem::path& list = StyleListFile());

  /// Runs the dialog over the parent; true when it closed with OK.
  static bool Execute(QWidget* parent);

  /// A look must be chosen.
  bool Validate() override;
  /// Keeps the chosen look and closes with OK.
  void accept() override;
  /// Whatever a preview showed, the look the dialog found comes back.
  void reject() override;

  QListWidget* Themes() const { return themes_; }
  TStyleConfigurator& Configurator() { return *configurator_; }
  TStyleDlgHelper& StyleState() { return *styleState_; }
  /// Takes the selected look into the edited state and shows it in every window.
  void Preview();

 private:
  void FillList();
  /// The list entry that shows the edited look: the last that matches it, else the last entry.
  int MatchingEntry();
  void TakeSelection();

  std::unique_ptr<TStyleDlgHelper> styleState_;
  std::unique_ptr<TStyleConfigurator> configurator_;
  QListWidget* themes_ = nullptr;
};

/// The look dialog over the application's main form.
void RunStyleDialog();
/// Appends the look dialog's entry to the menu, after a separator when the menu holds entries already.
void AddStyleMenuItem(TQORMenuItem* menu);

}  // namespace ventrolo
