#include <memory>

#include "document/pages/picture.h"
#include "document/styles/atom_style.h"
#include "document/styles/mol_styles.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/molecule/ed_mol.h"

namespace ventrolo {

namespace {

/// The atom style's switches 5 to 11 and the display flags they give a new atom.
enum TAtomStyleSwitch : std::size_t {
  kSwitchShowHydrogens = 4,
  kSwitchShowValence = 5,
  kSwitchShowZeroCharge = 6,
  kSwitchShowMass = 7,
  kSwitchShowNumber = 8,
  kSwitchMarkErrors = 9,
  kSwitchNumberAbove = 10,
};

TAtomDisplay DisplayFromStyle(const TAtomStyle& style) {
  TAtomDisplay display;
  display.ShowHydrogens = style.Switches[kSwitchShowHydrogens];
  display.ShowValence = style.Switches[kSwitchShowValence];
  display.ShowZeroCharge = style.Switches[kSwitchShowZeroCharge];
  display.ShowMass = style.Switches[kSwitchShowMass];
  display.ShowNumber = style.Switches[kSwitchShowNumber];
  display.MarkValenceErrors = style.Switches[kSwitchMarkErrors];
  display.NumberAbove = style.Switches[kSwitchNumberAbove];
  return display;
}

/// The fonts of a style by the bits of a colour mask.
std::array<std::pair<std::uint32_t, TFontStyle*>, 7> MaskedFonts(TAtomStyle& style) {
  return {{{kFontMaskSymbol, style.SymbolFont.get()},
           {kFontMaskHydrogen, style.HydrogenFont.get()},
           {kFontMaskHCount, style.HCountFont.get()},
           {kFontMaskValence, style.ValenceFont.get()},
           {kFontMaskCharge, style.ChargeFont.get()},
           {kFontMaskMass, style.MassFont.get()},
           {kFontMaskNumber, style.NumberFont.get()}}};
}

constexpr std::uint32_t kIgnoredColorMasks = 0x30000000;
constexpr TColor kQueryLabelColour = 0xFF0000;

}  // namespace

const TAtomStyle& TEdAtom::Style() const { return style_ != nullptr ? *style_ : DefaultAtomStyle(); }

void TEdAtom::TakeStyle(const TAtomStyle* style) {
  const TAtomStyle& wanted = style != nullptr ? *style : DefaultAtomStyle();
  TPicture* picture = Picture();
  style_ = picture != nullptr ? picture->AddStyleAs(wanted) : nullptr;
  Display = DisplayFromStyle(wanted);
}

void TEdAtom::ReleaseStyle() {
  if (TPicture* picture = Picture(); picture != nullptr && style_ != nullptr) picture->ReleaseStyle(style_);
  style_ = nullptr;
}

void TEdAtom::SetAtomStyle(const TAtomStyle& style) {
  TPicture* picture = Picture();
  const TAtomStyle* old = style_;
  style_ = picture != nullptr ? picture->AddStyleAs(style) : nullptr;
  if (picture != nullptr && old != nullptr) picture->ReleaseStyle(old);
  LayoutDue = true;
}

void TEdAtom::SetFontColors(TColor color, std::uint32_t mask) {
  if ((mask & kIgnoredColorMasks) != 0) return;
  TAtomStyle copy(Style());
  for (auto [bit, font] : MaskedFonts(copy)) {
    if ((mask & bit) == 0 || font == nullptr) continue;
    TGrFontInfo info = font->Info();
    info.Color = color;
    font->SetInfo(info);
  }
  SetAtomStyle(copy);
}

void TEdAtom::AdoptFontNames(const TAtomStyle& style) {
  TAtomStyle copy(Style());
  TAtomStyle source(style);
  const auto target = MaskedFonts(copy);
  const auto names = MaskedFonts(source);
  for (std::size_t i = 0; i < target.size(); ++i) {
    if (target[i].second == nullptr || names[i].second == nullptr) continue;
    TGrFontInfo info = target[i].second->Info();
    info.Name = names[i].second->Info().Name;
    target[i].second->SetInfo(info);
  }
  SetAtomStyle(copy);
}

bool TEdAtom::IsLabelShown() const {
  const TAtomStyle& style = Style();
  return IsLabelShownIn({.ShowAllCarbons = style.ShowCarbonLabels(),
                         .ShowTerminalCarbons = style.ShowTerminalCarbons(),
                         .ShowZeroCharge = Display.ShowZeroCharge});
}

void TEdAtom::ColorQueryLabel() {
  if (IsQueryLabel(true)) SetFontColors(kQueryLabelColour, kFontMaskAll);
}

}  // namespace ventrolo
