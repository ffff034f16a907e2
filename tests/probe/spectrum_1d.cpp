// probe spectrum make1d | describe | render: synthetic 1D spectra written as documents, every field of each
// spectrum object of a document (or of what an import brings from a spectrum file) as one JSON line, and a
// document's first page drawn as a PNG.
#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>

#include "base/safe_file_stream.h"
#include "commands.h"
#include "document/pages/graph_document.h"
#include "document/pages/picture.h"
#include "document/register_document.h"
#include "filters/document_file.h"
#include "filters/framework/filter_list.h"
#include "filters/framework/vt2_filter.h"
#include "filters/jcamp/jcamp_filter.h"
#include "filters/picture/picture_filters.h"
#include "json_line.h"
#include "spectra/oned/spectrum_builder.h"
#include "spectra/register_spectra.h"

namespace ventrolo::probe {
namespace {

constexpr int kDigits = 6;
constexpr std::int32_t kPageDpi = 300;
constexpr std::int64_t kMaxPoints = 1 << 22;
constexpr std::int32_t kMaxDpi = 1200;

std::optional<std::int64_t> WholeNumber(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

/// A new document holding what File > Import brings from a spectrum file, or else a document of ours.
std::unique_ptr<TGraphDocument> Load(const std::filesystem::path& file) {
  RegisterSpectrumFilters();
  if (FileKindOf(file) != TFileKind::Document &&
      FindFilterByExtension(FiltersWithFlag(FilterList(), kFilterImports), file)) {
    const std::unique_ptr<TPicture> imported = ImportWithFilter(file);
    std::unique_ptr<TGraphDocument> document = TGraphDocument::CreateNamed(file.string());
    if (!document || !document->CurrentPicture()) throw EFail("{} cannot be read", file.string());
    document->CurrentPicture()->AddPicture(*imported);
    return document;
  }
  TVt2Filter filter;
  filter.QuietImport = true;
  std::unique_ptr<TGraphDocument> document = filter.ImportDocument(file);
  if (!document) throw EFail("{} cannot be read", file.string());
  return document;
}

/// A Lorentzian line of the height at the centre with the half width.
double Lorentzian(double x, double centre, double halfWidth, double height) {
  const double d = (x - centre) / halfWidth;
  return height / (1 + d * d);
}

}  // namespace

int SpectrumMake1D(std::span<const std::string_view> args) {
  std::int64_t points = 0, labels = 0, integrals = 0, curves = 1;
  bool turned = false, regions = false, parameters = false;
  std::optional<std::filesystem::path> output;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view name = args[i];
    if (name == "--turned") {
      turned = true;
    } else if (name == "--regions") {
      regions = true;
    } else if (name == "--parameters") {
      parameters = true;
    } else if (name.starts_with("--")) {
      if (i + 1 >= args.size()) return Fail(fmt::format("a value is missing after {}", name));
      const std::optional<std::int64_t> value = WholeNumber(args[++i]);
      if (!value) return Fail(fmt::format("{} wants a whole number, not {}", name, args[i]));
      if (name == "--points") {
        points = *value;
      } else if (name == "--labels") {
        labels = *value;
      } else if (name == "--integrals") {
        integrals = *value;
      } else if (name == "--curves") {
        curves = *value;
      } else {
        return Fail(fmt::format("make1d knows no option {}", name));
      }
    } else {
      output = std::filesystem::path(name);
    }
  }
  if (!output || points < 2 || points > kMaxPoints || curves < 1 || curves > 8) {
    return Fail("make1d wants --points 2 to 4194304, at most 8 --curves and OUT");
  }
  if (labels < 0 || labels > 1000) return Fail("make1d wants at most 1000 --labels");
  if (integrals < 0 || integrals > 100) return Fail("make1d wants at most 100 --integrals");
  RegisterDocument();
  RegisterSpectra();
  std::unique_ptr<TGraphDocument> document = TGraphDocument::CreateNamed(output->filename().string());
  TPicture& picture = *document->CurrentPicture();
  TSpectrumSource source{.Caption = "Synthetic ^{1}H NMR",
                         .XTitle = "ppm",
                         .YTitle = {},
                         .XFallsToTheRight = true,
                         .ShowYAxis = false,
                         .Curves = {}};
  source.Legend = curves > 1;
  // The sample and the acquisition as a spectrometer's file gives them.
  if (parameters) {
    source.ParameterBlocks = {{{"Sample", "ethyl benzoate"},
                               {"Solvent", "CDCl3"},
                               {"Temperature",
                                "25 \xB0"
                                "C"}},
                              {{"Nucleus", "1H"}, {"Frequency", "400.13 MHz"}, {"Pulse sequence", "zg30"}}};
  }
  const double centres[] = {1.2, 2.05, 3.7, 7.26, 7.31, 9.8};
  // Labels beyond the six main lines pick a crowded run of small lines from 2.25 ppm on, a line each 0.195 ppm:
  // closer than their labels are wide, so the labels must move apart.
  std::vector<double> lines(std::begin(centres), std::end(centres));
  for (std::int64_t j = 0; j + std::ssize(centres) < labels; ++j)
    lines.push_back(2.25 + 0.195 * static_cast<double>(j));
  const auto lineHeight = [&](std::size_t k) { return k < std::size(centres) ? 1.0 + k % 3 : 0.3 + 0.1 * (k % 4); };
  for (std::int64_t c = 0; c < curves; ++c) {
    // Each further curve is the first one shifted, lower and wider, as a series of spectra shows.
    TSpectrumCurveSource curve{.Name = fmt::format("synthetic {}", c + 1), .X = {}, .Y = {}, .Sticks = false};
    for (std::int64_t i = 0; i < points; ++i) {
      const double x = 10.0 * static_cast<double>(i) / static_cast<double>(points - 1);
      double y = 0;
      for (std::size_t k = 0; k < lines.size(); ++k) {
        y += Lorentzian(x, lines[k] + 0.15 * c, 0.01 * (1 + c), lineHeight(k) / (1 + c));
      }
      curve.X.push_back(x);
      curve.Y.push_back(y);
    }
    source.Curves.push_back(std::move(curve));
  }
  std::unique_ptr<TGraphSpectrum> spectrum =
      CreateSpectrum1D(picture, source, {300, 300, 300 + 6 * 300, 300 + 3 * 300});
  // A mark over each line of the first curve, as a chemist marks the peaks picked.
  for (std::size_t k = 0; k < std::size(centres); ++k) {
    spectrum->AddTriangle(centres[k], Lorentzian(0, 0, 1, 1.0 + k % 3), 0x0000C0);
  }
  for (std::size_t k = 0; k < static_cast<std::size_t>(labels); ++k) {
    spectrum->AddPeakLabel(lines[k], lineHeight(k), fmt::format("{:.2f}", lines[k]));
  }
  // Integrals over the main lines first, then over stretches of the crowded run; the values count the
  // protons, taking the line at 1.2 ppm as a methyl group.
  // Each range reaches at most halfway to the next main line, so that no two ranges overlap.
  std::optional<double> perProton;
  for (std::int64_t k = 0; k < integrals; ++k) {
    const std::size_t line = static_cast<std::size_t>(k) % std::size(centres);
    const double shift = 0.05 * static_cast<double>(k / std::ssize(centres));
    const double before = line > 0 ? (centres[line - 1] + centres[line]) / 2 : 0.0;
    const double after = line + 1 < std::size(centres) ? (centres[line] + centres[line + 1]) / 2 : 10.0;
    const double x1 = std::max(centres[line] - 0.08, before) + shift,
                 x2 = std::min(centres[line] + 0.08, after) + shift;
    TGrIntCurve& integral = spectrum->AddIntegral(x1, x2);
    if (!perProton) perProton = integral.Value1 / 3.0;
    if (*perProton > 0) integral.Value1 = static_cast<float>(integral.Value1 / *perProton);
  }
  // The crowded run lies on a pale yellow band.
  if (std::ssize(lines) > std::ssize(centres)) {
    spectrum->AddFilledRegion(lines[std::size(centres)] - 0.07, lines.back() + 0.07);
    spectrum->FilledRegions->Color = 0xC0FFFF;
  }
  // The aromatic pair and the methyl line are marked above the curve.
  if (regions) {
    spectrum->AddMarkedRegion(7.18, 7.39, 1.0 + 3 % 3, "aromatic");
    spectrum->AddMarkedRegion(1.1, 1.3, 3, "CH3");
  }
  // The width at half height of the line at 3.7 ppm: 0.02 ppm for a half width of 0.01.
  const double height = Lorentzian(0, 0, 1, 1.0 + 2 % 3);
  spectrum->AddWidthMark(centres[2], height / 2, centres[2] + 0.01, centres[2] - 0.01, 0, height);
  if (turned) {
    spectrum->Rotation = std::make_unique<TRotationPort>();
    spectrum->Rotation->SetOrientation(TSpecOrientation::Left);
    spectrum->Relayout();
  }
  picture.Insert(std::move(spectrum));
  // A parameter block is not stored with the document, so a picture of it is drawn from the spectrum made.
  if (output->extension() == ".png") {
    TSafeFileStream out{*output};
    if (!WritePicturePng(picture, out, kPageDpi, 0xFFFFFF) || !out.Close()) {
      return Fail(fmt::format("{} was not written", output->string()));
    }
    return 0;
  }
  if (!TVt2Filter().Export(*output, document.get(), {.quiet = true})) {
    return Fail(fmt::format("{} was not written", output->string()));
  }
  return 0;
}

int SpectrumDescribe(const std::filesystem::path& file) {
  RegisterDocument();
  RegisterSpectra();
  std::unique_ptr<TGraphDocument> document = Load(file);
  for (int page = 0; page < document->PageCount(); ++page) {
    const TPicture* picture = document->GetPagePicture(page);
    if (!picture) continue;
    for (const TGraphObject* object : picture->Objects()) {
      const auto* spectrum = dynamic_cast<const TGraphSpectrum*>(object);
      if (!spectrum) {
        DescribeSpectrum2D(*object);
        continue;
      }
      std::vector<JsonLine> curves;
      for (const auto& curve : spectrum->Curves) {
        const TCurveExtent extent = CurveExtentInUnits(*spectrum, *curve);
        // The mean ordinate tells a point read wrongly in the middle from a curve read right.
        double sum = 0;
        if (extent.Points > 0) {
          const std::vector<TSpNode>& nodes = curve->Nodes->Nodes;
          for (std::size_t i = nodes.size() - extent.Points; i < nodes.size(); ++i) sum += spectrum->UnitY(nodes[i].Y);
        }
        curves.push_back(JsonLine()
                             .Text("name", curve->Name)
                             .Int("mode", curve->DrawMode)
                             .Int("points", static_cast<std::int64_t>(extent.Points))
                             .Number("first_x", extent.FirstX, kDigits)
                             .Number("last_x", extent.LastX, kDigits)
                             .Number("min_y", extent.MinY, kDigits)
                             .Number("max_y", extent.MaxY, kDigits)
                             .Number("mean_y", extent.Points ? sum / extent.Points : 0, kDigits));
      }
      std::vector<JsonLine> pens, brushes;
      for (int i = 0; i < spectrum->CurvePens.Count(); ++i)
        pens.push_back(JsonLine().Int("pen", spectrum->CurvePens.Value(i)));
      if (spectrum->CurveBrushes) {
        for (int i = 0; i < spectrum->CurveBrushes->Count(); ++i) {
          brushes.push_back(JsonLine().Int("brush", spectrum->CurveBrushes->Value(i)));
        }
      }
      // Integrals of equal range index come back in another order after a load: listed by their ranges.
      std::vector<const TGrIntCurve*> ranges;
      if (spectrum->Integrals) {
        for (const TGrIntCurve* integral : *spectrum->Integrals) ranges.push_back(integral);
      }
      std::ranges::sort(ranges, {}, [](const TGrIntCurve* c) { return std::tuple(c->Value2, c->Value3, c->Value1); });
      std::vector<JsonLine> integrals;
      for (const TGrIntCurve* integral : ranges) {
        integrals.push_back(JsonLine()
                                .Number("value", integral->Value1, kDigits)
                                .Number("from", spectrum->UnitX(integral->Value2), kDigits)
                                .Number("to", spectrum->UnitX(integral->Value3), kDigits)
                                .Int("points", static_cast<std::int64_t>(integral->NodeCount())));
      }
      JsonLine line;
      line.Int("page", page + 1).Int("kind", spectrum->GetKind()).Array("curves", curves).Array("pens", pens);
      line.Array("brushes", brushes).Array("integrals", integrals);
      line.Int("integral_options", spectrum->GetIntegralOptions())
          .Int("integral_decimals", spectrum->Integrals ? spectrum->Integrals->Decimals : -1)
          .Int("integral_arranged", spectrum->Integrals ? spectrum->Integrals->ArrangeLabels : -1);
      line.Object("rect", JsonLine()
                              .Number("left", spectrum->Rect.Left, 2)
                              .Number("top", spectrum->Rect.Top, 2)
                              .Number("right", spectrum->Rect.Right, 2)
                              .Number("bottom", spectrum->Rect.Bottom, 2));
      line.Object("margins", JsonLine()
                                 .Int("left", spectrum->Margins[0])
                                 .Int("top", spectrum->Margins[1])
                                 .Int("right", spectrum->Margins[2])
                                 .Int("bottom", spectrum->Margins[3]));
      if (spectrum->Ruller) {
        const TSpRuller& ruler = *spectrum->Ruller;
        line.Object("ruler", JsonLine()
                                 .Int("flags", ruler.GetFlags())
                                 .Number("x_from", ruler.XFrom, kDigits)
                                 .Number("x_to", ruler.XTo, kDigits)
                                 .Number("y_from", ruler.YFrom, kDigits)
                                 .Number("y_to", ruler.YTo, kDigits)
                                 .Text("x_title", ruler.XTitle().value_or(""))
                                 .Text("y_title", ruler.YTitle().value_or("")));
      }
      line.Int("styles", spectrum->StyleCount())
          .Int("curve_pen", spectrum->CurvePenIndex)
          .Int("ruler_pen", spectrum->RullerPenIndex)
          .Int("ruler_font", spectrum->RullerFontIndex)
          .Int("grid_pen", spectrum->GridPenIndex)
          .Int("back_brush", spectrum->BackBrushIndex)
          .Int("ext_option", spectrum->ExtOption)
          .Int("rotation", spectrum->Rotation ? spectrum->Rotation->Angle() : 0)
          .Text("caption", spectrum->Caption ? spectrum->Caption->Text : "")
          .Int("caption_font", spectrum->Caption ? spectrum->Caption->FontIndex : -1)
          .Int("legend", spectrum->Legend ? spectrum->Legend->Flags : -1)
          .Int("width_marks", spectrum->FWHHList ? static_cast<std::int64_t>(spectrum->FWHHList->Marks.size()) : 0)
          .Int("labels", spectrum->Labels ? static_cast<std::int64_t>(spectrum->Labels->Labels.size()) : 0)
          .Int("label_flags", spectrum->Labels ? spectrum->Labels->Flags : -1)
          .Int("marked_regions",
               spectrum->Labels ? static_cast<std::int64_t>(spectrum->Labels->Regions->Regions.size()) : 0)
          .Int("filled_regions",
               spectrum->FilledRegions ? static_cast<std::int64_t>(spectrum->FilledRegions->Regions.size()) : 0)
          .Int("filled_colour", spectrum->FilledRegions ? spectrum->FilledRegions->Color : -1)
          .Int("triangles", spectrum->Triangles ? static_cast<std::int64_t>(spectrum->Triangles->Marks.size()) : 0)
          .Int("built_ins", spectrum->BuiltIns ? static_cast<std::int64_t>(spectrum->BuiltIns->Items.size()) : 0);
      const std::string text = line.Finish();
      std::fputs(text.c_str(), stdout);
      std::fputc('\n', stdout);
    }
  }
  return 0;
}

int SpectrumRender(std::span<const std::string_view> args) {
  if (args.size() != 2 && args.size() != 4) return Fail("render wants FILE OUT.png [--dpi N]");
  std::int32_t dpi = kPageDpi;
  if (args.size() == 4) {
    const std::optional<std::int64_t> value = args[2] == "--dpi" ? WholeNumber(args[3]) : std::nullopt;
    if (!value || *value < 1 || *value > kMaxDpi) return Fail("--dpi wants a whole number from 1 to 1200");
    dpi = static_cast<std::int32_t>(*value);
  }
  RegisterDocument();
  RegisterSpectra();
  std::unique_ptr<TGraphDocument> document = Load(std::filesystem::path(args[0]));
  TPicture* picture = document->CurrentPicture();
  TSafeFileStream out{std::filesystem::path(args[1])};
  if (!picture || !WritePicturePng(*picture, out, dpi, 0xFFFFFF) || !out.Close()) {
    return Fail(fmt::format("{} was not written", args[1]));
  }
  return 0;
}

}  // namespace ventrolo::probe
