#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/exceptions.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "base/units.h"
#include "document/pages/picture.h"
#include "document/shapes/basic_shapes.h"
#include "document/shapes/brackets.h"
#include "document/shapes/geom_shape.h"
#include "document/shapes/poly_shapes.h"
#include "document/shapes/shape_styles.h"
#include "document/styles/arrow_style.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "document/styles/font_style.h"
#include "document/styles/mol_style_defaults.h"
#include "document/styles/par_format.h"
#include "document/styles/par_style.h"
#include "document/styles/pen_brush_styles.h"
#include "document/text/draw_text.h"
#include "document/text/format_text.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/bridge/label_elements.h"
#include "edmol/bridge/molecule_queries.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/settings/editor_state.h"
#include "filters/chm/chm_processor.h"
#include "filters/framework/current_styles_guard.h"
#include "filters/framework/import_text.h"
#include "filters/framework/run_faces.h"
#include "filters/framework/shaded_brush.h"

namespace ventrolo {

namespace {

constexpr TColor kWhite = 0xFFFFFF;
/// The bond length taken for a record that names an atom outside the list.
constexpr double kFallbackBondLength = 83.0;
/// Ends the last style run of a text: past any text the format can hold.
constexpr std::int64_t kRunToEnd = 0x7FFE;
/// Curves of fewer points have no segment.
constexpr std::size_t kMinCurvePoints = 6;
constexpr float kRoundRectCorner = 0.2f;
constexpr std::int32_t kShadowOffsetPerWidth = 4;
/// The kind-6 pen of a bond style: coordinate bonds.
constexpr std::size_t kDativePen = 5;

/// The head codes of the file's arrows.
constexpr std::uint8_t kHeadFullFilled = kHeadFilled | kHeadFull;
constexpr std::uint8_t kHeadHalfLeft = kHeadFilled | kHeadHalf;
constexpr std::uint8_t kHeadHalfRight = kHeadFilled | kHeadHalfOther;
constexpr std::uint8_t kHeadOpen = kHeadSpanning;

/// Curve flags.
enum TCurveFlag : std::uint8_t {
  kCurveClosed = 0x01,
  kCurveDashed = 0x02,
  kCurveBold = 0x04,
  kCurveEndFull = 0x08,
  kCurveStartFull = 0x10,
  kCurveEndHalf = 0x20,
  kCurveStartHalf = 0x40,
  kCurveFilled = 0x80,
  kCurveAnyHead = 0x78,
};

/// Gives a style taken from the picture back when it goes out of scope.
class TStyleHold {
 public:
  TStyleHold(TPicture& picture, const TGraphStyle* style) : picture_(picture), style_(style) {}
  ~TStyleHold() { picture_.ReleaseStyle(style_); }
  TStyleHold(const TStyleHold&) = delete;
  TStyleHold& operator=(const TStyleHold&) = delete;

 private:
  TPicture& picture_;
  const TGraphStyle* style_;
};

// --- Graphic kinds ------------------------------------------------------------------------------------------------

enum class TShapeKind : std::uint8_t { None, Line, Arc, Brackets, Rect, RoundRect, Circle, Ellipse };
enum class TFillKind : std::uint8_t { Hollow, Solid, SolidWhite, Shaded };

/// What a graphic kind of the file draws.
struct TGraphicPlan {
  TShapeKind Shape = TShapeKind::None;
  TArrowHeads Heads;
  /// Multiples of the document's line width.
  std::int32_t PenWidths = 1;
  bool Dashed = false;
  TFillKind Fill = TFillKind::Hollow;
  bool Shadow = false;
  /// Degrees, counter-clockwise on the page.
  double Sweep = 0;
  std::uint8_t BracketForm = kBracketNone;
};

struct TSize {
  std::int32_t Length;
  std::int32_t Width;
};

/// The smallest of the three head sizes, which arcs and curves take.
constexpr int kSmallHead = 2;

/// The three head sizes of the graphic kinds that come in threes.
TSize HeadSize(int which, std::int32_t lw) {
  switch (which) {
    case 0:
      return {5 * lw, lw};
    case 1:
      return {3 * lw, 3 * lw / 4};
    default:
      return {2 * lw, lw / 2};
  }
}

void SetSize(TArrowHeads& heads, TSize size) {
  heads.HeadLength = size.Length;
  heads.HeadWidth = size.Width;
}

constexpr std::array<double, 4> kSweeps{270.0, 180.0, 120.0, 90.0};

TGraphicPlan ArcPlan(int kind, int first, bool clockwise, std::uint8_t head, bool atStart, std::int32_t lw) {
  TGraphicPlan plan;
  plan.Shape = TShapeKind::Arc;
  const double sweep = kSweeps[static_cast<std::size_t>(kind - first)];
  plan.Sweep = clockwise ? -sweep : sweep;
  if (head != kHeadNone) {
    (atStart ? plan.Heads.StartHead : plan.Heads.EndHead) = head;
    SetSize(plan.Heads, HeadSize(kSmallHead, lw));
  }
  return plan;
}

TGraphicPlan LinePlan(std::uint8_t startHead, TSize size) {
  TGraphicPlan plan;
  plan.Shape = TShapeKind::Line;
  plan.Heads.StartHead = startHead;
  SetSize(plan.Heads, size);
  return plan;
}

TGraphicPlan AreaPlan(TShapeKind shape, TFillKind fill, bool shadow = false) {
  TGraphicPlan plan;
  plan.Shape = shape;
  plan.Fill = fill;
  plan.Shadow = shadow;
  return plan;
}

/// Graphic kinds of the file. Kinds of a group differ in their head size (three sizes) or arc sweep (270,
/// 180, 120 and 90 degrees), in that order; the kinds not named here draw nothing.
enum TGraphicKind : int {
  kGraphicArrow = 0,              // 0-2: a full head at P1
  kGraphicBoldArrow = 3,          // 3-5: the same with a bold stroke
  kGraphicArcArrow = 6,           // 6-9: counter-clockwise arcs, a head at their end
  kGraphicOpenArrow = 10,         // 10-11: a double stroke with an open head
  kGraphicArcArrowBack = 12,      // 12-15: clockwise arcs, a head at their start
  kGraphicWideOpenArrow = 16,     // 16-17
  kGraphicDashedArrow = 18,       // 18-20
  kGraphicHalfArrowRight = 21,    // 21-23
  kGraphicHalfArrowLeft = 24,     // 24-26
  kGraphicArcHalfArrow = 27,      // 27-30
  kGraphicArcHalfArrowBack = 31,  // 31-34
  kGraphicArc = 35,               // 35-38: no heads
  kGraphicBrackets = 39,          // 39-41: square, curly and round brackets
  kGraphicRect = 42,
  kGraphicShadowRect = 43,
  kGraphicRoundRect = 44,
  kGraphicShadowRoundRect = 45,
  kGraphicCircle = 46,
  kGraphicShadedCircle = 47,
  kGraphicEllipse = 48,
  kGraphicShadedEllipse = 49,
  kGraphicLine = 58,
  kGraphicBoldLine = 59,
  kGraphicDashedLine = 60,
  kGraphicDoubleArrow = 68,  // 68-70: full heads at both ends
  kGraphicEquilibrium = 71,  // 71-73: two half heads on a double stroke
  kGraphicShadedRect = 79,
  kGraphicShadedRoundRect = 80,
  kGraphicFilledRect = 81,
  kGraphicFilledRoundRect = 82,
  kGraphicFilledCircle = 83,
  kGraphicFilledEllipse = 84,
};

constexpr int kHeadSizes = 3;
constexpr int kArcSweeps = 4;

/// The place of the kind in the group that starts at first, or -1 when it lies outside the group.
int InGroup(int kind, int first, int size) { return kind >= first && kind < first + size ? kind - first : -1; }

/// The bold arrows have head sizes of their own.
TSize BoldHeadSize(int which, std::int32_t lw) {
  switch (which) {
    case 0:
      return {7 * lw, 8 * lw / 5};
    case 1:
      return {4 * lw, lw};
    default:
      return {5 * lw / 2, 3 * lw / 5};
  }
}

TGraphicPlan PlainLine(std::int32_t penWidths, bool dashed) {
  TGraphicPlan plan = LinePlan(kHeadNone, {0, 0});
  plan.PenWidths = penWidths;
  plan.Dashed = dashed;
  return plan;
}

/// The object, heads, pen and brush of a graphic kind; TShapeKind::None for the kinds that draw nothing.
TGraphicPlan PlanGraphic(int kind, std::int32_t lw) {
  if (const int i = InGroup(kind, kGraphicArrow, kHeadSizes); i >= 0) return LinePlan(kHeadFullFilled, HeadSize(i, lw));
  if (const int i = InGroup(kind, kGraphicBoldArrow, kHeadSizes); i >= 0) {
    TGraphicPlan plan = LinePlan(kHeadFullFilled, BoldHeadSize(i, lw));
    plan.PenWidths = 2;
    return plan;
  }
  if (InGroup(kind, kGraphicArcArrow, kArcSweeps) >= 0)
    return ArcPlan(kind, kGraphicArcArrow, false, kHeadFullFilled, false, lw);
  if (InGroup(kind, kGraphicOpenArrow, 2) >= 0) {
    TGraphicPlan plan = LinePlan(kHeadOpen, {5 * lw / 3, lw});
    plan.Heads.Double = 3 * lw / 2;
    return plan;
  }
  if (InGroup(kind, kGraphicArcArrowBack, kArcSweeps) >= 0)
    return ArcPlan(kind, kGraphicArcArrowBack, true, kHeadFullFilled, true, lw);
  if (InGroup(kind, kGraphicWideOpenArrow, 2) >= 0) {
    TGraphicPlan plan = LinePlan(kHeadOpen, {3 * lw, 3 * lw / 2});
    plan.Heads.Double = 7 * lw / 3;
    return plan;
  }
  if (const int i = InGroup(kind, kGraphicDashedArrow, kHeadSizes); i >= 0) {
    TGraphicPlan plan = LinePlan(kHeadFullFilled, HeadSize(i, lw));
    plan.Dashed = true;
    return plan;
  }
  if (const int i = InGroup(kind, kGraphicHalfArrowRight, kHeadSizes); i >= 0)
    return LinePlan(kHeadHalfRight, HeadSize(i, lw));
  if (const int i = InGroup(kind, kGraphicHalfArrowLeft, kHeadSizes); i >= 0)
    return LinePlan(kHeadHalfLeft, HeadSize(i, lw));
  if (InGroup(kind, kGraphicArcHalfArrow, kArcSweeps) >= 0)
    return ArcPlan(kind, kGraphicArcHalfArrow, false, kHeadHalfLeft, false, lw);
  if (InGroup(kind, kGraphicArcHalfArrowBack, kArcSweeps) >= 0)
    return ArcPlan(kind, kGraphicArcHalfArrowBack, true, kHeadHalfLeft, true, lw);
  if (InGroup(kind, kGraphicArc, kArcSweeps) >= 0) return ArcPlan(kind, kGraphicArc, false, kHeadNone, false, lw);
  if (const int i = InGroup(kind, kGraphicBrackets, 3); i >= 0) {
    constexpr std::array<std::uint8_t, 3> forms{kBracketSquare, kBracketCurly, kBracketRound};
    TGraphicPlan plan = AreaPlan(TShapeKind::Brackets, TFillKind::Solid);
    plan.BracketForm = forms[static_cast<std::size_t>(i)];
    return plan;
  }
  if (const int i = InGroup(kind, kGraphicDoubleArrow, kHeadSizes); i >= 0) {
    TGraphicPlan plan = LinePlan(kHeadFullFilled, HeadSize(i, lw));
    plan.Heads.EndHead = kHeadFullFilled;
    return plan;
  }
  if (const int i = InGroup(kind, kGraphicEquilibrium, kHeadSizes); i >= 0) {
    TGraphicPlan plan = LinePlan(kHeadNone, HeadSize(i, lw));
    plan.Heads.StartHead2 = kHeadHalfRight;
    plan.Heads.EndHead = kHeadHalfLeft;
    plan.Heads.Double = lw;
    return plan;
  }
  switch (kind) {
    case kGraphicRect:
      return AreaPlan(TShapeKind::Rect, TFillKind::Hollow);
    case kGraphicShadowRect:
      return AreaPlan(TShapeKind::Rect, TFillKind::SolidWhite, true);
    case kGraphicRoundRect:
      return AreaPlan(TShapeKind::RoundRect, TFillKind::Hollow);
    case kGraphicShadowRoundRect:
      return AreaPlan(TShapeKind::RoundRect, TFillKind::SolidWhite, true);
    case kGraphicCircle:
      return AreaPlan(TShapeKind::Circle, TFillKind::Hollow);
    case kGraphicShadedCircle:
      return AreaPlan(TShapeKind::Circle, TFillKind::Shaded);
    case kGraphicEllipse:
      return AreaPlan(TShapeKind::Ellipse, TFillKind::Hollow);
    case kGraphicShadedEllipse:
      return AreaPlan(TShapeKind::Ellipse, TFillKind::Shaded);
    case kGraphicLine:
      return PlainLine(1, false);
    case kGraphicBoldLine:
      return PlainLine(2, false);
    case kGraphicDashedLine:
      return PlainLine(1, true);
    case kGraphicShadedRect:
      return AreaPlan(TShapeKind::Rect, TFillKind::Shaded);
    case kGraphicShadedRoundRect:
      return AreaPlan(TShapeKind::RoundRect, TFillKind::Shaded);
    case kGraphicFilledRect:
      return AreaPlan(TShapeKind::Rect, TFillKind::Solid);
    case kGraphicFilledRoundRect:
      return AreaPlan(TShapeKind::RoundRect, TFillKind::Solid);
    case kGraphicFilledCircle:
      return AreaPlan(TShapeKind::Circle, TFillKind::Solid);
    case kGraphicFilledEllipse:
      return AreaPlan(TShapeKind::Ellipse, TFillKind::Solid);
    default:
      return {};
  }
}

TGrBrushInfo BrushOf(TFillKind fill, TColor color) {
  TGrBrushInfo brush = DefaultBrushInfo();
  brush.Color = color;
  switch (fill) {
    case TFillKind::Hollow:
      brush.Kind = kBrushNone;
      break;
    case TFillKind::Solid:
      brush.Kind = kBrushSolid;
      break;
    case TFillKind::SolidWhite:
      brush.Kind = kBrushSolid;
      brush.Color = kWhite;
      break;
    case TFillKind::Shaded:
      MakeShadedBrush(brush);
      break;
  }
  return brush;
}

/// Head sizes are figured in picture units; arrow styles hold them in points.
TArrowHeads InPoints(TArrowHeads heads, std::int32_t resolution) {
  const auto points = [resolution](std::int32_t units) {
    return units == 0 ? 0 : std::max(1, TrueRound(units * kPointsPerInch / resolution));
  };
  heads.HeadLength = points(heads.HeadLength);
  heads.HeadWidth = points(heads.HeadWidth);
  heads.Double = points(heads.Double);
  return heads;
}

/// The tangent of a cubic curve from the control points around an anchor.
TRPoint Tangent(TRPoint from, TRPoint to) { return {(to.X - from.X) * kBezierCircle, (to.Y - from.Y) * kBezierCircle}; }

/// The highest mass number that a label's leading digits are taken for.
constexpr std::int32_t kMaxLabelMass = 999;
constexpr std::size_t kMaxMassDigits = 3;

/// A label that begins with a mass number and goes on with a letter ("13CH3") is split into the two.
std::int32_t SplitMassNumber(std::string& label) {
  std::size_t digits = 0;
  while (digits < label.size() && IsDecDigit(label[digits])) ++digits;
  if (digits == 0 || digits > kMaxMassDigits || digits == label.size() || !IsLetter(label[digits])) return 0;
  const std::int32_t mass = std::stoi(label.substr(0, digits));
  if (mass < 1 || mass > kMaxLabelMass) return 0;
  label.erase(0, digits);
  return mass;
}

}  // namespace

TCHMProcessor::TCHMProcessor() = default;
TCHMProcessor::~TCHMProcessor() = default;

// --- Bond codes ---------------------------------------------------------------------------------------------------

std::uint8_t TCHMProcessor::LineKind(std::uint8_t style, std::uint8_t order) {
  switch (order) {
    case 1:
      switch (style) {
        case chm::kStyleDashed:
        case chm::kStyleHashBand:
        case chm::kStyleHashWedgeFromEnd:
        case chm::kStyleHashWedge:
          return kOrderHash;
        case chm::kStyleBoldBand:
        case chm::kStyleWedgeFromEnd:
        case chm::kStyleWedge:
        case chm::kStyleWedgeFromEndToo:
        case chm::kStyleWedgeToo:
          return kOrderWedge;
        case chm::kStyleWavy:
          return kOrderWavy;
        case chm::kStyleDativeFromEnd:
        case chm::kStyleDative:
          return kOrderCoordinating;
        default:
          return kOrderSingle;
      }
    case 2:
      return kOrderDouble;
    case 3:
      return kOrderTriple;
    default:
      return kOrderSingle;
  }
}

void TCHMProcessor::ApplyBondKind(TEdBond& bond, std::uint8_t style, std::uint8_t order) {
  const std::uint8_t kind = LineKind(style, order);
  if (kind == kOrderSingle) return;
  bond.SetOrder(kind);
  if (order != 1) return;
  switch (style) {
    case chm::kStyleDashed:
      bond.Position = kHashDashed;
      break;
    case chm::kStyleHashBand:
    case chm::kStyleBoldBand:
      bond.Position = kWedgeBand;
      break;
    case chm::kStyleHashWedgeFromEnd:
    case chm::kStyleWedgeFromEnd:
    case chm::kStyleWedgeFromEndToo:
    case chm::kStyleDativeFromEnd:
      bond.Reverse();
      break;
    default:
      break;
  }
}

double TCHMProcessor::BondLength(const TMemBond& bond) const {
  const auto inList = [this](std::int32_t i) { return i >= 0 && i < static_cast<std::int32_t>(atoms_.size()); };
  if (!inList(bond.Begin) || !inList(bond.End)) return kFallbackBondLength;
  const TMemAtom& a = atoms_[static_cast<std::size_t>(bond.Begin)];
  const TMemAtom& b = atoms_[static_cast<std::size_t>(bond.End)];
  return std::hypot(static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y);
}

// --- Structures ---------------------------------------------------------------------------------------------------

bool TCHMProcessor::BuildMolecule() {
  if (atoms_.empty()) return true;
  const TCurrentStylesGuard restore;
  auto mol = std::make_unique<TEdMol>(picture_.get());
  TAtomStyle atomStyle;
  atomStyle.Switches[2] = false;  // show every carbon label
  atomStyle.Switches[3] = false;  // show terminal carbon labels
  std::vector<TEdAtom*> made;
  made.reserve(atoms_.size());
  // Mass numbers stand in front of the labels of isotopes; they are the atoms' own once the labels are read.
  std::vector<std::int32_t> masses(atoms_.size(), 0);
  // Atoms and bonds that the file marks as dropped are left out, and so are the bonds of dropped atoms:
  // no bond may name an atom that is not in the molecule.
  for (const TMemAtom& record : atoms_) {
    if (record.Kind == chm::kAtomDropped) {
      made.push_back(nullptr);
      continue;
    }
    const bool ownStyle = record.LabelSize != 0;
    const std::int32_t fontId = ownStyle ? record.LabelFont : settings_.LabelFont;
    const std::uint8_t face = ownStyle ? record.LabelFace : settings_.LabelFace;
    const std::int32_t size = std::max(1, 2 * (ownStyle ? record.LabelSize : settings_.LabelSize));
    atomStyle.SetFontName(FontNameFromID(fontId), ColorFromIndex(record.Color), FontStyleOfFace(face));
    atomStyle.ScaleSizes(size, std::max(1, size * 4 / 5), std::max(1, size * 4 / 5));
    EditorState().CurrentAtomStyle = &atomStyle;
    TEdAtom* atom = AddEdAtom(*picture_, CarbonElement(), mol.get(), static_cast<float>(record.X),
                              static_cast<float>(record.Y), 0, 1.0f);
    if (atom == nullptr) return false;
    if (!record.Label.empty()) {
      std::string label = record.Label;
      masses[made.size()] = SplitMassNumber(label);
      atom->SetLabel(label, record.Kind == chm::kAtomReversedLabel);
    }
    made.push_back(atom);
  }
  const std::int32_t lw = std::max(1, settings_.LineWidth);
  const auto wedgeWidth = static_cast<std::uint16_t>(3 * settings_.BoldWidth / 2);
  // The styles stay current until the labels are interpreted below, which builds groups with them.
  std::unique_ptr<TBondStyle> bondStyleOwner;
  for (const TMemBond& record : bonds_) {
    // Indices were checked while reading; a bond of an atom to itself or a repeated pair is refused below.
    TEdAtom* begin = made[static_cast<std::size_t>(record.Begin)];
    TEdAtom* end = made[static_cast<std::size_t>(record.End)];
    if (record.Style == chm::kDroppedBond || begin == nullptr || end == nullptr) continue;
    bondStyleOwner = std::make_unique<TBondStyle>();
    TBondStyle& bondStyle = *bondStyleOwner;
    bondStyle.SetColor(ColorFromIndex(record.Color));
    switch (LineKind(record.Style, record.Order)) {
      case kOrderWedge:
      case kOrderHash:
        bondStyle.ScaleAllSizes(lw, wedgeWidth, settings_.HashSpacing);
        break;
      case kOrderCoordinating: {
        const std::int32_t penWidth = std::max(1, bondStyle.Pens[kDativePen]->Info.Width);
        bondStyle.ScaleSizes(lw, std::max(1, TrueRound(static_cast<double>(bondStyle.Dims[0]) * lw / penWidth)));
        break;
      }
      case kOrderWavy:
        bondStyle.ScaleAllSizes(lw, wedgeWidth, std::max(1, TrueRound(wedgeWidth / 2.0)));
        break;
      default:
        bondStyle.ScaleSizes(lw, std::max(1, TrueRound(BondLength(record) * settings_.BondSpacing / 100.0)));
        break;
    }
    EditorState().CurrentBondStyle = &bondStyle;
    TEdBond* bond = begin == end ? nullptr : AddEdSingleBond(begin, end, 1.0f);
    if (bond == nullptr) return false;
    if (record.Order != chm::kKeepOrder) {
      ApplyBondKind(*bond, record.Style, record.Order);
      bond->UpdateWidth();
    }
  }
  TakeLabelsAsShown(*mol);
  RefreshMoleculeBonds(*mol);
  mol->InterpretAtomLabels();
  ParseAtomLabels(*mol);
  for (std::size_t i = 0; i < atoms_.size(); ++i) {
    if (masses[i] == 0 || made[i] == nullptr) continue;
    TEdAtom& atom = *made[i];
    if (atom.HasLabel()) {
      // A label that stays a label keeps its digits.
      atom.SetLabel(atoms_[i].Label, atoms_[i].Kind == chm::kAtomReversedLabel);
      continue;
    }
    atom.MassNumber = masses[i];
    atom.Display.ShowMass = true;
  }
  mol->RecalcGeometry();
  if (mol->Atoms().Count() > 0) mol.release()->InsertIntoPicture(*picture_, -1);
  return true;
}

// --- Texts --------------------------------------------------------------------------------------------------------

void TCHMProcessor::ConvertTexts() {
  const std::int32_t resolution = picture_->Resolution();
  for (const TStoreTextMem& text : texts_) {
    if (text.Runs.empty() || text.Chars.empty()) continue;
    try {
      TFontStyle defaultFont(DefaultFontInfo(), resolution);
      TParFormat paragraph = DefaultParRecord();
      paragraph.Justification = AlignmentFromJustification(text.Justification);
      if (text.LineHeight > 1) {
        paragraph.LineSpacingMode = kSpacingExactly;
        paragraph.LineSpacingAt = UnitsToPixels(LengthUnit::Point, text.LineHeight, resolution);
      }
      TParStyle parStyle(paragraph);
      TFormatText formatted(&parStyle, std::max(1, text.Bounds.Right - text.Bounds.Left), &defaultFont);
      formatted.Resolution = resolution;
      // A run covers the characters after the previous run up to the next run's first character; the last
      // one runs to the end of the text.
      std::int64_t first = 0;
      for (std::size_t i = 0; i < text.Runs.size(); ++i) {
        const TCHMStyleRun& run = text.Runs[i];
        TGrFontInfo font;
        font.Name = FontNameFromID(run.Font);
        font.Style = FontStyleOfFace(run.Face);
        font.Size = std::max(1, 2 * static_cast<std::int32_t>(run.Size));
        font.Color = ColorFromIndex(run.Color);
        const std::int64_t last = i + 1 < text.Runs.size() ? std::int64_t{text.Runs[i + 1].First} - 1 : kRunToEnd;
        AddRun(formatted, text, first, last, font, IsFormulaFace(run.Face));
        first = last + 1;
      }
      PlaceText(text, formatted);
    } catch (const EFail&) {
      // A text that cannot be laid out is left out; reading goes on.
    }
    runFonts_.clear();
  }
}

void TCHMProcessor::AddRun(TFormatText& formatted, const TStoreTextMem& text, std::int64_t from, std::int64_t to,
                           const TGrFontInfo& font, bool formula) {
  if (to < from || from < 0 || from >= static_cast<std::int64_t>(text.Chars.size())) return;
  const auto first = static_cast<std::size_t>(from);
  const auto last = static_cast<std::size_t>(to);
  const std::int32_t resolution = picture_->Resolution();
  runFonts_.push_back(std::make_unique<TFontStyle>(font, resolution));
  TFontStyle* normal = runFonts_.back().get();
  const auto insert = [&](TFontStyle* style, std::size_t from, std::size_t to) {
    InsertTextRange(formatted, text.Chars, from, to, style, nullptr);
  };
  if (!formula) {
    insert(normal, first, last);
    return;
  }
  TGrFontInfo subscript = font;
  subscript.Style |= kFontSubscript;
  runFonts_.push_back(std::make_unique<TFontStyle>(subscript, resolution));
  TFontStyle* lowered = runFonts_.back().get();
  // Pieces change at every change between digits and other characters and alternate normal and
  // subscript, the first normal: digits at the very start of a formula stay on the line.
  const std::size_t end = std::min(last, text.Chars.size() - 1);
  std::size_t pieceStart = first;
  bool digits = IsDecDigit(text.Chars[first]);
  bool low = false;
  for (std::size_t i = first + 1; i <= end; ++i) {
    if (IsDecDigit(text.Chars[i]) == digits) continue;
    insert(low ? lowered : normal, pieceStart, i - 1);
    low = !low;
    pieceStart = i;
    digits = !digits;
  }
  insert(low ? lowered : normal, pieceStart, end);
}

void TCHMProcessor::PlaceText(const TStoreTextMem& text, const TFormatText& formatted) {
  const TRRect rect{static_cast<float>(text.Bounds.Left), static_cast<float>(text.Bounds.Top),
                    static_cast<float>(text.Bounds.Right + 1), static_cast<float>(text.Bounds.Bottom)};
  std::unique_ptr<TDrawText> object = TDrawText::CreateWithText(*picture_, false, formatted, rect);
  TGraphObject* placed = picture_->Insert(std::move(object));
  if (placed == nullptr) return;
  if (text.Rotation != 0) {
    const double angle = -text.Rotation * std::numbers::pi / 180.0;
    placed->Rotate(PointToRPoint(text.Position), static_cast<float>(std::sin(angle)),
                   static_cast<float>(std::cos(angle)));
    const TRRect bounds{static_cast<float>(text.Bounds.Left), static_cast<float>(text.Bounds.Top),
                        static_cast<float>(text.Bounds.Right), static_cast<float>(text.Bounds.Bottom)};
    TRPoint scale{};
    TRPoint offset{};
    CalcRRectMapping(placed->GetBounds(), bounds, scale, offset);
    placed->Scale(scale, offset);
  }
  placed->Update();
}

// --- Graphics and curves ------------------------------------------------------------------------------------------

void TCHMProcessor::ConvertGraphics() {
  for (const TArrowMem& graphic : graphics_) {
    if (graphic.Kind == chm::kSkippedGraphic) continue;
    try {
      ConvertGraphic(graphic);
    } catch (const EFail&) {
      // The object is missing; reading goes on.
    }
  }
}

void TCHMProcessor::ConvertGraphic(const TArrowMem& graphic) {
  const std::int32_t lw = std::max(1, settings_.LineWidth);
  const TGraphicPlan plan = PlanGraphic(graphic.Kind, lw);
  if (plan.Shape == TShapeKind::None) return;
  TPicture& picture = *picture_;
  const TColor color = ColorFromIndex(graphic.Color);
  TGrPenInfo penInfo{plan.PenWidths * lw, plan.Dashed ? kPenDash : kPenSolid, color};
  TPenStyle* pen = picture.AddStyleAs(TPenStyle(penInfo));
  const TStyleHold holdPen(picture, pen);
  TArrowStyle* arrow =
      picture.AddStyleAs(TArrowStyle(InPoints(plan.Heads, picture.Resolution()), picture.Resolution()));
  const TStyleHold holdArrow(picture, arrow);
  TBrushStyle* brush = picture.AddStyleAs(TBrushStyle(BrushOf(plan.Fill, color)));
  const TStyleHold holdBrush(picture, brush);
  const TRPoint p1 = PointToRPoint(graphic.P1);
  const TRPoint p2 = PointToRPoint(graphic.P2);
  const float radius = std::hypot(p1.X - p2.X, p1.Y - p2.Y);
  const TRRect box{std::min(p1.X, p2.X), std::min(p1.Y, p2.Y), std::max(p1.X, p2.X), std::max(p1.Y, p2.Y)};
  std::unique_ptr<TGraphObject> object;
  switch (plan.Shape) {
    case TShapeKind::Line:
      object = std::make_unique<TDrawLine>(&picture, p1.X, p1.Y, p2.X, p2.Y, pen, arrow);
      break;
    case TShapeKind::Arc: {
      // The far end is P1 turned about the centre P2 by the sweep; the arc runs clockwise on the page from
      // its start to its end, so a counter-clockwise sweep starts at the far end.
      TRPoint turned = p1;
      const double sweep = plan.Sweep * std::numbers::pi / 180.0;
      RotatePointSinCos(turned.X, turned.Y, p2.X, p2.Y, static_cast<float>(std::cos(sweep)),
                        static_cast<float>(std::sin(sweep)));
      const TRPoint from = plan.Sweep < 0 ? p1 : turned;
      const TRPoint to = plan.Sweep < 0 ? turned : p1;
      object = std::make_unique<TDrawArc>(&picture, p2.X - radius, p2.Y - radius, p2.X + radius, p2.Y + radius, from.X,
                                          from.Y, to.X, to.Y, pen, arrow);
      break;
    }
    case TShapeKind::Rect:
    case TShapeKind::RoundRect: {
      std::unique_ptr<TDrawShape> shape;
      if (plan.Shape == TShapeKind::Rect)
        shape = std::make_unique<TDrawRect>(&picture, box.Left, box.Top, box.Right, box.Bottom, pen, brush);
      else
        shape = std::make_unique<TDrawRoundRect>(&picture, box.Left, box.Top, box.Right, box.Bottom, kRoundRectCorner,
                                                 pen, brush);
      if (plan.Shadow) shape->SetShadow({kShadowOn, color, kShadowOffsetPerWidth * lw, kShadowOffsetPerWidth * lw});
      object = std::move(shape);
      break;
    }
    case TShapeKind::Circle:
    case TShapeKind::Ellipse: {
      const float minor = plan.Shape == TShapeKind::Circle ? radius : radius / 2;
      auto oval = std::make_unique<TDrawEllipse>(&picture, p2.X - radius, p2.Y - minor, p2.X + radius, p2.Y + minor,
                                                 pen, brush);
      if (plan.Shape == TShapeKind::Ellipse) {
        const double dx = static_cast<double>(p1.X) - p2.X;
        const double angle = dx == 0 ? -std::numbers::pi / 2 : -std::atan((static_cast<double>(p1.Y) - p2.Y) / dx);
        oval->Rotate(p2, static_cast<float>(std::sin(angle)), static_cast<float>(std::cos(angle)));
      }
      object = std::move(oval);
      break;
    }
    case TShapeKind::Brackets: {
      auto brackets = std::make_unique<TDrawBrackets>(plan.BracketForm, &picture, pen, brush);
      brackets->SetFrameRect(box);
      object = std::move(brackets);
      break;
    }
    case TShapeKind::None:
      break;
  }
  if (object) picture.Insert(std::move(object));
}

void TCHMProcessor::ConvertCurves() {
  TPicture& picture = *picture_;
  const std::int32_t lw = std::max(1, settings_.LineWidth);
  for (const TSplineMem& curve : curves_) {
    const std::vector<TRPoint>& p = curve.Points;
    if (p.size() < kMinCurvePoints) continue;
    const TColor color = ColorFromIndex(curve.Color);
    const bool bold = (curve.Flags & kCurveBold) != 0;
    const TGrPenInfo penInfo{bold ? 2 * lw : lw, (curve.Flags & kCurveDashed) ? kPenDash : kPenSolid, color};
    TArrowHeads heads;
    if (curve.Flags & kCurveEndFull) heads.EndHead = kHeadFullFilled;
    if (curve.Flags & kCurveStartFull) heads.StartHead = kHeadFullFilled;
    if (curve.Flags & kCurveEndHalf) heads.EndHead = kHeadHalfLeft;
    if (curve.Flags & kCurveStartHalf) heads.StartHead = kHeadHalfRight;
    if (curve.Flags & kCurveAnyHead) SetSize(heads, bold ? TSize{5 * lw, lw} : TSize{2 * lw, lw / 2});
    // The points run control, anchor, control for every anchor.
    TGeomShape outline;
    outline.AddPoint(p[1].X, p[1].Y);
    TRPoint lastTangent{};
    for (std::size_t i = 0; i + 5 < p.size(); i += 3) {
      const TRPoint out = Tangent(p[i], p[i + 2]);
      lastTangent = Tangent(p[i + 3], p[i + 5]);
      outline.AddBezierPoint(p[i + 4].X, p[i + 4].Y, out.X, out.Y, lastTangent.X, lastTangent.Y);
    }
    const bool closed = (curve.Flags & kCurveClosed) != 0;
    const bool filled = (curve.Flags & kCurveFilled) != 0;
    if (closed) {
      const TRPoint first = Tangent(p[0], p[2]);
      outline.CloseBezier(lastTangent.X, lastTangent.Y, first.X, first.Y);
    } else if (filled) {
      outline.Close();
    }
    try {
      TPenStyle* pen = picture.AddStyleAs(TPenStyle(penInfo));
      const TStyleHold holdPen(picture, pen);
      if (closed || filled) {
        const TFillKind fill = filled ? TFillKind::Solid : TFillKind::Hollow;
        TBrushStyle* brush = picture.AddStyleAs(TBrushStyle(BrushOf(fill, color)));
        const TStyleHold holdBrush(picture, brush);
        picture.Insert(std::make_unique<TDrawPolygon>(&picture, outline, pen, brush));
      } else {
        TArrowStyle* arrow =
            picture.AddStyleAs(TArrowStyle(InPoints(heads, picture.Resolution()), picture.Resolution()));
        const TStyleHold holdArrow(picture, arrow);
        picture.Insert(std::make_unique<TDrawPolyline>(&picture, outline, pen, arrow));
      }
    } catch (const EFail&) {
      // The curve is missing; reading goes on.
    }
  }
}

void TCHMProcessor::MoveObjects(const TRect& rect) {
  if (!picture_ || (rect.Left == 0 && rect.Top == 0)) return;
  for (std::int32_t i = 0; i < picture_->ObjectCount(); ++i)
    picture_->Objects().At(i)->Move(static_cast<float>(rect.Left), static_cast<float>(rect.Top));
}

}  // namespace ventrolo
