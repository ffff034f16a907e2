// The look editor, which the style command opens when the program was started with "/EDITSTYLE": each of
// the look's gradient elements with its one or two parts (direction, kind and two colours), each of its
// colour keys, the choice between the gradient look and the desktop's colours, style files to load and
// save, and the three built-in looks. Apply shows the edited look at once, OK keeps it and Cancel goes back
// to the look the dialog found.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "controls/forms/dialog_form.h"
#include "screen/look/concrete_styler.h"

namespace ventrolo {

class TQORPanel;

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

class TStyleEditDlg : public TQORDialog {
 public:
  explicit TStyleEditDlg(ui::WindowHandle parent = {});
  ~TStyleEditDlg() override;
  static const ui::MessageClass& StaticClass();
  const ui::MessageClass& Class() const override { return StaticClass(); }

  static bool Execute(ui::WindowHandle parent);

  void TransferData(bool toControls) override;
  void Cancel() override;

  TStyleEditState& State() { return *state_; }
  TStyleDlgHelper& StyleState() { return *helper_; }
  void Apply();

 private:
  class TFields;
  void ShowAll();
  void Enable();
  TQORButton* AddButton(std::string_view caption, int top);

  std::unique_ptr<TStyleDlgHelper> helper_;
  std::unique_ptr<TStyleEditState> state_;
  TQORPanel* host_ = nullptr;
  std::unique_ptr<TFields> fields_;
  TQORButton* apply_ = nullptr;
  std::vector<TQORButton*> gradientButtons_;
};

}  // namespace ventrolo
