// The dialogs of the calculated properties. TPropsDialog lets the user pick entries of a list of texts
// (list 101 of the caller's template); its command 953 keeps the picked entries, all of them when none is
// picked, and ends the dialog. TSelectPropsDlg chooses which properties are shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calc/props/calc_properties.h"
#include "owl/base_dialogs.h"

namespace ventrolo {

inline constexpr int kPickEntriesCommand = 953;

class TPropsDialog : public TDLLDialog {
 public:
  TPropsDialog(ui::WindowHandle parent, const TResId& templateId, std::vector<std::string>& entries);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  void SetupWindow() override;
  std::size_t TransferData(std::uint16_t direction) override;

 protected:
  /// The list shows the entries anew.
  void RefillList();

  std::vector<std::string>& entries_;
};

class TSelectPropsDlg : public TDLLDialog {
 public:
  TSelectPropsDlg(ui::WindowHandle parent, TCalcProperties& properties);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  void SetupWindow() override;
  /// The list's selection is the shown properties, both ways.
  std::size_t TransferData(std::uint16_t direction) override;

 private:
  void SelectAll(bool shown);

  TCalcProperties& properties_;
};

/// Structure > Properties: the calculated values in a pick list; Paste (953) keeps the picked ones for the
/// caller to place, Choose runs the property choice and lists the values again through relist.
class TStructurePropsDialog : public TPropsDialog {
 public:
  TStructurePropsDialog(ui::WindowHandle parent, std::vector<std::string>& lines,
                        std::function<std::vector<std::string>()> relist);

  static const MessageClass& StaticClass();
  const MessageClass& Class() const override { return StaticClass(); }

  void SetupWindow() override;

 private:
  std::function<std::vector<std::string>()> relist_;
};

}  // namespace ventrolo
