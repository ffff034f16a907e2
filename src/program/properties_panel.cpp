#include "program/properties_panel.h"

#include "chem/elements/element_table.h"
#include "chem/elements/isotope_table.h"
#include "document/pages/picture.h"
#include "document/styles/font_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/styles/style_defaults.h"
#include "editor/graphic/draw_defaults.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/molecule/graph_obj_selector.h"
#include "editor/molecule/mol_handler.h"
#include "editor/molecule/selection_styles.h"
#include "editor/molecule/structure_edits.h"
#include "editor_window/base_edit_handler.h"
#include "editor_window/edit_table.h"
#include "editor_window/edit_wnd.h"
#include "program/document_window.h"

namespace ventrolo {

TPropertiesPanelWindow::TPropertiesPanelWindow(TDocumentWindow& owner)
    : TWindow(&owner, "Properties"), owner_(owner), placement_(LoadPanelPlacement()) {
  SetStyle(ui::WindowFrame(ui::FrameKind::Child,
                           {ui::FrameOption::Visible, ui::FrameOption::ClipSiblings, ui::FrameOption::ClipChildren}));
}

TPropertiesPanelWindow::~TPropertiesPanelWindow() = default;

void TPropertiesPanelWindow::SetupWindow() {
  TWindow::SetupWindow();
  panel_ = std::make_unique<TPropertyPanel>(HandleIfAllocated(), *this);
  panel_->SetFoldedSections(placement_.folded);
  if (placement_.shown && placement_.floating) ShowFloating(true);
  Refresh();
}

int TPropertiesPanelWindow::DockedWidth() const {
  if (!placement_.shown || placement_.floating || !panel_) return 0;
  return std::max(placement_.width, panel_->View().PreferredWidth());
}

void TPropertiesPanelWindow::SetShown(bool shown) {
  placement_.shown = shown;
  if (panel_ && placement_.floating) ShowFloating(shown);
  SavePlacement();
  owner_.RelayoutBars();
  if (shown) Refresh();
}

void TPropertiesPanelWindow::SetFloating(bool floating) {
  if (floating && placement_.floatRect.Width() <= 0 && HandleAllocated()) {
    // The first time it floats, the panel stays where it lay beside the page.
    const ui::WindowHandle host = HandleIfAllocated();
    const TRect client = ui::ClientRect(host);
    const TPoint origin = ui::ClientToScreen(host, {0, 0});
    placement_.floatRect = {origin.X, origin.Y, origin.X + client.Width(), origin.Y + client.Height()};
  }
  placement_.floating = floating;
  if (panel_) ShowFloating(floating && placement_.shown);
  SavePlacement();
  owner_.RelayoutBars();
}

void TPropertiesPanelWindow::ShowFloating(bool shown) {
  ui::PropertyPanelView& view = panel_->View();
  view.SetFloating(shown, placement_.floatRect);
  if (floating_ != nullptr || view.FloatingWindow() == nullptr) return;
  // The caption's close button asks the document window, which hides the panel and keeps that.
  floating_ = new TFloatingPanel(*view.FloatingWindow(), *view.Fields(), {.closable = true, .hideButton = true});
  // The caption replaces the desktop's frame, which takes the window down: it is shown again with it.
  view.SetFloating(shown, placement_.floatRect);
  floating_->LoadState(kPanelSettingsKey);
  floating_->FitToControls();
}

void TPropertiesPanelWindow::SavePlacement() {
  if (panel_) {
    placement_.folded = panel_->FoldedSections();
    if (panel_->View().Floating()) placement_.floatRect = panel_->View().FloatingRect();
  }
  SavePanelPlacement(placement_);
  if (floating_ != nullptr) floating_->SaveState(kPanelSettingsKey);
}

void TPropertiesPanelWindow::Refresh() {
  if (panel_ && placement_.shown) panel_->Refresh();
}

bool TPropertiesPanelWindow::SelectionEmpty() const { return owner_.CurrentHandler().IsSelectionEmpty(); }

TSelectionStyle TPropertiesPanelWindow::CurrentStyle() {
  if (SelectionEmpty()) return DefaultStyle();
  if (&owner_.CurrentHandler() == &owner_.Graphics()) return owner_.Graphics().SelectionStyle();
  TPicture* page = owner_.Editor().Handler()->Page();
  if (page == nullptr) return {};
  const TGraphObjSelector* selector = owner_.Structures().Selector();
  static const std::vector<TGraphObject*> kNone;
  return GatherSelectionStyle(*page, selector ? selector->Items() : kNone);
}

TSelectionStyle TPropertiesPanelWindow::DefaultStyle() const {
  TSelectionStyle style;
  const TDrawDefaults& defaults = owner_.Graphics().Defaults();
  if (defaults.pen) {
    style.Pen = defaults.pen->Info;
    style.Parts |= kPartPen;
  }
  if (defaults.brush) {
    style.Brush = defaults.brush->Info;
    style.Parts |= kPartBrush;
  }
  if (defaults.font) {
    style.Font = defaults.font->Info();
    style.Parts |= kPartFont;
  }
  return style;
}

void TPropertiesPanelWindow::ApplyToDefaults(const TSelectionStyle& change) {
  TDrawDefaults& defaults = owner_.Graphics().Defaults();
  if (change.Has(kPartPen) && defaults.pen) ApplyPenInfo(defaults.pen->Info, change.Pen);
  if (change.Has(kPartBrush) && defaults.brush) ApplyBrushInfo(defaults.brush->Info, change.Brush);
  if (change.Has(kPartFont) && defaults.font) {
    TGrFontInfo font = defaults.font->Info();
    ApplyFontInfo(font, change.Font);
    defaults.font->SetInfo(font);
  }
  defaults.Save();
}

bool TPropertiesPanelWindow::ApplyStyle(const TSelectionStyle& change) {
  if (SelectionEmpty()) {
    // Nothing is selected: the change is for the objects drawn next, not for the document.
    ApplyToDefaults(change);
    return true;
  }
  bool changed = false;
  if (&owner_.CurrentHandler() == &owner_.Graphics()) {
    owner_.Graphics().ApplySelectionStyle(change);
    changed = true;
  } else {
    changed = owner_.Structures().ApplyStyle(change);
  }
  owner_.UpdateStatus();
  owner_.UpdateCommandStates();
  return changed;
}

std::int32_t TPropertiesPanelWindow::PageResolution() const {
  const TPicture* page = owner_.Editor().Handler()->Page();
  return page != nullptr ? page->Resolution() : kPageResolution;
}

void TPropertiesPanelWindow::ForwardKey(const ui::TKeyEvent& key) {
  TEditTable* surface = owner_.Editor().Surface();
  if (surface != nullptr && surface->HandleAllocated()) ui::DeliverEvent(surface->HandleIfAllocated(), key);
}

std::vector<int> TPropertiesPanelWindow::ListedValences(std::string_view symbol) const {
  std::vector<int> valences;
  const TElement* element = FindElement(symbol);
  if (element == nullptr) return valences;
  for (const std::string_view word : ValenceWords(element->Valences)) {
    int valence = 0;
    if (ReadValenceWord(word, valence) && valence >= 0 && valence <= 255) valences.push_back(valence);
  }
  return valences;
}

TElementIsotopes TPropertiesPanelWindow::Isotopes(std::string_view symbol) const {
  TElementIsotopes isotopes;
  const TIsotopeElement* element = GetIsotopeTable().FindBySymbol(symbol);
  if (element == nullptr || symbol.empty()) return isotopes;
  const TIsotopeList& list = *element->Isotopes;
  for (std::int32_t i = 0; i < list.Count(); ++i) isotopes.massNumbers.push_back(list.At(i)->MassNumber);
  return isotopes;
}

}  // namespace ventrolo
