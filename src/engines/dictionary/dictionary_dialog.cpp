#include "engines/dictionary/dictionary_dialog.h"

#include <algorithm>

#include "base/string_colls.h"
#include "base/strings.h"
#include "owl/dialog_items.h"
#include "owl/list_wrappers.h"
#include "owl/owl_messages.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kDictionaryTemplate = 3008;
constexpr std::int32_t kKeyId = 100;
constexpr std::int32_t kNamesId = 101;
constexpr std::int32_t kNewNameId = 102;
constexpr std::int32_t kAddId = 103;

}  // namespace

TDictionaryDialog::TDictionaryDialog(ui::WindowHandle parent, std::string key, std::vector<std::string> names)
    : TDLLDialog(parent, kDictionaryTemplate), key_(std::move(key)), names_(std::move(names)) {}

const MessageClass& TDictionaryDialog::StaticClass() {
  static const MessageClass kClass("TDictionaryDialog", &TDLLDialog::StaticClass());
  return kClass;
}

void TDictionaryDialog::SetupWindow() {
  TDLLDialog::SetupWindow();
  ChildHandlers().Set(kAddId, [this](std::uint16_t) { AddTypedName(); });
}

std::size_t TDictionaryDialog::TransferData(std::uint16_t direction) {
  if (direction != kTransferSetData) return 0;
  if (auto* key = DialogChildById(this, kKeyId)) key->SetText("Names of the structure with the InChIKey " + key_ + ":");
  FillNames();
  return 0;
}

void TDictionaryDialog::FillNames() {
  auto* list = dynamic_cast<TOWLListBox*>(DialogChildById(this, kNamesId));
  if (!list) return;
  TStrColl strings;
  for (const std::string& name : names_) strings.Add(name);
  TListBoxTransfer transfer{&strings, -1, {}};
  list->Transfer(reinterpret_cast<std::uint8_t*>(&transfer), kTransferSetData);
}

void TDictionaryDialog::AddTypedName() {
  auto* edit = DialogChildById(this, kNewNameId);
  if (!edit) return;
  const std::string name(TrimView(edit->Text()));
  if (name.empty() || std::find(names_.begin(), names_.end(), name) != names_.end()) return;
  names_.push_back(name);
  added_.push_back(name);
  edit->SetText("");
  FillNames();
}

std::vector<std::string> RunDictionaryDialog(std::uintptr_t parent, const std::string& key,
                                             std::vector<std::string> names) {
  TDictionaryDialog dialog(ui::WindowHandle::FromParam(parent), key, std::move(names));
  dialog.Execute();
  return dialog.Added();
}

}  // namespace ventrolo
