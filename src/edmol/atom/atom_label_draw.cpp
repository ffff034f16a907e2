// Drawing a laid-out atom label on a port: each piece in its font of the atom style, sized for the atom and
// the port's resolution, the radical dots, and the cross that marks a wrong valence.
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "document/styles/atom_style.h"
#include "document/styles/font_style.h"
#include "edmol/atom/charge_text.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/atom/label_measure.h"
#include "edmol/atom/label_runs.h"
#include "edmol/settings/mol_pref.h"
#include "ports/port/graph_port.h"
#include "ports/port/port_font.h"

namespace ventrolo {

namespace {

constexpr double kUnitRatioTolerance = 1e-6;
constexpr TColor kValenceErrorColour = 0xFF00FF;
/// Ports on which a bare charge holder's marker is not drawn: printers and the export ports.
constexpr std::uint8_t kPortsWithoutMarkers = 0x04 | 0x10 | 0x40;
constexpr std::uint16_t kNumberGivenStyle = 16;

class TLabelPainter {
 public:
  TLabelPainter(const TEdAtom& atom, TGraphPort& port)
      : atom_(atom),
        port_(port),
        ratio_(static_cast<double>(atom.Style().SymbolFont->Resolution()) / std::max(port.Resolution(), 1)) {}

  void SelectFont(const TFontStyle& font) {
    TGrFontInfo info = font.Info();
    if (std::fabs(atom_.SizeFactor - 1.0) > kUnitRatioTolerance || std::fabs(ratio_ - 1.0) > kUnitRatioTolerance)
      info.Size = std::max(TrueRound(info.Size * static_cast<double>(atom_.SizeFactor) * ratio_), 1);
    port_.Font().SetInfo(info);
    port_.Font().SetEscapement(0);
  }

  void Text(const TRect& piece, std::string_view text, const TFontStyle& font) {
    if (text.empty()) return;
    SelectFont(font);
    const TMeasuredText measured = MeasureLabelText(text, font, atom_.SizeFactor);
    port_.TextOutDx(piece.Left, piece.Top, text, measured.Widths);
  }

  /// A charge text whose minus signs are drawn as bars of a plus's width rather than as the font's hyphen.
  void ChargeText(const TRect& piece, std::string_view text, const TFontStyle& font) {
    if (text.empty()) return;
    SelectFont(font);
    const TMeasuredText measured = MeasureChargeText(text, font, atom_.SizeFactor);
    DrawChargeText(port_, piece.Left, piece.Top, text, measured.Widths, font, atom_.SizeFactor);
  }

  void ValenceErrorMark() {
    if (atom_.ValenceCorrect || !atom_.Display.MarkValenceErrors) return;
    const TAtomStyle& style = atom_.Style();
    const std::int32_t w =
        std::max(TrueRound(style.SymbolFont->Info().Size * static_cast<double>(atom_.SizeFactor) / 4.0), 1);
    const TRect& p0 = atom_.Pieces[kPieceSymbol];
    const TRect& p1 = atom_.Pieces[kPieceHydrogen];
    TRect box;
    if (p0.Width() == 0) {
      const TRPoint c = BoundsCenter(p0);
      box = {TrueRound(c.X) - 2 * w, TrueRound(c.Y) - 2 * w, TrueRound(c.X) + 2 * w, TrueRound(c.Y) + 2 * w};
    } else {
      box = {std::min(p0.Left, p1.Left), p0.Top, std::max(p0.Right, p1.Right), p0.Bottom};
      const TRPoint c = BoundsCenter(box);
      const std::int32_t half = std::min(box.Width(), box.Height()) / 2 - w / 2 - 1;
      box = {TrueRound(c.X) - half, TrueRound(c.Y) - half, TrueRound(c.X) + half, TrueRound(c.Y) + half};
    }
    port_.Pen().SetSolid(w, kValenceErrorColour);
    port_.Brush().SetNone();
    port_.Line(box.Right, box.Top, box.Left, box.Bottom);
    port_.Line(box.Left, box.Top, box.Right, box.Bottom);
  }

  void RadicalDots() {
    if (!atom_.ShowsRadical()) return;
    const TColor colour = atom_.Style().ChargeFont->Info().Color;
    port_.Pen().SetSolid(1, colour);
    port_.Brush().SetSolid(colour);
    TRect box = atom_.Pieces[kPieceRadical];
    const std::int32_t inset = 4 * box.Width() / 5 + 1;
    // The two dots of a singlet stand one above the other across the whole box: only its sides come in.
    InflateRectSigned(box, -inset, atom_.Radical == 2 ? 0 : -inset);
    NormalizeRect(box);
    switch (atom_.Radical) {
      case 1: {
        const std::int32_t d = box.Height();
        port_.Ellipse(box.Right - d, box.Top, box.Right, box.Bottom);
        break;
      }
      case 2: {
        const std::int32_t d = box.Width();
        port_.Ellipse(box.Left, box.Top, box.Right, box.Top + d);
        port_.Ellipse(box.Left, box.Bottom - d, box.Right, box.Bottom);
        break;
      }
      default: {
        TRect second = atom_.Pieces[kPieceRadical2];
        InflateRectSigned(second, -inset, -inset);
        NormalizeRect(second);
        port_.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
        port_.Ellipse(second.Left, second.Top, second.Right, second.Bottom);
        break;
      }
    }
  }

  void Charge() {
    if (!atom_.ShowsCharge()) return;
    const TAtomStyle& style = atom_.Style();
    const TRect& p3 = atom_.Pieces[kPieceCharge];
    if (!atom_.IsRadicalAnion()) {
      ChargeText(p3, atom_.GetChargeText(), *style.ChargeFont);
      return;
    }
    const std::int32_t size = TrueRound(style.ChargeFont->Info().Size * static_cast<double>(atom_.SizeFactor));
    port_.Pen().SetSolid(size / 6 + 1, style.ChargeFont->Info().Color);
    const std::int32_t w = p3.Width();
    const TRPoint c = BoundsCenter(p3);
    const std::int32_t cx = TrueRound(c.X);
    const std::int32_t cy = TrueRound(c.Y);
    port_.Line(cx - 2 * w / 7, cy, cx + 2 * w / 7, cy);
  }

  void Number() {
    if (!atom_.ShowsNumber() || atom_.LabelEmpty) return;
    const TAtomStyle& style = atom_.Style();
    TFontStyle font(*style.NumberFont);
    if (atom_.NumberGiven) {
      TGrFontInfo info = font.Info();
      info.Color = atom_.NumberHighlighted ? GetMolPref().HighlightColour : GetMolPref().AtomNumberColour;
      info.Style |= kNumberGivenStyle;
      font.SetInfo(info);
    } else if (atom_.NumberPlaceShowsName()) {
      TGrFontInfo info = font.Info();
      info.Color = GetMolPref().AtomNumberColour;
      font.SetInfo(info);
    }
    Text(atom_.Pieces[kPieceNumber], atom_.GetNumberText(), font);
  }

  void TextLabel() {
    const TAtomStyle& style = atom_.Style();
    const std::vector<TLabelRun> runs = SplitLabelRuns(atom_.LabelMarkup.empty() ? atom_.LabelText : atom_.LabelMarkup);
    for (std::size_t i = 0; i < runs.size() && i < atom_.LabelPieces.size(); ++i) {
      const TFontStyle& font = runs[i].Kind == kRunSubscript     ? *style.HCountFont
                               : runs[i].Kind == kRunSuperscript ? *style.ChargeFont
                                                                 : *style.SymbolFont;
      TFontStyle plain(font);
      if (runs[i].Kind == kRunSuperscript) {
        ChargeText(atom_.LabelPieces[i], runs[i].Text, plain);
      } else {
        Text(atom_.LabelPieces[i], runs[i].Text, plain);
      }
    }
  }

  void SymbolLabel() {
    const TAtomStyle& style = atom_.Style();
    ValenceErrorMark();
    if (atom_.LabelEmpty) return;
    const bool bareHolderOnPrint = atom_.IsChargeHolderOnly() && (port_.Flags() & kPortsWithoutMarkers) != 0;
    if (atom_.LabelVisible && !bareHolderOnPrint) {
      Text(atom_.Pieces[kPieceSymbol], atom_.GetElementText(), *style.SymbolFont);
      if (atom_.ShowsHydrogens() && !atom_.IsHydrogen()) {
        Text(atom_.Pieces[kPieceHydrogen], "H", *style.HydrogenFont);
        if (atom_.ShowsHydrogenCount(false))
          Text(atom_.Pieces[kPieceHCount], atom_.GetHydrogenText(false), *style.HCountFont);
      } else if (atom_.ShowsHydrogens() && atom_.ShowsHydrogenCount(true)) {
        Text(atom_.Pieces[kPieceHCount], atom_.GetHydrogenText(true), *style.HCountFont);
      }
    }
    Charge();
    RadicalDots();
    if (atom_.ShowsMass()) Text(atom_.Pieces[kPieceMass], atom_.GetMassText(), *style.MassFont);
    if (atom_.ShowsValence()) Text(atom_.Pieces[kPieceValence], atom_.GetValenceText(), *style.ValenceFont);
    Number();
  }

 private:
  const TEdAtom& atom_;
  TGraphPort& port_;
  double ratio_;
};

}  // namespace

void TEdAtom::DrawLabel(TGraphPort& port) const {
  TLabelPainter painter(*this, port);
  if (IsAttachmentElement() && !IsShownChargeHolder()) {
    painter.ValenceErrorMark();
    return;
  }
  if (HasLabel()) {
    painter.TextLabel();
    painter.Number();
    return;
  }
  painter.SymbolLabel();
}

}  // namespace ventrolo
