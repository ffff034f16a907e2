// Where the pieces of an atom label go: the side of the hydrogens, whether a carbon shows its symbol, and
// the rectangles of symbol, hydrogens, count, charge, radical, mass, valence and number in page units.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/geometry.h"
#include "base/numbers.h"
#include "document/styles/atom_style.h"
#include "document/styles/mol_styles.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/atom/label_measure.h"
#include "edmol/atom/label_runs.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/repaint_area.h"
#include "edmol/settings/mol_pref.h"

namespace ventrolo {

namespace {

constexpr float kSideTolerance = 0.9f;
constexpr std::int32_t kEmptyLabelHalf = 15;
constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;
constexpr double kSecondRadicalShift = 1.05;

constexpr std::array<int, 8> kLeftHydrogenNumbers{8, 9, 16, 17, 34, 35, 52, 53};

TRect Box(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  return {left, top, left + width, top + height};
}

void PlaceAt(TRect& piece, std::int32_t left) { OffsetRectTo(piece, left - piece.Left, 0); }

bool IsFilled(const TRect& piece) { return piece.Right != piece.Left; }

/// The height of a capital or digit, a part of the em.
constexpr double kCapitalHeight = 0.72;
/// A bond that leaves closer than this to the side of the hydrogens runs under them.
constexpr float kBlockedSideAngle = 40.0f * std::numbers::pi_v<float> / 180.0f;
constexpr std::array<std::uint8_t, 4> kHydrogenSides{kSideRight, kSideLeft, kSideBelow, kSideAbove};

/// The direction in which the hydrogens of a side stand, as a page angle (y grows downward).
float SideDirection(std::uint8_t side) {
  constexpr float kHalf = std::numbers::pi_v<float>;
  switch (side) {
    case kSideLeft:
      return kHalf;
    case kSideBelow:
      return kHalf / 2.0f;
    case kSideAbove:
      return -kHalf / 2.0f;
    default:
      return 0.0f;
  }
}

/// The smallest angle between the side's direction and a bond of the atom: a half turn for a bare atom.
float SideClearance(const TEdAtom& atom, std::uint8_t side) {
  const float direction = SideDirection(side);
  float clearance = std::numbers::pi_v<float>;
  for (int i = 0; i < atom.Neighbours.Count(); ++i) {
    const TEdAtom* other = atom.Neighbours.NeighbourAt(i);
    if (other == nullptr || (other->X == atom.X && other->Y == atom.Y)) continue;
    float difference = std::fabs(std::atan2(other->Y - atom.Y, other->X - atom.X) - direction);
    if (difference > std::numbers::pi_v<float>) difference = kFullTurn - difference;
    clearance = std::min(clearance, difference);
  }
  return clearance;
}

/// The side given, unless a bond runs under it; then the side farthest from every bond, the first of equals.
std::uint8_t FreeHydrogenSide(const TEdAtom& atom, std::uint8_t side) {
  float best = SideClearance(atom, side);
  if (best >= kBlockedSideAngle) return side;
  for (std::uint8_t candidate : kHydrogenSides) {
    const float clearance = SideClearance(atom, candidate);
    if (clearance > best) {
      best = clearance;
      side = candidate;
    }
  }
  return side;
}

/// True when the segment from a to b runs through the rectangle or ends in it.
bool SegmentEntersRect(TRPoint a, TRPoint b, const TRect& rect) {
  const auto inside = [&rect](TRPoint p) {
    return p.X >= static_cast<float>(rect.Left) && p.X <= static_cast<float>(rect.Right) &&
           p.Y >= static_cast<float>(rect.Top) && p.Y <= static_cast<float>(rect.Bottom);
  };
  if (inside(a) || inside(b)) return true;
  const TRPoint corners[] = {PointToRPoint({rect.Left, rect.Top}), PointToRPoint({rect.Right, rect.Top}),
                             PointToRPoint({rect.Right, rect.Bottom}), PointToRPoint({rect.Left, rect.Bottom})};
  for (std::size_t i = 0; i < std::size(corners); ++i) {
    TRPoint hit;
    if (SegmentsIntersect(a, b, corners[i], corners[(i + 1) % std::size(corners)], hit, true)) return true;
  }
  return false;
}

/// The label's pieces as laid out round the symbol, before they move onto the atom: where the atom's centre
/// lies among them, how far a bond keeps off the charge, and where the charge's ink lies in its text cell.
struct TLabelFrame {
  TRPoint Centre;
  std::int32_t Margin = 0;
  std::int32_t InkTop = 0;
  std::int32_t InkBottom = 0;
  /// How far the capitals of the symbol start below the top of its cell.
  std::int32_t SymbolCapitalTop = 0;
};

TRect ChargeInk(const TLabelFrame& frame, const TRect& cell) {
  return {cell.Left, cell.Top + frame.InkTop, cell.Right, cell.Top + frame.InkBottom};
}

bool BondRunsThrough(const TEdAtom& atom, const TLabelFrame& frame, const TRect& cell) {
  TRect ink = ChargeInk(frame, cell);
  InflateRectSigned(ink, frame.Margin, frame.Margin);
  for (int i = 0; i < atom.Neighbours.Count(); ++i) {
    const TEdAtom* other = atom.Neighbours.NeighbourAt(i);
    if (other == nullptr) continue;
    const TRPoint end{frame.Centre.X + other->X - atom.X, frame.Centre.Y + other->Y - atom.Y};
    if (SegmentEntersRect(frame.Centre, end, ink)) return true;
  }
  return false;
}

/// The cell of the charge moved out from the atom in its freest direction until its ink clears the body.
TRect CellInFreeDirection(const TEdAtom& atom, const TLabelFrame& frame, const TRect& cell, const TRect& body) {
  float x = atom.X;
  float y = atom.Y;
  atom.FreeDirectionPoint(x, y, 1.0f);
  const TRPoint direction{x - atom.X, y - atom.Y};
  const TRPoint inkCentre = BoundsCenter(ChargeInk(frame, cell));
  const std::int32_t reach = 2 * (body.Width() + body.Height() + cell.Width() + cell.Height());
  TRect moved = cell;
  for (std::int32_t r = 0; r <= reach; ++r) {
    const float cx = frame.Centre.X + direction.X * static_cast<float>(r);
    const float cy = frame.Centre.Y + direction.Y * static_cast<float>(r);
    moved = cell;
    OffsetRectTo(moved, TrueRound(cx - inkCentre.X), TrueRound(cy - inkCentre.Y));
    if (ZeroWidthRect(IntersectRect(ChargeInk(frame, moved), body))) break;
  }
  return moved;
}

/// A charge, a radical dot or the two together go where the layout put them, top right, unless a bond of the
/// atom runs through them; then top left (unless hydrogens or a mass stand there, which they would precede),
/// over the symbol, or out in the freest direction between the bonds, the first of these that is free. Where
/// none is, they stay.
void MovePiecesClearOfBonds(TEdAtom& atom, const TLabelFrame& frame, std::initializer_list<TLabelPiece> pieces) {
  TRect cell{};
  bool any = false;
  for (TLabelPiece piece : pieces) {
    const TRect& rect = atom.Pieces[static_cast<std::size_t>(piece)];
    if (!IsFilled(rect)) continue;
    cell = any ? UnionRect(cell, rect) : rect;
    any = true;
  }
  if (!any || !BondRunsThrough(atom, frame, cell)) return;
  const TRect& symbol = atom.Pieces[kPieceSymbol];
  TRect body = symbol;
  for (int piece : {kPieceHydrogen, kPieceHCount, kPieceMass})
    if (IsFilled(atom.Pieces[static_cast<std::size_t>(piece)]))
      body = UnionRect(body, atom.Pieces[static_cast<std::size_t>(piece)]);
  const std::int32_t width = cell.Width();
  const std::int32_t height = cell.Height();
  std::vector<TRect> places;
  if (body.Left == symbol.Left) places.push_back(Box(body.Left - width, cell.Top, width, height));
  // Over the symbol the marks sit just above its capitals where the bonds leave room, else above its cell.
  const std::int32_t overLeft = TrueRound(frame.Centre.X) - width / 2;
  if (body.Top == symbol.Top)
    places.push_back(Box(overLeft, body.Top + frame.SymbolCapitalTop - frame.Margin - frame.InkBottom, width, height));
  places.push_back(Box(overLeft, body.Top - frame.InkBottom, width, height));
  places.push_back(CellInFreeDirection(atom, frame, cell, body));
  for (const TRect& place : places) {
    if (BondRunsThrough(atom, frame, place)) continue;
    for (TLabelPiece piece : pieces)
      OffsetRectTo(atom.Pieces[static_cast<std::size_t>(piece)], place.Left - cell.Left, place.Top - cell.Top);
    return;
  }
}

}  // namespace

// --- Hydrogen side ---------------------------------------------------------------------------------------------

void TEdAtom::SetHydrogenSide(std::uint8_t side) {
  ForcedHydrogenSide = side <= kSideAbove ? side : std::uint8_t{kSideAuto};
  LayoutDue = true;
}

void TEdAtom::UpdateHydrogenSide(bool keepText) {
  const std::uint8_t old = HydrogenSide;
  if (ForcedHydrogenSide != kSideAuto && !HasLabel()) {
    HydrogenSide = ForcedHydrogenSide;
    return;
  }
  if (Neighbours.Count() == 0 || AtomicNumber() == 1) {
    const bool left = std::find(kLeftHydrogenNumbers.begin(), kLeftHydrogenNumbers.end(), AtomicNumber()) !=
                      kLeftHydrogenNumbers.end();
    HydrogenSide = left && !IsLabelElement() ? kSideLeft : kSideRight;
  } else {
    int left = 0, right = 0, up = 0, down = 0;
    for (int i = 0; i < Neighbours.Count(); ++i) {
      const TEdAtom* other = Neighbours.NeighbourAt(i);
      if (other == nullptr) continue;
      if (other->X < X - kSideTolerance) ++left;
      if (other->X > X + kSideTolerance) ++right;
      if (other->Y < Y - kSideTolerance) ++up;
      if (other->Y > Y + kSideTolerance) ++down;
    }
    if (left < right) {
      HydrogenSide = kSideLeft;
    } else if (left == right && !IsCarbon() && left != 0 && HasRingBond()) {
      HydrogenSide = up < down ? kSideAbove : up > down ? kSideBelow : kSideRight;
    } else {
      HydrogenSide = kSideRight;
    }
    if (!HasLabel()) HydrogenSide = FreeHydrogenSide(*this, HydrogenSide);
  }
  const bool turned = (old == kSideLeft) != (HydrogenSide == kSideLeft);
  if (!HasLabel() || !turned) return;
  // Leaving the left side turns the text back toward its stored direction, arriving there turns it away.
  const bool toNormal = old == kSideLeft ? !LabelReversed : LabelReversed;
  if (!keepText) SetLabelMarkup(MirrorLabelMarkup(LabelMarkup.empty() ? LabelText : LabelMarkup, toNormal));
  ResizePieceRects();
  InterpretLabel(false);
  LayoutDue = true;
}

// --- Layout ----------------------------------------------------------------------------------------------------

std::int32_t TEdAtom::SuperscriptOffset() const {
  const TAtomStyle& style = Style();
  if (IsAttachmentElement() && ChargeHolder) {
    const std::int32_t raw = (style.ChargeFont->GetHeight() - style.SymbolFont->GetHeight()) / 2 - 1;
    return ScaledSize(static_cast<float>(raw));
  }
  return ScaledSize(static_cast<float>(style.ChargeShift));
}

void TEdAtom::LayoutTextRuns(std::int32_t symbolHeight, std::int32_t& anchorX, std::int32_t& anchorWidth) {
  const TAtomStyle& style = Style();
  const std::vector<TLabelRun> runs = SplitLabelRuns(LabelMarkup.empty() ? LabelText : LabelMarkup);
  ResizePieceRects();
  const std::int32_t anchor = AnchorPosition(AnchorIndex, true);
  const std::int32_t countOffset = ScaledSize(static_cast<float>(style.HCountShift));
  const std::int32_t superOffset = SuperscriptOffset();
  std::int32_t x = 0;
  Pieces[kPieceSymbol] = Box(0, 0, 0, symbolHeight);
  for (std::size_t i = 0; i < runs.size() && i < LabelPieces.size(); ++i) {
    const TLabelRun& run = runs[i];
    const TFontStyle& font = run.Kind == kRunSubscript     ? *style.HCountFont
                             : run.Kind == kRunSuperscript ? *style.ChargeFont
                                                           : *style.SymbolFont;
    const TMeasuredText measured = run.Kind == kRunSuperscript ? MeasureChargeText(run.Text, font, SizeFactor)
                                                               : MeasureLabelText(run.Text, font, SizeFactor);
    const std::int32_t height = ScaledSize(static_cast<float>(font.GetHeight()));
    TRect piece;
    switch (run.Kind) {
      case kRunSubscript:
        piece = {x, countOffset + symbolHeight - height, x + measured.Width, countOffset + symbolHeight};
        break;
      case kRunSuperscript:
        piece = {x, superOffset + symbolHeight - height, x + measured.Width, superOffset + symbolHeight};
        break;
      default:
        piece = {x, 0, x + measured.Width, symbolHeight};
        if (anchor >= run.Start && anchor < run.Start + static_cast<std::int32_t>(run.Text.size())) {
          const auto before = static_cast<std::size_t>(anchor - run.Start);
          anchorX = x;
          for (std::size_t c = 0; c < before; ++c) anchorX += measured.Widths[c];
          anchorWidth = measured.Widths[before];
        }
        break;
    }
    LabelPieces[i] = piece;
    Pieces[kPieceSymbol] = UnionRect(Pieces[kPieceSymbol], piece);
    Pieces[kPieceSymbol].Top = std::min(Pieces[kPieceSymbol].Top, piece.Top);
    x = piece.Right + 1;
  }
}

void TEdAtom::LayoutLabel() {
  const TAtomStyle& style = Style();
  LabelRect = {TrueRound(X), TrueRound(Y), TrueRound(X), TrueRound(Y)};
  Pieces.fill(TRect{});
  LabelVisible = IsLabelVisible();
  std::int32_t anchorX = 0;
  std::int32_t anchorWidth = 0;
  const std::int32_t h0 = ScaledSize(static_cast<float>(style.SymbolFont->GetHeight()));
  const auto fontHeight = [this](const TFontStyle& font) { return ScaledSize(static_cast<float>(font.GetHeight())); };
  const auto textPiece = [this](std::string_view text, const TFontStyle& font, std::int32_t top) {
    const TMeasuredText measured = MeasureLabelText(text, font, SizeFactor);
    return Box(0, top, measured.Width, ScaledSize(static_cast<float>(font.GetHeight())));
  };

  if (HasLabel()) {
    LayoutTextRuns(h0, anchorX, anchorWidth);
  } else {
    std::int32_t width = 0;
    if (LabelVisible) {
      const TMeasuredText measured = MeasureLabelText(GetElementText(), *style.SymbolFont, SizeFactor);
      width = measured.Width;
      anchorWidth = measured.Widths.empty() ? 0 : measured.Widths.front();
    }
    Pieces[kPieceSymbol] = Box(0, 0, width, h0);
  }

  if (!HasLabel() && !(IsAttachmentElement() && !IsShownChargeHolder())) {
    TRect& p1 = Pieces[kPieceHydrogen];
    TRect& p5 = Pieces[kPieceHCount];
    if (ShowsHydrogens() && LabelVisible) {
      const std::int32_t h = fontHeight(*style.HydrogenFont);
      p1 = textPiece("H", *style.HydrogenFont, h0 - h);
      if (IsHydrogen()) p1.Right = p1.Left;
      if (ShowsHydrogenCount(IsHydrogen())) {
        const std::int32_t hc = fontHeight(*style.HCountFont);
        p5 = textPiece(GetHydrogenText(IsHydrogen()), *style.HCountFont,
                       ScaledSize(static_cast<float>(style.HCountShift)) + h0 - hc);
      }
    }
    const std::int32_t superOffset = SuperscriptOffset();
    const std::int32_t hCharge = fontHeight(*style.ChargeFont);
    const std::int32_t dot = hCharge / 3 + 1;
    TRect& p3 = Pieces[kPieceCharge];
    if (ShowsCharge()) {
      if (IsRadicalAnion())
        p3 = Box(0, superOffset + h0 - (hCharge + dot) / 2, hCharge / 2 + 1, dot);
      else
        p3 = Box(0, superOffset + h0 - hCharge, MeasureChargeText(GetChargeText(), *style.ChargeFont, SizeFactor).Width,
                 hCharge);
    }
    TRect& p7 = Pieces[kPieceRadical];
    TRect& p8 = Pieces[kPieceRadical2];
    if (ShowsRadical()) {
      if (Radical == 1) {
        p7 = Box(0, superOffset + h0 - (hCharge + dot) / 2, dot, dot);
      } else if (Radical == 2) {
        p7 = {0, h0 / 2 - 2 * hCharge / 5, dot, h0 / 2 + 2 * hCharge / 5};
      } else {
        p7 = Box(0, (h0 - dot) / 2, dot, dot);
        p8 = p7;
      }
    }
    TRect& p2 = Pieces[kPieceMass];
    TRect& p4 = Pieces[kPieceValence];
    if (ShowsMass())
      p2 = textPiece(GetMassText(), *style.MassFont,
                     ScaledSize(static_cast<float>(style.MassShift)) + h0 - fontHeight(*style.MassFont));
    if (ShowsValence())
      p4 = textPiece(GetValenceText(), *style.ValenceFont,
                     ScaledSize(static_cast<float>(style.ValenceShift)) + h0 - fontHeight(*style.ValenceFont));
    OffsetRectTo(p2, -p2.Width(), 0);
    OffsetRectTo(p8, -(TrueRound(p8.Width() * kSecondRadicalShift) + 1), 0);

    const TRect& p0 = Pieces[kPieceSymbol];
    if (HydrogenSide == kSideLeft || HydrogenSide == kSideBelow || HydrogenSide == kSideAbove) {
      if (HydrogenSide == kSideLeft) {
        // H3 13C: the count follows the hydrogen and the mass stands before the symbol, side by side; stacked
        // they would read as a mass over an atomic number.
        const std::int32_t d = p2.Width() + p5.Right;
        OffsetRectTo(p1, -(d + p1.Width()), 0);
        OffsetRectTo(p8, p1.Left, 0);
      } else if (HydrogenSide == kSideBelow) {
        OffsetRectTo(p1, 0, p1.Height());
      } else {
        OffsetRectTo(p1, 0, -h0);
      }
      PlaceAt(p5, p1.Right);
      if (Hydrogens != 0) OffsetRectTo(p5, 0, p1.Bottom - h0);
      PlaceAt(p3, p0.Right);
      PlaceAt(p7, p3.Right);
      PlaceAt(p4, p7.Right);
      if (HydrogenSide == kSideAbove) {
        OffsetRectTo(p3, p5.Width(), 0);
        OffsetRectTo(p7, p5.Width(), 0);
        OffsetRectTo(p4, p5.Width(), 0);
      }
    } else {
      const bool valenceAfter = style.Switches[0];
      const bool chargeAfter = style.Switches[1];
      // The dots stand clear of the hydrogen count as well: a single dot after the charge alone would sit over
      // the subscript of "CH3".
      const auto radicalAfterCharge = [&] { PlaceAt(p7, std::max(p3.Right, p5.Right)); };
      if (!chargeAfter && !valenceAfter) {
        PlaceAt(p3, p0.Right);
        PlaceAt(p7, p3.Right);
        PlaceAt(p4, p7.Right);
        PlaceAt(p1, p4.Right);
        PlaceAt(p5, p1.Right);
      } else if (!chargeAfter) {
        PlaceAt(p3, p0.Right);
        PlaceAt(p7, p3.Right);
        PlaceAt(p1, p7.Right);
        PlaceAt(p5, p1.Right);
        PlaceAt(p4, p1.Right);
      } else if (!valenceAfter) {
        PlaceAt(p4, p0.Right);
        PlaceAt(p1, p4.Right);
        PlaceAt(p5, p1.Right);
        PlaceAt(p3, p1.Right);
        radicalAfterCharge();
      } else {
        PlaceAt(p1, p0.Right);
        PlaceAt(p5, p1.Right);
        PlaceAt(p3, p1.Right);
        radicalAfterCharge();
        PlaceAt(p4, p7.Right);
      }
    }
    const bool singleDot = !ShowsRadical() || Radical == 1;
    if (!IsShownChargeHolder() && singleDot && !ShowsValence()) {
      // The ink of a charge runs from the height of a capital down to the baseline; a dot, or the bar that
      // stands for the minus of a radical anion, is all ink.
      const TFontStyle& font = *style.ChargeFont;
      const std::int32_t ascent = ScaledSize(static_cast<float>(font.GetAscent()));
      const std::int32_t capital = ScaledSize(static_cast<float>(kCapitalHeight * font.GetPixelSize()));
      const bool allInk = !ShowsCharge() || IsRadicalAnion();
      const TRect& marks = IsFilled(p3) ? p3 : p7;
      const TFontStyle& symbolFont = *style.SymbolFont;
      const std::int32_t symbolCapitalTop = ScaledSize(static_cast<float>(symbolFont.GetAscent())) -
                                            ScaledSize(static_cast<float>(kCapitalHeight * symbolFont.GetPixelSize()));
      const TLabelFrame frame{{static_cast<float>(p0.Left + anchorWidth / 2), static_cast<float>(h0 / 2)},
                              ScaledSize(static_cast<float>(symbolFont.GetHeight())) / 20,
                              allInk ? 0 : ascent - capital,
                              allInk ? marks.Height() : ascent,
                              symbolCapitalTop};
      MovePiecesClearOfBonds(*this, frame, {kPieceCharge, kPieceRadical});
    }
    if (IsShownChargeHolder() && (Charge != 0 || Radical != 0)) anchorWidth = p3.Width() + p7.Width() - p8.Width();
  }

  LayoutNumber(h0, anchorX, anchorWidth);

  LabelRect = Pieces[kPieceSymbol];
  for (int piece : {kPieceHydrogen, kPieceHCount, kPieceMass, kPieceCharge, kPieceNumber, kPieceValence, kPieceRadical,
                    kPieceRadical2})
    if (IsFilled(Pieces[static_cast<std::size_t>(piece)]))
      UnionRectangles(LabelRect, Pieces[static_cast<std::size_t>(piece)]);

  const std::int32_t dx = TruncToInt(X) - Pieces[kPieceSymbol].Left - anchorWidth / 2 - anchorX;
  const std::int32_t dy = TruncToInt(Y) - h0 / 2;
  OffsetRectTo(LabelRect, dx, dy);
  for (TRect& piece : Pieces) OffsetRectTo(piece, dx, dy);
  for (TRect& piece : LabelPieces) OffsetRectTo(piece, dx, dy);

  LabelEmpty = ZeroWidthRect(LabelRect);
  if (LabelEmpty) {
    const std::int32_t x = TrueRound(X);
    const std::int32_t y = TrueRound(Y);
    LabelRect = {x - kEmptyLabelHalf, y - kEmptyLabelHalf, x + kEmptyLabelHalf, y + kEmptyLabelHalf};
  }
  LayoutDue = false;
}

void TEdAtom::LayoutNumber(std::int32_t h0, std::int32_t anchorX, std::int32_t anchorWidth) {
  if (!ShowsNumber()) return;
  const TAtomStyle& style = Style();
  const std::string text = GetNumberText();
  const TMeasuredText measured = MeasureLabelText(text, *style.NumberFont, SizeFactor);
  const std::int32_t height = ScaledSize(static_cast<float>(style.NumberFont->GetHeight()));
  const std::int32_t distance = ScaledSize(static_cast<float>(style.NumberOffsetY));
  const std::int32_t firstWidth = measured.Widths.empty() ? 0 : measured.Widths.front();
  TRect& p6 = Pieces[kPieceNumber];
  p6 = Box(ScaledSize(static_cast<float>(style.NumberOffsetX)) + (anchorWidth >> 1) - (firstWidth >> 1),
           distance + h0 - height, measured.Width, height);
  if (NumberGiven) p6.Bottom += height / 5;
  if (!IsFilled(p6)) return;
  if (!LabelVisible && Display.NumberAbove) {
    const std::int32_t defaultHeight = std::max(DefaultAtomStyle().NumberFont->GetHeight(), 1);
    const std::int32_t k = TrueRound(static_cast<double>(GetMolPref().AtomNumberDistance) * height / defaultHeight);
    OffsetRectTo(p6, 0, distance - p6.Top - k);
  } else if (!LabelVisible) {
    float x = X;
    float y = Y;
    FreeDirectionPoint(x, y, static_cast<float>(style.NumberOffsetY) * SizeFactor);
    const TRPoint centre = BoundsCenter(p6);
    const TRect& p0 = Pieces[kPieceSymbol];
    OffsetRectTo(p6, TrueRound(x - X - centre.X) + p0.Left - anchorWidth / 2 - anchorX,
                 TrueRound(y - Y - centre.Y) + h0 / 2);
  } else if (Pieces[kPieceHydrogen].Bottom > Pieces[kPieceSymbol].Bottom) {
    OffsetRectTo(p6, 0, Pieces[kPieceHydrogen].Bottom - Pieces[kPieceSymbol].Bottom);
  }
}

void TEdAtom::UpdateLayout() {
  const std::uint8_t oldSide = HydrogenSide;
  UpdateHydrogenSide(false);
  const auto add = [](TRect rect, std::int32_t grow) {
    InflateRectSigned(rect, grow, grow);
    ReportRepaint(rect);
  };
  if (oldSide == HydrogenSide && !LayoutDue && !HasLabel()) {
    // A bond that came or went changes the atom's hydrogens; only then is there something to lay out again.
    const std::int8_t oldHydrogens = Hydrogens;
    CheckValence();
    if (Hydrogens == oldHydrogens) {
      add(LabelRect, 0);
      return;
    }
    UpdateHydrogenSide(false);
  }
  LayoutDue = false;
  const std::int32_t grow = ScaledSize(static_cast<float>(Style().SymbolFont->GetHeight())) / 10;
  add(LabelRect, grow);
  const std::uint8_t mode = LabelMode;
  LabelMode = kLabelShown;
  LayoutLabel();
  add(LabelRect, grow);
  LabelMode = mode;
  CheckValence();
  LayoutLabel();
  add(LabelRect, grow);
}

float TEdAtom::FreeDirectionPoint(float& x, float& y, float distance) const {
  std::vector<float> angles;
  float reference = 0.0f;
  bool haveFirst = false;
  for (int i = 0; i < Neighbours.Count(); ++i) {
    const TEdAtom* other = Neighbours.NeighbourAt(i);
    if (other == nullptr) continue;
    const float angle = std::atan2(other->Y - Y, other->X - X);
    if (!haveFirst) {
      reference = angle;
      haveFirst = true;
      continue;
    }
    float relative = angle - reference;
    while (relative < 0) relative += kFullTurn;
    while (relative >= kFullTurn) relative -= kFullTurn;
    angles.push_back(relative);
  }
  float angle = 0.0f;
  if (haveFirst) {
    angles.push_back(kFullTurn);
    std::sort(angles.begin(), angles.end());
    float previous = 0.0f;
    float before = 0.0f;
    float largest = -1.0f;
    float start = 0.0f;
    for (float value : angles) {
      const float gap = value - previous;
      if (gap > largest) {
        largest = gap;
        start = before;
      }
      before += gap;
      previous = value;
    }
    angle = start + largest / 2.0f;
  }
  const float direction = reference + angle;
  x = X + distance * std::cos(direction);
  y = Y + distance * std::sin(direction);
  return angle;
}

TRect TEdAtom::GetCoreRect() const {
  TRect core;
  bool scale = true;
  if (!LabelEmpty) {
    core = Pieces[kPieceSymbol];
    if (IsFilled(Pieces[kPieceHydrogen])) core = UnionRect(core, Pieces[kPieceHydrogen]);
    if (IsFilled(Pieces[kPieceHCount])) core = UnionRect(core, Pieces[kPieceHCount]);
    if (!ZeroWidthRect(core)) {
      scale = false;
    } else {
      const std::int32_t x = TrueRound(X);
      const std::int32_t y = TrueRound(Y);
      core = {x - kEmptyLabelHalf, y - kEmptyLabelHalf, x + kEmptyLabelHalf, y + kEmptyLabelHalf};
    }
  } else {
    core = LabelRect;
  }
  if (scale && std::fabs(SizeFactor - 1.0f) > 0.001f) {
    const TRPoint centre = BoundsCenter(core);
    const float halfWidth = core.Width() * SizeFactor / 2.0f;
    const float halfHeight = core.Height() * SizeFactor / 2.0f;
    core = {TrueRound(centre.X - halfWidth), TrueRound(centre.Y - halfHeight), TrueRound(centre.X + halfWidth),
            TrueRound(centre.Y + halfHeight)};
  }
  return core;
}

}  // namespace ventrolo
