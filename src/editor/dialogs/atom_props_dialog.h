// The atom dialog: valence, charge or radical, isotope and number text of one drawn atom, each from a list
// or typed. It checks what was typed and keeps the values; the caller applies them as one edit.
#pragma once

#include "editor/molecule/atom_properties.h"
#include "owl/base_dialogs.h"

namespace ventrolo {

class TEdAtom;

class TAtomPropsDialog : public TDLLDialog {
 public:
  TAtomPropsDialog(ui::WindowHandle parent, const TEdAtom& atom);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  void SetupWindow() override;
  std::size_t TransferData(std::uint16_t direction) override;
  /// Refuses, with an error box, a valence, charge or isotope that is none.
  bool CanClose() override;

  const TAtomProperties& Result() const { return result_; }
  bool KeepDisplay() const { return keepDisplay_; }

 private:
  const TEdAtom& atom_;
  bool showKeepDisplay_;
  TAtomProperties result_;
  bool keepDisplay_ = false;
};

}  // namespace ventrolo
