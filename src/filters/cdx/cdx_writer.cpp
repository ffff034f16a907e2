#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/stream.h"
#include "chem/elements/element_table.h"
#include "document/pages/document_page.h"
#include "document/pages/graph_document.h"
#include "document/pages/page_struct.h"
#include "document/pages/picture.h"
#include "document/shapes/draw_group.h"
#include "document/styles/atom_style.h"
#include "document/styles/bond_style.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "filters/cdx/cdx_graph_port.h"
#include "filters/cdx/cdx_processor.h"
#include "filters/framework/reported_io.h"
#include "filters/framework/run_faces.h"

namespace ventrolo {

namespace {

constexpr std::string_view kCreationProgram = "Ventrolo";
constexpr std::int64_t kMaxCoord = 2147483547;
constexpr TColor kPlaceholderColor = 0xFFFFFFFF;
constexpr TColor kWhite = 0xFFFFFF;
constexpr std::size_t kFirstRealColor = 3;
constexpr std::uint16_t kLabelFace = kFaceFormula;
constexpr std::int16_t kNodeTypeLabel = 0;
constexpr std::uint16_t kFontPlatform = 1;
constexpr std::size_t kArcSegments = 24;
/// Font escapements are tenths of a degree.
constexpr double kTenthsPerDegree = 10.0;
constexpr std::int32_t kCarbonNumber = 6;
/// The kinds of chemical drawing objects that travel as a group of what they paint.
constexpr std::array<std::uint8_t, 6> kPaintedGroupKinds{168, 169, 170, 211, 212, 220};
/// Bond-style words: double and triple spacing, wedge width, hash spacing.
constexpr std::size_t kDimDoubleSpacing = 0;
constexpr std::size_t kDimTripleSpacing = 2;
constexpr std::size_t kDimWedgeWidth = 4;
constexpr std::size_t kDimHashSpacing = 6;
/// Reading widens the bold width by half for the wedges; writing gives the width the reader expects.
constexpr double kBoldWidthPerWedge = 2.0 / 3.0;
constexpr double kMinBondLength = 1e-6;

/// The label the atom shows: its own text, or the element with the hydrogens it shows; empty when the
/// label is hidden.
std::string DisplayedLabel(const TEdAtom& atom) {
  std::string shown = atom.GetExportLabelText();
  if (!shown.empty() || !atom.IsLabelShown()) return shown;
  shown = atom.GetElementText();
  if (atom.ShowsHydrogens() && atom.Hydrogens > 0) {
    shown += 'H';
    if (atom.Hydrogens > 1) shown += std::to_string(atom.Hydrogens);
  }
  return shown;
}

}  // namespace

namespace cdx {

namespace {

/// Coordinates and angles are rounded; beyond the range a file value can take they stop at its end.
std::int32_t RoundClamped(double value) {
  const double rounded = std::round(value);
  if (rounded > static_cast<double>(kMaxCoord)) return 2147483647;
  if (rounded < -static_cast<double>(kMaxCoord)) return -2147483647;
  return static_cast<std::int32_t>(rounded);
}

}  // namespace

std::int32_t UnitsToCoord(double units) { return RoundClamped(units * kCoordPerUnit); }

}  // namespace cdx

// --- Items ------------------------------------------------------------------------------------------------------

std::int32_t TCDXProcessor::BeginObject(std::uint16_t tag, bool withZOrder) {
  const std::int32_t id = ++nextId_;
  stream_->WriteWord(tag);
  stream_->WriteLong(id);
  if (withZOrder) WriteWordProperty(cdx::kZOrder, static_cast<std::uint16_t>(++nextZ_));
  return id;
}

void TCDXProcessor::EndObject() { stream_->WriteWord(0); }

void TCDXProcessor::WritePropertyTag(std::uint16_t tag, std::int64_t length) {
  stream_->WriteWord(tag);
  if (length < cdx::kLongLength) {
    stream_->WriteWord(static_cast<std::uint16_t>(length));
  } else {
    stream_->WriteWord(cdx::kLongLength);
    stream_->WriteLong(static_cast<std::int32_t>(length));
  }
}

void TCDXProcessor::WriteWordProperty(std::uint16_t tag, std::uint16_t value) {
  WritePropertyTag(tag, 2);
  stream_->WriteWord(value);
}

void TCDXProcessor::WriteByteProperty(std::uint16_t tag, std::uint8_t value) {
  WritePropertyTag(tag, 1);
  stream_->WriteByte(value);
}

void TCDXProcessor::WriteCoordProperty(std::uint16_t tag, double units) {
  WritePropertyTag(tag, 4);
  stream_->WriteLong(cdx::UnitsToCoord(units));
}

void TCDXProcessor::WritePointProperty(std::uint16_t tag, double x, double y) {
  WritePropertyTag(tag, 8);
  stream_->WriteLong(cdx::UnitsToCoord(y));
  stream_->WriteLong(cdx::UnitsToCoord(x));
}

void TCDXProcessor::WriteRectProperty(std::uint16_t tag, double left, double top, double right, double bottom) {
  WritePropertyTag(tag, 16);
  for (const double v : {top, left, bottom, right}) stream_->WriteLong(cdx::UnitsToCoord(v));
}

void TCDXProcessor::WriteStringProperty(std::uint16_t tag, std::string_view text) {
  WritePropertyTag(tag, static_cast<std::int64_t>(text.size()) + 2);
  stream_->WriteWord(0);
  stream_->Write(text.data(), text.size());
}

void TCDXProcessor::WriteTextProperty(std::string_view text, const TCDXStyleRun& run) {
  WritePropertyTag(cdx::kTextChars, static_cast<std::int64_t>(text.size()) + 12);
  stream_->WriteWord(1);
  for (const std::uint16_t v : {run.First, run.Font, run.Face, run.Size, run.Color}) stream_->WriteWord(v);
  stream_->Write(text.data(), text.size());
}

void TCDXProcessor::WriteCurvePoints(std::span<const TPoint> points) {
  // Each vertex three times: the control points coincide with the anchor, so the segments are straight.
  constexpr int kCopies = 3;
  constexpr std::int64_t kPointBytes = 8;
  WritePropertyTag(cdx::kCurvePoints, 2 + kCopies * kPointBytes * static_cast<std::int64_t>(points.size()));
  stream_->WriteWord(static_cast<std::uint16_t>(kCopies * points.size()));
  for (const TPoint& pt : points)
    for (int k = 0; k < kCopies; ++k) {
      stream_->WriteLong(cdx::UnitsToCoord(pt.Y));
      stream_->WriteLong(cdx::UnitsToCoord(pt.X));
    }
}

std::uint16_t TCDXProcessor::ColorIndex(TColor color) {
  const auto found = std::find(exportColors_.begin() + kFirstRealColor, exportColors_.end(), color);
  if (found != exportColors_.end()) return static_cast<std::uint16_t>(found - exportColors_.begin());
  exportColors_.push_back(color);
  return static_cast<std::uint16_t>(exportColors_.size() - 1);
}

std::uint16_t TCDXProcessor::FontId(const std::string& name) {
  const auto found = std::find(exportFonts_.begin(), exportFonts_.end(), name);
  if (found != exportFonts_.end()) return static_cast<std::uint16_t>(found - exportFonts_.begin() + 1);
  exportFonts_.push_back(name);
  return static_cast<std::uint16_t>(exportFonts_.size());
}

// --- Document ---------------------------------------------------------------------------------------------------

bool TCDXProcessor::WriteDocument(TBaseStream& stream, TPicture& picture) {
  stream_ = &stream;
  nextId_ = 0;
  nextZ_ = 0;
  exportColors_ = {kPlaceholderColor, kPlaceholderColor, kPlaceholderColor, 0};
  exportFonts_.clear();
  TCDXGraphPort port(*this);
  port_ = &port;
  TColor background = kWhite;
  const TDocumentPage* page = nullptr;
  if (TGraphDocument* document = picture.Owner()) page = document->FindPageByPicture(&picture);
  if (page) background = page->Color;
  stream.Write(cdx::kHeaderBlock.data(), cdx::kHeaderBlock.size());
  WriteStringProperty(cdx::kCreationProgram, kCreationProgram);
  BeginObject(cdx::kPage, false);
  if (page) {
    WriteByteProperty(cdx::kPrintMarginsSet, 1);
    WriteCoordProperty(cdx::kPageWidth, page->PageFormat().pageWidth);
    WriteCoordProperty(cdx::kPageHeight, page->PageFormat().pageHeight);
  }
  const bool written = WriteObjects(picture) && stream.Status() == 0;
  EndObject();
  WriteTables(background);
  EndObject();
  port_ = nullptr;
  // A stream that failed while the tables or end tags were written leaves a cut-off file.
  return written && stream.Status() == 0;
}

void TCDXProcessor::WriteTables(TColor background) {
  WritePropertyTag(
      cdx::kFontTable, 4 + [this] {
        std::int64_t n = 0;
        for (const std::string& name : exportFonts_) n += 6 + static_cast<std::int64_t>(name.size());
        return n;
      }());
  stream_->WriteWord(kFontPlatform);
  stream_->WriteWord(static_cast<std::uint16_t>(exportFonts_.size()));
  // The table lists the fonts sorted by name; each keeps the id of its first use.
  std::vector<std::size_t> order(exportFonts_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [this](std::size_t a, std::size_t b) { return exportFonts_[a] < exportFonts_[b]; });
  for (const std::size_t i : order) {
    stream_->WriteWord(static_cast<std::uint16_t>(i + 1));
    stream_->WriteWord(0);
    stream_->WriteWord(static_cast<std::uint16_t>(exportFonts_[i].size()));
    stream_->Write(exportFonts_[i].data(), exportFonts_[i].size());
  }
  std::vector<TColor> colors{background};
  colors.insert(colors.end(), exportColors_.begin() + kFirstRealColor, exportColors_.end());
  WritePropertyTag(cdx::kColorTable, 2 + 6 * static_cast<std::int64_t>(colors.size()));
  stream_->WriteWord(static_cast<std::uint16_t>(colors.size()));
  for (const TColor c : colors)
    for (const int shift : {0, 8, 16}) stream_->WriteWord(static_cast<std::uint16_t>(((c >> shift) & 0xFF) << 8));
}

bool TCDXProcessor::WriteObjects(TPicture& picture) {
  for (std::int32_t i = 0; i < picture.ObjectCount(); ++i) {
    TGraphObject* object = picture.Objects().At(i);
    if (auto* mol = dynamic_cast<TEdMol*>(object)) {
      WriteFragment(*mol);
    } else if (std::find(kPaintedGroupKinds.begin(), kPaintedGroupKinds.end(), object->GetKind()) !=
               kPaintedGroupKinds.end()) {
      WritePaintedGroup(*object);
    } else if (auto* group = dynamic_cast<TDrawGroup*>(object)) {
      BeginObject(cdx::kGroup, false);
      TPicture members(nullptr, cdx::kPictureResolution);
      for (std::int32_t m = 0; m < group->Members.Count(); ++m) members.Insert(group->Members.At(m)->Clone(members));
      const bool ok = WriteObjects(members);
      EndObject();
      if (!ok) return false;
    } else {
      object->Paint(*port_);
    }
    if (stream_->Status() != 0) return false;
  }
  return true;
}

void TCDXProcessor::WritePaintedGroup(TGraphObject& object) {
  BeginObject(cdx::kGroup, false);
  object.Paint(*port_);
  EndObject();
}

// --- Structures -------------------------------------------------------------------------------------------------

void TCDXProcessor::WriteFragment(TEdMol& mol) {
  BeginObject(cdx::kFragment);
  for (std::int32_t i = 0; i < mol.Atoms().Count(); ++i) WriteNode(*mol.Atoms().At(i));
  for (std::int32_t i = 0; i < mol.Bonds().Count(); ++i) WriteBond(*mol.Bonds().At(i));
  EndObject();
  for (std::int32_t i = 0; i < mol.Atoms().Count(); ++i) mol.Atoms().At(i)->Mark(1) = 0;
}

void TCDXProcessor::WriteNode(TEdAtom& atom) {
  atom.Mark(1) = BeginObject(cdx::kNode);
  WritePointProperty(cdx::kPosition, atom.X, atom.Y);
  const std::string symbol = atom.Element != nullptr ? atom.Element->Symbol : std::string();
  const std::string shown = DisplayedLabel(atom);
  // A label that stands for one element atom is written as that element, so that readers that do not
  // parse labels still see the element; abbreviations and other labels go as text alone.
  const bool elementLabel = atom.HasLabel() && !atom.Group && atom.Element != nullptr &&
                            atom.Element->AtomicNumber > 0 && !atom.IsLabelElement() && !atom.IsAttachmentElement() &&
                            symbol != "D " && symbol != "T ";
  if (atom.HasLabel() && !elementLabel && !atom.IsAttachmentElement()) {
    WriteWordProperty(cdx::kNodeType, kNodeTypeLabel);
    if (!shown.empty()) WriteLabel(atom, shown);
  } else if (atom.IsAttachmentElement()) {
    WriteWordProperty(cdx::kNodeType, static_cast<std::uint16_t>(cdx::kNodeExternalPoint));
  } else if (symbol == "D " || symbol == "T ") {
    WriteWordProperty(cdx::kNodeType, kNodeTypeLabel);
    WriteLabel(atom, symbol.substr(0, 1));
  } else {
    WriteWordProperty(cdx::kNodeType, cdx::kNodeElement);
    WriteWordProperty(cdx::kElement, static_cast<std::uint16_t>(atom.Element ? atom.Element->AtomicNumber : 6));
    // Readers that take no hydrogens from the label read the count, none included (a boron held at one bond
    // is no BH2); carbons get theirs from the valence unless the atom is held at another.
    if (atom.Element != nullptr && (atom.Element->AtomicNumber != kCarbonNumber || atom.ValenceFixed) &&
        atom.Hydrogens >= 0)
      WriteWordProperty(cdx::kHydrogenCount, static_cast<std::uint16_t>(atom.Hydrogens));
    if ((elementLabel || atom.IsLabelShown()) && !shown.empty()) WriteLabel(atom, shown);
  }
  // Charge and mass are the node's own, so that a reader that ignores labels keeps the compound.
  if (atom.Charge != 0 && !atom.Group) {
    // The four-byte form: readers take a one-byte charge as unsigned, which turns -1 into 255.
    WritePropertyTag(cdx::kCharge, 4);
    stream_->WriteLong(atom.Charge);
  }
  if (atom.MassNumber != kNaturalMass && atom.MassNumber > 0 && !atom.Group)
    WriteWordProperty(cdx::kIsotope, static_cast<std::uint16_t>(atom.MassNumber));
  EndObject();
}

void TCDXProcessor::WriteLabel(const TEdAtom& atom, std::string_view text) {
  BeginObject(cdx::kText);
  TCDXStyleRun run;
  const TGrFontInfo& font = atom.Style().SymbolFont->Info();
  run.Font = FontId(font.Name.empty() ? std::string("Arial") : font.Name);
  run.Face = kLabelFace | FaceOfFontStyle(font.Style);
  run.Size = static_cast<std::uint16_t>(std::max(1, font.Size) * 10);
  run.Color = ColorIndex(font.Color);
  WriteTextProperty(text, run);
  EndObject();
}

void TCDXProcessor::WriteBond(const TEdBond& bond) {
  BeginObject(cdx::kBond);
  const TCDXBondValues v = BondToCDX(bond);
  WritePropertyTag(cdx::kBondBegin, 4);
  stream_->WriteLong(bond.Atom1 ? bond.Atom1->Mark(1) : 0);
  WritePropertyTag(cdx::kBondEnd, 4);
  stream_->WriteLong(bond.Atom2 ? bond.Atom2->Mark(1) : 0);
  WriteWordProperty(cdx::kBondOrder, v.Order);
  WriteWordProperty(cdx::kBondDisplay, v.Display);
  WriteWordProperty(cdx::kBondDisplay2, v.Display2);
  WriteByteProperty(cdx::kBondTopology, v.Topology);
  WriteBondSizes(bond);
  const TGrPenInfo& pen = bond.Style().Pens[static_cast<std::size_t>(TEdBond::PenForOrder(bond.Order) - 1)]->Info;
  WriteWordProperty(cdx::kForeColor, ColorIndex(pen.Color));
  WriteCoordProperty(cdx::kLineWidth, pen.Width);
  EndObject();
}

void TCDXProcessor::WriteBondSizes(const TEdBond& bond) {
  const std::array<std::int32_t, 11>& dims = bond.Style().Dims;
  const double length = bond.GetLength();
  const auto spacing = [&](std::size_t word) {
    if (length > kMinBondLength)
      WriteWordProperty(cdx::kBondSpacing, static_cast<std::uint16_t>(std::lround(dims[word] / length * 1000)));
  };
  const double boldWidth = dims[kDimWedgeWidth] * kBoldWidthPerWedge;
  switch (bond.Order) {
    case kOrderDouble:
      spacing(kDimDoubleSpacing);
      break;
    case kOrderTriple:
      spacing(kDimTripleSpacing);
      break;
    case kOrderWedge:
    case kOrderWavy:
      WriteCoordProperty(cdx::kBoldWidth, boldWidth);
      break;
    case kOrderHash:
      WriteCoordProperty(cdx::kBoldWidth, boldWidth);
      WriteCoordProperty(cdx::kHashSpacing, dims[kDimHashSpacing]);
      break;
    default:
      break;
  }
}

// --- Free text --------------------------------------------------------------------------------------------------

void TCDXProcessor::WriteTextObject(std::string_view text, const TGrFontInfo& font, double x, double y,
                                    std::int32_t escapement) {
  BeginObject(cdx::kText);
  TCDXStyleRun run;
  run.Font = FontId(font.Name.empty() ? std::string("Arial") : font.Name);
  run.Face = FaceOfFontStyle(font.Style);
  run.Size = static_cast<std::uint16_t>(std::clamp(font.Size * 10, 1, 0xFFFF));
  run.Color = ColorIndex(font.Color);
  WriteTextProperty(text, run);
  WritePropertyTag(cdx::kIgnoreWarnings, 0);
  const double size = font.Size;
  if (escapement != 0) {
    const double a = escapement * std::numbers::pi / 1800.0;
    WritePointProperty(cdx::kPosition, x + 2 * size * std::sin(a), y + 2 * size * std::cos(a));
    WritePropertyTag(cdx::kRotationAngle, 4);
    stream_->WriteLong(cdx::RoundClamped(-escapement / kTenthsPerDegree * cdx::kAngleUnitsPerDegree));
  } else {
    WritePointProperty(cdx::kPosition, x, y + 2 * size);
  }
  EndObject();
}

// --- The port ---------------------------------------------------------------------------------------------------

namespace {

bool PenSolid(const TGraphPort& port) { return port.Pen().Info().Style == kPenSolid; }

}  // namespace

void TCDXGraphPort::WriteStroke() {
  TCDXProcessor& p = processor_;
  p.WriteWordProperty(cdx::kLineType, PenSolid(*this) ? cdx::kLineSolid : cdx::kLineDashed);
  p.WriteWordProperty(cdx::kForeColor, p.ColorIndex(Pen().Info().Color));
  p.WriteCoordProperty(cdx::kLineWidth, Pen().Info().Width);
}

void TCDXGraphPort::Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (PenIsNone(*this)) return;
  TCDXProcessor& p = processor_;
  p.BeginObject(cdx::kGraphic);
  p.WriteWordProperty(cdx::kGraphicType, cdx::kGraphicLine);
  p.WriteRectProperty(cdx::kBoundingBox, x1, y1, x2, y2);
  WriteStroke();
  p.EndObject();
}

void TCDXGraphPort::Polyline(std::span<const TPoint> points) {
  if (PenIsNone(*this) || points.size() < 2) return;
  TCDXProcessor& p = processor_;
  p.BeginObject(cdx::kCurve);
  p.WriteWordProperty(cdx::kCurveType, PenSolid(*this) ? cdx::kCurvePlain : cdx::kCurveDashed);
  p.WriteCurvePoints(points);
  WriteStroke();
  p.EndObject();
}

void TCDXGraphPort::Rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
  const bool pen = !PenIsNone(*this);
  const bool brush = Brush().Info().Kind != kBrushNone;
  if (!pen && !brush) return;
  TCDXProcessor& p = processor_;
  const bool sameColor = pen && PenSolid(*this) && Brush().Info().Color == Pen().Info().Color;
  if (brush) {
    p.BeginObject(cdx::kGraphic);
    p.WriteWordProperty(cdx::kGraphicType, cdx::kGraphicRectangle);
    p.WriteRectProperty(cdx::kBoundingBox, left, top, right, bottom);
    p.WriteWordProperty(cdx::kRectangleType, Brush().Info().Kind == kBrushSolid ? cdx::kRectFilled : cdx::kRectShaded);
    p.WriteCoordProperty(cdx::kLineWidth, sameColor ? Pen().Info().Width : 0);
    p.WriteWordProperty(cdx::kForeColor, p.ColorIndex(Brush().Info().Color));
    p.EndObject();
  }
  if (pen && !(brush && sameColor)) {
    p.BeginObject(cdx::kGraphic);
    p.WriteWordProperty(cdx::kGraphicType, cdx::kGraphicRectangle);
    p.WriteRectProperty(cdx::kBoundingBox, left, top, right, bottom);
    p.WriteWordProperty(cdx::kRectangleType, cdx::kRectPlain);
    WriteStroke();
    p.EndObject();
  }
}

void TCDXGraphPort::Polygon(std::span<const TPoint> points) {
  const bool pen = !PenIsNone(*this);
  const bool brush = Brush().Info().Kind != kBrushNone;
  if ((!pen && !brush) || points.size() < 2) return;
  TCDXProcessor& p = processor_;
  const bool sameColor = pen && PenSolid(*this) && Brush().Info().Color == Pen().Info().Color;
  auto curve = [&](std::uint16_t type, double width, TColor color) {
    p.BeginObject(cdx::kCurve);
    p.WriteWordProperty(cdx::kCurveType, type);
    p.WriteCurvePoints(points);
    p.WriteCoordProperty(cdx::kLineWidth, width);
    p.WriteWordProperty(cdx::kForeColor, p.ColorIndex(color));
    p.EndObject();
  };
  if (brush)
    curve(static_cast<std::uint16_t>(cdx::kCurveClosed |
                                     (Brush().Info().Kind == kBrushSolid ? cdx::kCurveFilled : cdx::kCurveShaded)),
          sameColor ? Pen().Info().Width : 0, Brush().Info().Color);
  if (pen && !(brush && sameColor))
    curve(static_cast<std::uint16_t>(cdx::kCurveClosed | (PenSolid(*this) ? cdx::kCurvePlain : cdx::kCurveDashed)),
          Pen().Info().Width, Pen().Info().Color);
}

void TCDXGraphPort::Arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t x3,
                        std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  // Counter-clockwise on the screen from the ray through (x3, y3) to the ray through (x4, y4).
  const double cx = (left + right) / 2.0;
  const double cy = (top + bottom) / 2.0;
  const double rx = std::abs(right - left) / 2.0;
  const double ry = std::abs(bottom - top) / 2.0;
  const double start = std::atan2(-(y3 - cy), x3 - cx);
  double sweep = std::atan2(-(y4 - cy), x4 - cx) - start;
  if (sweep <= 0) sweep += 2 * std::numbers::pi;
  std::vector<TPoint> points;
  for (std::size_t i = 0; i <= kArcSegments; ++i) {
    const double a = start + sweep * static_cast<double>(i) / kArcSegments;
    points.push_back({static_cast<std::int32_t>(std::lround(cx + rx * std::cos(a))),
                      static_cast<std::int32_t>(std::lround(cy - ry * std::sin(a)))});
  }
  Polyline(points);
}

void TCDXGraphPort::DeviceTextOut(TDeviceContext&, std::int32_t x, std::int32_t y, std::string_view text,
                                  std::span<const std::int32_t>) {
  if (text.empty()) return;
  processor_.WriteTextObject(text, Font().Info(), x, y, Font().Escapement());
}

// --- Entry ------------------------------------------------------------------------------------------------------

bool ExportCDX(TBaseStream& stream, TPicture& picture, const std::string& fileName, bool showErrors) {
  return WriteReporting(
      [&] {
        TCDXProcessor processor;
        return processor.WriteDocument(stream, picture);
      },
      fileName, showErrors);
}

}  // namespace ventrolo
