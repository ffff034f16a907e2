// The look editor, which the style command opens when the program was started with "/EDITSTYLE": each of
// the look's gradient elements with its one or two parts (direction, kind and two colours), each of its
// colour keys, the choice between the gradient look and the desktop's colours, style files to load and
// save, and the three built-in looks. Apply shows the edited look at once, OK keeps it and Cancel goes back
// to the look the dialog found.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/program_dialog.h"
#include "screen/look/concrete_styler.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace ventrolo {

namespace ui {
class ColourButton;
}

/// The editing rules over the look's working state, apart from the dialog.
class TStyleEditState {
 public:
  explicit TStyleEditState(TStyleDlgHelper& helper) : helper_(helper) {}

  /// The desktop's colours in place of the gradients.
  bool Usual() const { return helper_.EditedStylerParams().Kind == TStylerKind::System; }
  void SetUsual(bool usual);

  std::size_t Element() const { return element_; }
  void SetElement(std::size_t element);
  std::size_t ColourKey() const { return colourKey_; }
  void SetColourKey(std::size_t key);

  const TGradientRecord& Gradient() const;
  /// The direction belongs to the whole element: both parts take it.
  void SetDirection(std::uint8_t direction);
  void SetTwoParts(bool two);
  void SetPartKind(std::size_t part, std::uint8_t kind);
  void SetPartColour(std::size_t part, bool to, TColor colour);
  TColor KeyColour() const;
  void SetKeyColour(TColor colour);

  /// What the dialog enables: the gradient fields, the second part's, and Apply.
  bool GradientEditable() const { return !Usual(); }
  bool SecondPartEditable() const { return !Usual() && Gradient().Parts == 2; }
  bool CanApply() const { return helper_.IsModified(); }

  /// One of the built-in looks, by its name in the style list or else its resource; false when neither gave one.
  bool LoadBuiltIn(std::string_view name, std::string_view resource);
  bool LoadFile(const std::filesystem::path& file);
  bool SaveFile(const std::filesystem::path& file) const;

 private:
  TGradientRecord& EditedGradient();

  TStyleDlgHelper& helper_;
  std::size_t element_ = 0;
  std::size_t colourKey_ = 0;
};

class TStyleEditDlg : public ui::ProgramDialog {
 public:
  explicit TStyleEditDlg(QWidget* parent = nullptr);
  ~TStyleEditDlg() override;

  /// Runs the editor over the parent; true when it closed with OK.
  static bool Execute(QWidget* parent);

  /// Keeps the edited look and closes with OK.
  void accept() override;
  /// Whatever Apply showed, the look the dialog found comes back.
  void reject() override;

  TStyleEditState& State() { return *state_; }
  TStyleDlgHelper& StyleState() { return *helper_; }
  void Apply();
  /// Shows the edited look's element and colour key, and enables what may be edited.
  void ShowAll();

 private:
  struct TPart {
    QComboBox* kind = nullptr;
    ui::ColourButton* from = nullptr;
    ui::ColourButton* to = nullptr;
  };
  QWidget* MakeLookBox();
  QWidget* MakeGradientBox();
  QWidget* MakeColourBox();
  QLayout* MakeButtonColumn();
  QPushButton* AddButton(QLayout& column, std::string_view caption);
  ui::ColourButton* MakeColourButton(std::function<void(TColor)> chosen);
  void Enable();
  void LoadFile();
  void SaveFile();

  QWidget* owner_;
  std::unique_ptr<TStyleDlgHelper> helper_;
  std::unique_ptr<TStyleEditState> state_;
  QCheckBox* usual_ = nullptr;
  QComboBox* element_ = nullptr;
  QComboBox* direction_ = nullptr;
  QCheckBox* twoParts_ = nullptr;
  std::array<TPart, 2> parts_{};
  QComboBox* key_ = nullptr;
  ui::ColourButton* colour_ = nullptr;
  QPushButton* apply_ = nullptr;
  /// What only the gradient look edits: the labels and fields of part 1 and the colour keys, the file and
  /// built-in look buttons.
  std::vector<QWidget*> gradientWidgets_;
  /// The second part's labels and fields.
  std::vector<QWidget*> secondPartWidgets_;
  /// While the dialog shows the state, the fields' change signals are not edits.
  bool showing_ = false;
};

}  // namespace ventrolo
