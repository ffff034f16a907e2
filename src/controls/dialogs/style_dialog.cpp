#include "controls/dialogs/style_dialog.h"

#include <fmt/format.h>

#include "base/command_line.h"
#include "base/exceptions.h"
#include "base/profile.h"
#include "base/strings.h"
#include "controls/dialogs/style_editor.h"
#include "controls/forms/form_check_box.h"
#include "controls/forms/item_list_box.h"
#include "owl/owl_application.h"
#include "owl/window_state.h"
#include "screen/look/menu_items.h"

namespace ventrolo {
namespace {

constexpr std::string_view kDialogTitle = "Look of the Program";
constexpr std::string_view kListCaption = "&Looks:";
constexpr std::string_view kUnnamedLook = "Look of {}";
constexpr std::string_view kMenuCaption = "&Look...";
constexpr std::string_view kSeparatorCaption = "-";

// The layout, in dialog pixels.
constexpr int kDialogWidth = 380;
constexpr int kDialogHeight = 300;
constexpr int kMargin = 12;
constexpr int kCaptionHeight = 18;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 8;

}  // namespace

// ---- The offered looks ---------------------------------------------------------------------------------------

TStyleConfigurator::TStyleConfigurator(const TOffice2007StyleParams* current, const std::filesystem::path& list) {
  names_.emplace_back(kPlainLookName);
  AddListedLooks(list);
  if (current != nullptr && !FindStyle(*current)) AddStyle(std::string(kLookInUseName), *current);
}

void TStyleConfigurator::AddListedLooks(const std::filesystem::path& list) {
  const std::filesystem::path folder = list.parent_path();
  for (const auto& [name, value] : ReadIniSection(list, kStyleListSection)) {
    const std::string file(TrimView(value));
    if (file.empty()) continue;
    // A file named relative to the list's folder, else as it is written; a look that neither reads is left out.
    std::optional<TOffice2007StyleParams> style;
    std::filesystem::path loaded = folder / file;
    try {
      style = TOffice2007StyleParams::CreateNamed(loaded);
    } catch (const EQORException&) {
      try {
        loaded = file;
        style = TOffice2007StyleParams::CreateNamed(loaded);
      } catch (const EQORException&) {
        continue;
      }
    }
    AddStyle(name.empty() ? fmt::format(kUnnamedLook, loaded.string()) : name, std::move(style));
  }
}

const TOffice2007StyleParams* TStyleConfigurator::Style(std::string_view name) const {
  const auto at = styles_.find(name);
  return at == styles_.end() ? nullptr : &at->second;
}

void TStyleConfigurator::AddStyle(std::string name, std::optional<TOffice2007StyleParams> style) {
  if (style) styles_.insert_or_assign(name, std::move(*style));
  names_.push_back(std::move(name));
}

bool TStyleConfigurator::FindStyle(const TOffice2007StyleParams& style) const {
  for (const auto& [name, stored] : styles_) {
    if (stored.SameAs(style)) return true;
  }
  return false;
}

// ---- The dialog ----------------------------------------------------------------------------------------------

TSetupStyleDlg::TSetupStyleDlg(ui::WindowHandle parent, const std::filesystem::path& list)
    : TQORDialog(parent), styleState_(std::make_unique<TStyleDlgHelper>()) {
  const bool gradient = styleState_->EditedStylerParams().Kind != TStylerKind::System;
  configurator_ = std::make_unique<TStyleConfigurator>(gradient ? &styleState_->EditedParams() : nullptr, list);
  SetText(std::string(kDialogTitle));
  SetBounds(ui::RectOfSize(0, 0, kDialogWidth, kDialogHeight));
  const int listRight = kDialogWidth - 2 * kMargin - kButtonWidth;
  auto* caption = new TQORStatic(this);
  caption->SetParent(this);
  caption->SetText(std::string(kListCaption));
  caption->SetBounds(ui::RectOfSize(kMargin, kMargin, listRight - kMargin, kCaptionHeight));
  themes_ = new TQORListBox(this);
  themes_->SetParent(this);
  themes_->SetBounds(TRect{kMargin, kMargin + kCaptionHeight, listRight, kDialogHeight - kMargin});
  themes_->onEditItem = [this](TQORListBox&, int) { CloseWithResult(ui::kModalOk, true); };
  int top = kMargin + kCaptionHeight;
  AddButton("OK", ui::kModalOk, TQORButtonKind::bkOK, top);
  AddButton("Cancel", ui::kModalCancel, TQORButtonKind::bkCancel, top += kButtonHeight + kButtonGap);
  TQORButton* preview = AddButton("&Preview", ui::kModalNone, TQORButtonKind::bkCustom, top += 2 * kButtonHeight);
  preview->onClick = [this] { Preview(); };
  AddButton("&Help", ui::kModalNone, TQORButtonKind::bkHelp, top += kButtonHeight + kButtonGap);
}

const ui::MessageClass& TSetupStyleDlg::StaticClass() {
  static const ui::MessageClass kClass("TSetupStyleDlg", &TQORDialog::StaticClass());
  return kClass;
}

TQORButton* TSetupStyleDlg::AddButton(std::string_view caption, ui::ModalResult result, TQORButtonKind kind, int top) {
  TQORButton* button = AddFormButton(
      *this, caption, ui::RectOfSize(kDialogWidth - kMargin - kButtonWidth, top, kButtonWidth, kButtonHeight));
  button->SetModalResult(result);
  button->SetKind(kind);
  return button;
}

bool TSetupStyleDlg::Execute(ui::WindowHandle parent) {
  auto dialog = std::make_unique<TSetupStyleDlg>(parent);
  // In the middle of the monitor, as the other dialogs stand, not in the screen's corner.
  CenterWindowOnMonitor(dialog->Handle());
  return TQORCustomDialog::ExecuteAndFree(std::move(dialog)) == ui::kModalOk;
}

int TSetupStyleDlg::MatchingEntry() {
  int selected = configurator_->Count() - 1;
  const TStylerKind kind = styleState_->EditedStylerParams().Kind;
  for (int index = 0; index < configurator_->Count(); ++index) {
    const bool plain = TStyleConfigurator::IsPlainEntry(index);
    const TOffice2007StyleParams* style = plain ? nullptr : configurator_->Style(configurator_->Name(index));
    const bool match = kind == TStylerKind::System
                           ? plain
                           : kind == TStylerKind::Gradient && style && style->SameAs(styleState_->EditedParams());
    if (match) selected = index;
  }
  return selected;
}

void TSetupStyleDlg::TakeSelection() {
  const int index = themes_->ItemIndex();
  if (index < 0) return;
  const bool plain = TStyleConfigurator::IsPlainEntry(index);
  styleState_->EditedStylerParams().Kind = plain ? TStylerKind::System : TStylerKind::Gradient;
  if (plain) return;
  if (const TOffice2007StyleParams* style = configurator_->Style(configurator_->Name(index))) {
    styleState_->EditedParams() = *style;
  }
}

void TSetupStyleDlg::TransferData(bool toControls) {
  if (!toControls) {
    TakeSelection();
    styleState_->SaveEditedSet();
    return;
  }
  themes_->ClearItems();
  for (int index = 0; index < configurator_->Count(); ++index) themes_->AddItem(configurator_->Name(index));
  themes_->SetItemIndex(MatchingEntry());
}

bool TSetupStyleDlg::Validate() { return TQORDialog::Validate() && themes_->ItemIndex() >= 0; }

void TSetupStyleDlg::Preview() {
  if (themes_->ItemIndex() < 0) return;
  TakeSelection();
  styleState_->Apply();
}

void TSetupStyleDlg::Cancel() {
  TQORDialog::Cancel();
  // Whatever a preview showed, the look the dialog found comes back.
  styleState_->SaveRegistrySet();
}

// ---- The command ---------------------------------------------------------------------------------------------

void RunStyleDialog() {
  ui::Form* main = ApplicationMainForm();
  const ui::WindowHandle owner =
      main != nullptr && main->HandleAllocated() ? main->HandleIfAllocated() : ui::WindowHandle{};
  // Started with "/EDITSTYLE", the program offers the look editor in place of the choice of looks.
  if (HasSwitch(switches::kEditStyle, ParamStrList())) {
    TStyleEditDlg::Execute(owner);
  } else {
    TSetupStyleDlg::Execute(owner);
  }
}

void AddStyleMenuItem(TQORMenuItem* menu) {
  if (menu == nullptr) return;
  if (menu->Count() > 0) menu->Add(TQORMenuItem::CreateEx(kSeparatorCaption, nullptr, kMfSeparator, 0));
  menu->Add(TQORMenuItem::CreateEx(kMenuCaption, nullptr, kMfOwnerDraw, kStyleDialogCommand));
}

}  // namespace ventrolo
