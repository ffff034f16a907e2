#include "program/props_dialogs.h"

#include "base/label_markup.h"
#include "base/string_colls.h"
#include "owl/dialog_items.h"
#include "owl/list_wrappers.h"
#include "owl/owl_messages.h"

namespace ventrolo {
namespace {

constexpr std::int32_t kListId = 101;
constexpr std::uint16_t kPropsHelpContext = 3910;
constexpr std::uint16_t kSelectPropsTemplate = 3006;
constexpr std::uint16_t kSelectPropsHelpContext = 189;
constexpr std::int32_t kShowAllId = 102;
constexpr std::int32_t kHideAllId = 103;
constexpr std::uint16_t kStructurePropsTemplate = 3007;
constexpr std::int32_t kChooseId = 104;

TOWLListBox* ListOf(TDialog* dialog) { return dynamic_cast<TOWLListBox*>(DialogChildById(dialog, kListId)); }

void FillList(TOWLListBox& list, const std::vector<std::string>& texts, const std::vector<std::int32_t>& selected) {
  TStrColl strings;
  for (const std::string& text : texts) strings.Add(text);
  TListBoxTransfer transfer{&strings, -1, selected};
  list.Transfer(reinterpret_cast<std::uint8_t*>(&transfer), kTransferSetData);
}

std::vector<std::int32_t> SelectedOf(TOWLListBox& list) {
  TListBoxTransfer transfer;
  list.Transfer(reinterpret_cast<std::uint8_t*>(&transfer), kTransferGetData);
  return transfer.selected;
}

}  // namespace

// TPropsDialog

TPropsDialog::TPropsDialog(ui::WindowHandle parent, const TResId& templateId, std::vector<std::string>& entries)
    : TDLLDialog(parent, templateId), entries_(entries) {
  dialogHelpContext = kPropsHelpContext;
}

const MessageClass& TPropsDialog::StaticClass() {
  static const MessageClass kClass("TPropsDialog", &TDLLDialog::StaticClass());
  return kClass;
}

void TPropsDialog::SetupWindow() {
  TDLLDialog::SetupWindow();
  ChildHandlers().Set(kPickEntriesCommand, [this](std::uint16_t) {
    if (!CanClose()) return;
    if (TOWLListBox* list = ListOf(this)) {
      // Every picked entry is kept, however many there are.
      const std::vector<std::int32_t> picked = SelectedOf(*list);
      KeepPickedEntries(entries_, std::vector<int>(picked.begin(), picked.end()));
    }
    EndDlg(kPickEntriesCommand);
  });
}

std::size_t TPropsDialog::TransferData(std::uint16_t direction) {
  if (direction == kTransferSetData) RefillList();
  return 0;
}

void TPropsDialog::RefillList() {
  TOWLListBox* list = ListOf(this);
  if (!list) return;
  std::vector<std::string> shown;
  for (std::string entry : entries_) {
    StripMarkupChars(entry);
    shown.push_back(std::move(entry));
  }
  FillList(*list, shown, {});
}

// TSelectPropsDlg

TSelectPropsDlg::TSelectPropsDlg(ui::WindowHandle parent, TCalcProperties& properties)
    : TDLLDialog(parent, kSelectPropsTemplate), properties_(properties) {
  dialogHelpContext = kSelectPropsHelpContext;
}

const MessageClass& TSelectPropsDlg::StaticClass() {
  static const MessageClass kClass("TSelectPropsDlg", &TDLLDialog::StaticClass());
  return kClass;
}

void TSelectPropsDlg::SetupWindow() {
  TDLLDialog::SetupWindow();
  ChildHandlers().Set(kShowAllId, [this](std::uint16_t) { SelectAll(true); });
  ChildHandlers().Set(kHideAllId, [this](std::uint16_t) { SelectAll(false); });
}

std::size_t TSelectPropsDlg::TransferData(std::uint16_t direction) {
  TOWLListBox* list = ListOf(this);
  if (!list) return 0;
  if (direction == kTransferSetData) {
    std::vector<std::string> names;
    std::vector<std::int32_t> shown;
    for (std::size_t i = 0; i < properties_.Items.size(); ++i) {
      names.push_back(properties_.Items[i].Name);
      if (properties_.Items[i].Selected) shown.push_back(static_cast<std::int32_t>(i));
    }
    FillList(*list, names, shown);
  } else if (direction == kTransferGetData) {
    for (TCalcProperty& property : properties_.Items) property.Selected = false;
    for (const std::int32_t index : SelectedOf(*list)) {
      if (index >= 0 && static_cast<std::size_t>(index) < properties_.Items.size()) {
        properties_.Items[static_cast<std::size_t>(index)].Selected = true;
      }
    }
  }
  return 0;
}

void TSelectPropsDlg::SelectAll(bool shown) {
  for (TCalcProperty& property : properties_.Items) property.Selected = shown;
  TransferData(kTransferSetData);
}

// TStructurePropsDialog

TStructurePropsDialog::TStructurePropsDialog(ui::WindowHandle parent, std::vector<std::string>& lines,
                                             std::function<std::vector<std::string>()> relist)
    : TPropsDialog(parent, kStructurePropsTemplate, lines), relist_(std::move(relist)) {}

const MessageClass& TStructurePropsDialog::StaticClass() {
  static const MessageClass kClass("TStructurePropsDialog", &TPropsDialog::StaticClass());
  return kClass;
}

void TStructurePropsDialog::SetupWindow() {
  TPropsDialog::SetupWindow();
  ChildHandlers().Set(kChooseId, [this](std::uint16_t) {
    TCalcProperties properties = TCalcProperties::Create();
    TSelectPropsDlg choose(ui::WindowHandle{}, properties);
    if (choose.Execute() != ui::kIdOk) return;
    properties.Store();
    if (relist_) entries_ = relist_();
    RefillList();
  });
}

}  // namespace ventrolo
