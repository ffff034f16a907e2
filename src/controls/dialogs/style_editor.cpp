#include "controls/dialogs/style_editor.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/safe_file_stream.h"
#include "controls/dialogs/file_dialogs.h"
#include "controls/forms/form_button.h"
#include "controls/forms/form_panel.h"
#include "controls/panel/colour_palette.h"
#include "owl/window_state.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/property_panel_view.h"
#include "screen/look/style_params.h"

namespace ventrolo {

namespace {

constexpr std::string_view kDialogTitle = "Edit the Look";
constexpr std::string_view kStyleFileMask = "*.bin";

// The layout, in dialog pixels.
constexpr int kDialogWidth = 520;
constexpr int kDialogHeight = 470;
constexpr int kMargin = 12;
constexpr int kButtonWidth = 110;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 6;

constexpr std::uint8_t kSinglePart = 1;
constexpr std::uint8_t kTwoParts = 2;

/// What the elements and colour keys stand for, in the order of their keys; the key follows in brackets, as
/// style files name them.
constexpr std::array<std::string_view, kStyleElementCount> kElementNames = {
    "Toolbar",
    "Toolbar of a popup",
    "Toolbar button",
    "Toolbar button under the pointer",
    "Toolbar button pressed",
    "Toolbar button checked",
    "Menu bar",
    "Popup menu",
    "Open menu bar item",
    "Popup item under the pointer",
    "Workspace",
    "Dialog",
    "Status line",
    "Tab background",
    "Active tab",
    "Inactive tab",
    "Tab under the pointer",
    "Inactive tab of a group",
    "Tab of a group under the pointer",
    "Window frame bar",
    "Frame button",
    "Frame button pressed, square",
    "Frame button under the pointer",
    "Frame button pressed",
    "Frame button checked",
    "Frame button group under the pointer",
    "Frame button group pressed",
    "Second frame bar",
    "Second frame button",
    "Second frame button under the pointer",
    "Second frame button pressed",
    "Second frame button checked",
    "Second frame button group under the pointer",
    "Second frame button group pressed",
    "Hints",
};

constexpr std::array<std::string_view, kStyleColorCount> kColourNames = {
    "Face",
    "Light edge",
    "Shadow",
    "Dark shadow",
    "Text",
    "Menu bar text",
    "Menu bar text under the pointer",
    "Popup text",
    "Highlight frame",
    "Tabs",
    "Active tab background",
    "Inactive tab background",
    "Tab text",
    "Inactive tab text",
    "Highlight background",
    "Inactive highlight background",
    "Highlight text",
    "Frame button frame under the pointer",
    "Frame button twin frame under the pointer",
    "Frame button caption frame",
    "Second frame button frame under the pointer",
    "Second frame button twin frame under the pointer",
    "Second frame button caption frame",
    "Frame button text 1",
    "Frame button text 2",
    "Second frame button text 1",
    "Second frame button text 2",
    "Frame button icon 1",
    "Frame button icon 2",
};

template <std::size_t N>
std::vector<std::string> NamesOf(const std::array<std::string_view, N>& names,
                                 const std::array<std::string_view, N>& keys) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < N; ++i) texts.push_back(std::string(names[i]) + " (" + std::string(keys[i]) + ")");
  return texts;
}

}  // namespace

// ---- Rules -----------------------------------------------------------------------------------------------------

void TStyleEditState::SetUsual(bool usual) {
  helper_.EditedStylerParams().Kind = usual ? TStylerKind::System : TStylerKind::Gradient;
}

void TStyleEditState::SetElement(std::size_t element) { element_ = std::min(element, kStyleElementCount - 1); }
void TStyleEditState::SetColourKey(std::size_t key) { colourKey_ = std::min(key, kStyleColorCount - 1); }

const TGradientRecord& TStyleEditState::Gradient() const { return helper_.EditedParams().Elements[element_]; }
TGradientRecord& TStyleEditState::EditedGradient() { return helper_.EditedParams().Elements[element_]; }

void TStyleEditState::SetDirection(std::uint8_t direction) {
  for (TGradientHalf& half : EditedGradient().Half) half.Direction = direction;
}

void TStyleEditState::SetTwoParts(bool two) { EditedGradient().Parts = two ? kTwoParts : kSinglePart; }

void TStyleEditState::SetPartKind(std::size_t part, std::uint8_t kind) { EditedGradient().Half.at(part).Kind = kind; }

void TStyleEditState::SetPartColour(std::size_t part, bool to, TColor colour) {
  TGradientHalf& half = EditedGradient().Half.at(part);
  (to ? half.To : half.From) = colour;
}

TColor TStyleEditState::KeyColour() const { return helper_.EditedParams().Colors[colourKey_]; }
void TStyleEditState::SetKeyColour(TColor colour) { helper_.EditedParams().Colors[colourKey_] = colour; }

bool TStyleEditState::LoadBuiltIn(std::string_view name, std::string_view resource) {
  return helper_.EditedParams().LoadNamed(name, resource);
}

bool TStyleEditState::LoadFile(const std::filesystem::path& file) { return helper_.EditedParams().LoadFromFile(file); }

bool TStyleEditState::SaveFile(const std::filesystem::path& file) const {
  TSafeFileStream stream(file);
  if (!stream.IsOK()) return false;
  helper_.EditedParams().WriteTo(stream);
  return stream.Close();
}

// ---- The dialog ------------------------------------------------------------------------------------------------

/// The dialog's fields, laid out by the panel view.
class TStyleEditDlg::TFields {
 public:
  TFields(TStyleEditDlg& dialog, ui::WindowHandle host) : dialog_(dialog) {
    ui::PanelViewEvents events;
    events.chosen = [this](ui::PanelFieldId id, int index) { Chosen(id, index); };
    events.toggled = [this](ui::PanelFieldId id, bool on) { Toggled(id, on); };
    events.colourChosen = [this](ui::PanelFieldId id, TColor colour) { Coloured(id, colour); };
    view = std::make_unique<ui::PropertyPanelView>(host, kDialogTitle, std::move(events));
    const ui::PanelSectionId look = view->AddSection("Look");
    usual = view->AddToggleField(look, "Desktop colours instead of gradients");
    const ui::PanelSectionId gradient = view->AddSection("Gradient");
    element = view->AddChoiceField(gradient, "Element", false);
    direction = view->AddChoiceField(gradient, "Direction", false);
    twoParts = view->AddToggleField(gradient, "Two parts");
    for (std::size_t part = 0; part < 2; ++part) {
      const std::string prefix = part == 0 ? "First" : "Second";
      kind[part] = view->AddChoiceField(gradient, prefix + " kind", false);
      from[part] = view->AddColourField(gradient, prefix + " from", true);
      to[part] = view->AddColourField(gradient, prefix + " to", true);
      view->SetEntries(kind[part], {"Linear", "Exponential"});
    }
    const ui::PanelSectionId colours = view->AddSection("Colour");
    key = view->AddChoiceField(colours, "Key", false);
    colour = view->AddColourField(colours, "Colour", true);
    view->Finish();
    view->SetPalette(SelectorPanelColours());
    view->SetEntries(element, NamesOf(kElementNames, StyleElementKeys()));
    view->SetEntries(direction, {"Horizontal", "Vertical"});
    view->SetEntries(key, NamesOf(kColourNames, StyleColorKeys()));
  }

  void Show(const TStyleEditState& state) {
    const TGradientRecord& gradient = state.Gradient();
    view->SetCheck(usual, state.Usual() ? ui::PanelCheck::On : ui::PanelCheck::Off);
    view->SetCurrent(element, static_cast<int>(state.Element()));
    view->SetCurrent(direction, gradient.Half[0].Direction);
    view->SetCheck(twoParts, gradient.Parts == kTwoParts ? ui::PanelCheck::On : ui::PanelCheck::Off);
    for (std::size_t part = 0; part < 2; ++part) {
      view->SetCurrent(kind[part], gradient.Half[part].Kind);
      view->SetColour(from[part], gradient.Half[part].From);
      view->SetColour(to[part], gradient.Half[part].To);
    }
    view->SetCurrent(key, static_cast<int>(state.ColourKey()));
    view->SetColour(colour, state.KeyColour());
  }

  void Enable(const TStyleEditState& state) {
    const bool gradient = state.GradientEditable();
    for (const ui::PanelFieldId id : {element, direction, twoParts, kind[0], from[0], to[0], key, colour}) {
      view->SetFieldEnabled(id, gradient);
    }
    for (const ui::PanelFieldId id : {kind[1], from[1], to[1]}) view->SetFieldEnabled(id, state.SecondPartEditable());
  }

  std::unique_ptr<ui::PropertyPanelView> view;
  ui::PanelFieldId usual = 0;
  ui::PanelFieldId element = 0;
  ui::PanelFieldId direction = 0;
  ui::PanelFieldId twoParts = 0;
  std::array<ui::PanelFieldId, 2> kind{};
  std::array<ui::PanelFieldId, 2> from{};
  std::array<ui::PanelFieldId, 2> to{};
  ui::PanelFieldId key = 0;
  ui::PanelFieldId colour = 0;

 private:
  void Chosen(ui::PanelFieldId id, int index) {
    TStyleEditState& state = dialog_.State();
    if (index < 0) return;
    const auto code = static_cast<std::uint8_t>(index);
    if (id == element) {
      state.SetElement(static_cast<std::size_t>(index));
    } else if (id == direction) {
      state.SetDirection(code);
    } else if (id == kind[0] || id == kind[1]) {
      state.SetPartKind(id == kind[0] ? 0 : 1, code);
    } else if (id == key) {
      state.SetColourKey(static_cast<std::size_t>(index));
    }
    dialog_.ShowAll();
  }

  void Toggled(ui::PanelFieldId id, bool on) {
    TStyleEditState& state = dialog_.State();
    if (id == usual) state.SetUsual(on);
    if (id == twoParts) state.SetTwoParts(on);
    dialog_.ShowAll();
  }

  void Coloured(ui::PanelFieldId id, TColor chosen) {
    TStyleEditState& state = dialog_.State();
    for (std::size_t part = 0; part < 2; ++part) {
      if (id == from[part]) state.SetPartColour(part, false, chosen);
      if (id == to[part]) state.SetPartColour(part, true, chosen);
    }
    if (id == colour) state.SetKeyColour(chosen);
    dialog_.ShowAll();
  }

  TStyleEditDlg& dialog_;
};

TStyleEditDlg::TStyleEditDlg(ui::WindowHandle parent)
    : TQORDialog(parent), helper_(std::make_unique<TStyleDlgHelper>()) {
  state_ = std::make_unique<TStyleEditState>(*helper_);
  SetText(std::string(kDialogTitle));
  SetBounds(ui::RectOfSize(0, 0, kDialogWidth, kDialogHeight));
  host_ = new TQORPanel(this);
  host_->SetParent(this);
  host_->SetBounds(TRect{kMargin, kMargin, kDialogWidth - 2 * kMargin - kButtonWidth, kDialogHeight - kMargin});
  fields_ = std::make_unique<TFields>(*this, host_->Handle());

  int top = kMargin;
  auto next = [&top] { return std::exchange(top, top + kButtonHeight + kButtonGap); };
  TQORButton* ok = AddButton("OK", next());
  ok->SetModalResult(ui::kModalOk);
  ok->SetKind(TQORButtonKind::bkOK);
  TQORButton* cancel = AddButton("Cancel", next());
  cancel->SetModalResult(ui::kModalCancel);
  cancel->SetKind(TQORButtonKind::bkCancel);
  apply_ = AddButton("&Apply", next());
  apply_->onClick = [this] { Apply(); };
  top += kButtonHeight;
  TQORButton* load = AddButton("&Load...", next());
  load->onClick = [this] {
    std::filesystem::path file(kStyleFileMask);
    if (OpenFileDialogStr(Handle(), file, "Load a Look") && !state_->LoadFile(file)) {
      ui::MessageBeep();
    }
    ShowAll();
  };
  TQORButton* save = AddButton("&Save...", next());
  save->onClick = [this] {
    std::filesystem::path file(kStyleFileMask);
    if (SaveFileDialogStr(Handle(), file, "Save the Look")) state_->SaveFile(file);
  };
  top += kButtonHeight;
  struct TBuiltIn {
    std::string_view caption;
    std::string_view name;
    std::string_view resource;
  };
  for (const TBuiltIn& look :
       {TBuiltIn{"&Default", kDefaultStyleName, kDefaultStyleResource},
        TBuiltIn{"&Grey", kGreyStyleName, kGreyStyleResource}, TBuiltIn{"&Blue", kBlueStyleName, kBlueStyleResource}}) {
    TQORButton* button = AddButton(look.caption, next());
    button->onClick = [this, look] {
      state_->LoadBuiltIn(look.name, look.resource);
      ShowAll();
    };
    gradientButtons_.push_back(button);
  }
  gradientButtons_.push_back(load);
  gradientButtons_.push_back(save);
  ShowAll();
}

TStyleEditDlg::~TStyleEditDlg() = default;

const ui::MessageClass& TStyleEditDlg::StaticClass() {
  static const ui::MessageClass kClass("TStyleEditDlg", &TQORDialog::StaticClass());
  return kClass;
}

TQORButton* TStyleEditDlg::AddButton(std::string_view caption, int top) {
  return AddFormButton(*this, caption,
                       ui::RectOfSize(kDialogWidth - kMargin - kButtonWidth, top, kButtonWidth, kButtonHeight));
}

bool TStyleEditDlg::Execute(ui::WindowHandle parent) {
  auto dialog = std::make_unique<TStyleEditDlg>(parent);
  CenterWindowOnMonitor(dialog->Handle());
  return TQORCustomDialog::ExecuteAndFree(std::move(dialog)) == ui::kModalOk;
}

void TStyleEditDlg::ShowAll() {
  fields_->Show(*state_);
  Enable();
}

void TStyleEditDlg::Enable() {
  fields_->Enable(*state_);
  for (TQORButton* button : gradientButtons_) button->SetEnabled(state_->GradientEditable());
  if (apply_) apply_->SetEnabled(state_->CanApply());
}

void TStyleEditDlg::Apply() {
  helper_->Apply();
  Enable();
}

void TStyleEditDlg::TransferData(bool toControls) {
  if (toControls) {
    ShowAll();
  } else {
    helper_->SaveEditedSet();
  }
}

void TStyleEditDlg::Cancel() {
  TQORDialog::Cancel();
  // Whatever Apply showed, the look the dialog found comes back.
  helper_->SaveRegistrySet();
}

}  // namespace ventrolo
