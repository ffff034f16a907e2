#include "program/document_context_menu.h"

#include <algorithm>

#include "app/frame/base_main_window.h"
#include "document/pages/picture.h"
#include "editor/core/editor_ids.h"
#include "editor/modes/tool_ids.h"
#include "editor/molecule/mol_handler.h"
#include "editor_window/base_edit_handler.h"
#include "editor_window/edit_wnd.h"
#include "platform/ui/menus.h"
#include "program/document_window.h"
#include "program/program_commands.h"
#include "screen/look/menu_items.h"
#include "screen/look/menu_tree.h"
#include "spectra/oned/graph_spectrum.h"

namespace ventrolo {
namespace {

constexpr std::uint16_t kSeparator = 0;
// The graphic commands of the Object menu that act on the selection.
constexpr std::uint16_t kFlipLeftRight = 787;
constexpr std::uint16_t kFlipTopBottom = 786;
constexpr std::uint16_t kQuarterTurn = 791;

constexpr std::uint16_t Tool(std::int32_t id) { return static_cast<std::uint16_t>(id); }

constexpr std::uint16_t kAtomCommands[] = {Tool(tool::kElementN),   Tool(tool::kElementO),    Tool(tool::kElementS),
                                           Tool(tool::kElementH),   cmd::kChooseElement,      kSeparator,
                                           Tool(tool::kChargePlus), Tool(tool::kChargeMinus), Tool(tool::kRadical),
                                           Tool(tool::kLabel),      Tool(tool::kNumbering),   kSeparator,
                                           Tool(tool::kDelete)};
constexpr std::uint16_t kBondCommands[] = {
    Tool(tool::kSingleBond), Tool(tool::kDoubleBond), Tool(tool::kTripleBond),   Tool(tool::kWedgeBond),
    Tool(tool::kHashBond),   Tool(tool::kWavyBond),   Tool(tool::kAromaticBond), kSeparator,
    Tool(tool::kDelete)};
constexpr std::uint16_t kSelectionCommands[] = {
    cmd::kCut,    cmd::kCopy, cmd::kDelete,          kSeparator, kFlipLeftRight, kFlipTopBottom,
    kQuarterTurn, kSeparator, cmd::kSpectrum2DStyle, kSeparator, cmd::kUndo,     cmd::kRedo};
constexpr std::uint16_t kSpectrumCommands[] = {cmd::kSpectrumIntegrateTool,
                                               cmd::kSpectrumIntegrate,
                                               cmd::kSpectrumLabelPeaks,
                                               cmd::kSpectrumPeakLabel,
                                               cmd::kSpectrumMarkPeak,
                                               cmd::kSpectrumHalfWidth,
                                               cmd::kSpectrumMarkRegion,
                                               cmd::kSpectrumFillRegion,
                                               cmd::kSpectrumMarkDistance,
                                               kSeparator,
                                               cmd::kSpectrumStyle,
                                               kSeparator,
                                               cmd::kUndo,
                                               cmd::kRedo};
constexpr std::uint16_t kPageCommands[] = {cmd::kUndo,           cmd::kRedo,        kSeparator,   cmd::kPaste,
                                           cmd::kSelectAll,      kSeparator,        cmd::kZoomIn, cmd::kZoomOut,
                                           Tool(kCmZoomContent), Tool(kCmZoomPage), kSeparator,   cmd::kGrid};

/// The menu's entries: the document menu's own items, separators where two groups meet.
std::vector<ui::MenuEntry> EntriesOf(TQORMenuItem* menu, const std::vector<std::uint16_t>& commands) {
  std::vector<ui::MenuEntry> entries;
  for (const std::uint16_t command : commands) {
    if (command == kSeparator) {
      if (!entries.empty() && !entries.back().IsSeparator()) entries.push_back({.caption = "-"});
      continue;
    }
    if (TQORMenuItem* item = menu ? MenuFindById(menu, command) : nullptr) entries.push_back(item->ToEntry());
  }
  if (!entries.empty() && entries.back().IsSeparator()) entries.pop_back();
  return entries;
}

}  // namespace

std::vector<std::uint16_t> ContextCommands(TContextTarget target) {
  const auto list = [](const auto& commands) {
    return std::vector<std::uint16_t>(std::begin(commands), std::end(commands));
  };
  switch (target) {
    case TContextTarget::Atom:
      return list(kAtomCommands);
    case TContextTarget::Bond:
      return list(kBondCommands);
    case TContextTarget::Selection:
      return list(kSelectionCommands);
    case TContextTarget::Spectrum:
      return list(kSpectrumCommands);
    case TContextTarget::Page:
      break;
  }
  return list(kPageCommands);
}

bool ActsAtThePoint(std::uint16_t command) {
  const auto in = [command](const auto& commands) {
    return std::find(std::begin(commands), std::end(commands), command) != std::end(commands);
  };
  return command != kSeparator && (in(kAtomCommands) || in(kBondCommands));
}

TContextTarget TDocumentContextMenu::TargetAt(const TPoint& page) const {
  if (&window_.CurrentHandler() == static_cast<TLocalHandler*>(&window_.Structures())) {
    TEdAtom* atom = nullptr;
    TEdBond* bond = nullptr;
    switch (window_.Structures().HitTest(page, atom, bond)) {
      case THitResult::Atom:
        return TContextTarget::Atom;
      case THitResult::Bond:
        return TContextTarget::Bond;
      default:
        break;
    }
  }
  if (SpectrumAt(page)) return TContextTarget::Spectrum;
  return window_.CurrentHandler().IsSelectionEmpty() ? TContextTarget::Page : TContextTarget::Selection;
}

TGraphSpectrum* TDocumentContextMenu::SpectrumAt(const TPoint& page) const {
  const TPicture* picture = window_.Editor().Handler()->Page();
  if (!picture) return nullptr;
  for (int index = picture->ObjectCount() - 1; index >= 0; --index) {
    auto* spectrum = dynamic_cast<TGraphSpectrum*>(picture->Objects().At(index));
    if (spectrum && spectrum->AxisXAt(PointToRPoint(page))) return spectrum;
  }
  return nullptr;
}

void TDocumentContextMenu::ShowContextMenu(const TPoint& page, const TPoint& screen) {
  window_.UpdateCommandStates();
  const TContextTarget target = TargetAt(page);
  // The spectrum commands act on the spectrum the menu opened over, whatever else is selected.
  window_.SetContextSpectrum(target == TContextTarget::Spectrum ? SpectrumAt(page) : nullptr);
  window_.UpdateCommandStates();
  const std::vector<ui::MenuEntry> entries = EntriesOf(window_.Menu(), ContextCommands(target));
  TBaseMainWindow* main = window_.MainWindow();
  const ui::WindowHandle commandWindow = main ? main->HandleIfAllocated() : window_.HandleIfAllocated();
  // The chosen command has run by the time the menu returns, as one from the menu bar does.
  const std::uint16_t command = ui::TrackPopupMenu(entries, screen, commandWindow);
  window_.SetContextSpectrum(nullptr);
  ApplyAt(command, page);
}

void TDocumentContextMenu::ApplyAt(std::uint16_t command, const TPoint& page) {
  if (!ActsAtThePoint(command)) return;
  // Choose Element makes the element tool current, unless the user cancelled the table.
  const std::int32_t expected = command == cmd::kChooseElement ? tool::kElement : command;
  if (window_.Structures().Tool() != expected) return;
  TBaseEditHandler& handler = *window_.Editor().Handler();
  handler.LeftButtonDown(page, {});
  handler.LeftButtonUp(page, {});
}

}  // namespace ventrolo
