// The commands that annotate a 1D spectrum on the page: integrals, peak labels, marks and regions, each
// asked for in the units of the spectrum's axis and recorded as one step of the graphic history.

#include <algorithm>

#include <fmt/format.h>

#include "base/strings.h"
#include "document/pages/picture.h"
#include "editor/graphic/draw_local_handler.h"
#include "editor/graphic/draw_selector.h"
#include "editor/graphic/graphic_ids.h"
#include "editor_window/base_edit_handler.h"
#include "editor_window/edit_wnd.h"
#include "owl/input_dialog.h"
#include "owl/owl_application.h"
#include "owl/window_handles.h"
#include "program/document_window.h"
#include "program/program_commands.h"
#include "program/spectrum_drag_mode.h"
#include "program/spectrum_style_dialog.h"
#include "spectra/oned/graph_spectrum.h"
#include "spectra/oned/peak_picking.h"
#include "spectra/oned/style_info.h"
#include "spectra/view_frame.h"

namespace ventrolo {
namespace {

constexpr std::string_view kRangePrompt = "From and to, in the units of the axis (as \"7.1 7.4\"):";
constexpr std::string_view kPositionPrompt = "Position, in the units of the axis:";
constexpr std::string_view kNoRange = "Two different numbers were expected, as \"7.1 7.4\"; the spectrum is unchanged";
constexpr std::string_view kNoPosition = "A number was expected; the spectrum is unchanged";

bool HasCurve(const TGraphSpectrum& spectrum) {
  return !spectrum.Curves.empty() && spectrum.Curves.front()->NodeCount() > 0;
}

}  // namespace

TGraphObject* TDocumentWindow::SoleGraphic(const std::function<bool(const TGraphObject&)>& ofKind) const {
  TGraphObject* found = nullptr;
  for (TGraphObject* object : SelectedGraphicObjects()) {
    if (!ofKind(*object)) continue;
    if (found) return nullptr;
    found = object;
  }
  if (found) return found;
  const TPicture* page = editor_->Handler()->Page();
  if (!page) return nullptr;
  for (TGraphObject* object : page->Objects()) {
    if (!ofKind(*object)) continue;
    if (found) return nullptr;
    found = object;
  }
  return found;
}

TGraphSpectrum* TDocumentWindow::TargetSpectrum() const {
  if (contextSpectrum_) return contextSpectrum_;
  return static_cast<TGraphSpectrum*>(
      SoleGraphic([](const TGraphObject& object) { return dynamic_cast<const TGraphSpectrum*>(&object) != nullptr; }));
}

void TDocumentWindow::AnnotateSpectrum(std::string_view caption, std::string_view prompt, std::string_view refusal,
                                       const std::function<bool(TGraphSpectrum&, std::string_view)>& edit) {
  TGraphSpectrum* spectrum = TargetSpectrum();
  if (!spectrum || !HasCurve(*spectrum)) {
    ShowHelpLine("Select one spectrum with a curve first; the page holds none or several");
    return;
  }
  std::string answer;
  if (!prompt.empty() && !InputQueryDialog(ApplicationMainForm(), caption, prompt, answer)) return;
  if (!EditSpectrum(*spectrum, [&](TGraphSpectrum& target) { return edit(target, answer); })) ShowHelpLine(refusal);
}

bool TDocumentWindow::EditSpectrum(TGraphSpectrum& spectrum, const std::function<bool(TGraphSpectrum&)>& edit) {
  return EditGraphic(spectrum, [&edit](TGraphObject& object) {
    auto& target = static_cast<TGraphSpectrum&>(object);
    if (!edit(target)) return false;
    target.Relayout();
    return true;
  });
}

bool TDocumentWindow::EditGraphic(TGraphObject& object, const std::function<bool(TGraphObject&)>& edit) {
  // The edit is tried on a copy first, so that a refused answer leaves no step behind.
  TPicture scratch(nullptr, editor_->Handler()->Page()->Resolution());
  const auto trial = object.Clone(scratch);
  if (!edit(*trial)) return false;
  graphics_->EditAsOneStep(kActAnnotate, [&] { edit(object); });
  AfterEdit();
  return true;
}

std::vector<TGraphSpectrum*> TDocumentWindow::StyledSpectra() const {
  std::vector<TGraphSpectrum*> spectra;
  if (!contextSpectrum_) {
    for (TGraphObject* object : graphics_->Selector().Objects()) {
      if (auto* spectrum = dynamic_cast<TGraphSpectrum*>(object)) spectra.push_back(spectrum);
    }
  }
  if (spectra.empty()) {
    if (TGraphSpectrum* spectrum = TargetSpectrum()) spectra.push_back(spectrum);
  }
  return spectra;
}

void TDocumentWindow::SpectrumStyle() {
  const std::vector<TGraphSpectrum*> spectra = StyledSpectra();
  if (spectra.empty()) return;
  TGraphSpectrumStyleInfo style;
  for (const TGraphSpectrum* spectrum : spectra) style.Gather(*spectrum);
  if (!EditSpectrumStyle(WindowWidgetOf(this), style)) return;
  // All the spectra change as one step.
  graphics_->EditAsOneStep(kActStyle, [&] {
    for (TGraphSpectrum* spectrum : spectra) style.Apply(*spectrum);
  });
  AfterEdit();
}

void TDocumentWindow::AddSpectrumCommands() {
  const auto withSpectrum = [this](CommandId) { return TargetSpectrum() != nullptr; };
  Answer(
      cmd::kSpectrumStyle, [this] { SpectrumStyle(); }, [this](CommandId) { return !StyledSpectra().empty(); });
  Answer(
      cmd::kSpectrumIntegrateTool,
      [this] {
        editor_->Handler()->SetLocalHandler(graphics_);
        graphics_->SetMode(
            std::make_unique<TSpectrumIntegrateMode>(*graphics_,
                                                     [this](TGraphSpectrum& spectrum, double from, double to) {
                                                       EditSpectrum(spectrum, [from, to](TGraphSpectrum& s) {
                                                         AddRelativeIntegral(s, from, to);
                                                         return true;
                                                       });
                                                     }),
            cmd::kSpectrumIntegrateTool);
        AfterToolChange();
        ShowCommandHelp(cmd::kSpectrumIntegrateTool);
      },
      withSpectrum, [this](CommandId id) { return &CurrentHandler() == graphics_ && graphics_->ModeId() == id; });
  // Integrals and filled regions take a range and nothing more.
  const std::pair<CommandId, void (*)(TGraphSpectrum&, double, double)> ranged[] = {
      {cmd::kSpectrumIntegrate, [](TGraphSpectrum& s, double from, double to) { AddRelativeIntegral(s, from, to); }},
      {cmd::kSpectrumFillRegion, [](TGraphSpectrum& s, double from, double to) { s.AddFilledRegion(from, to); }}};
  for (const auto& [command, add] : ranged) {
    Answer(
        command,
        [this, command, add] {
          AnnotateSpectrum(command == cmd::kSpectrumIntegrate ? "Integrate" : "Fill Region", kRangePrompt, kNoRange,
                           [add](TGraphSpectrum& spectrum, std::string_view text) {
                             const auto range = ParseRange(text);
                             if (range) add(spectrum, range->first, range->second);
                             return range.has_value();
                           });
        },
        withSpectrum);
  }
  Answer(
      cmd::kSpectrumLabelPeaks,
      [this] {
        AnnotateSpectrum("Label Peaks", {}, "The spectrum shows no peak to label",
                         [](TGraphSpectrum& spectrum, std::string_view) { return LabelPeaks(spectrum) > 0; });
      },
      withSpectrum);
  Answer(
      cmd::kSpectrumPeakLabel,
      [this] {
        AnnotateSpectrum("Add Peak Label",
                         "Position, then the label's text if it is not the position (as \"3.70 CH2\"):", kNoPosition,
                         [](TGraphSpectrum& spectrum, std::string_view text) {
                           const std::string_view trimmed = TrimView(text);
                           const std::size_t space = trimmed.find_first_of(" \t");
                           const auto x = ParsePosition(trimmed.substr(0, space));
                           if (!x) return false;
                           const auto peak = NearestPeak(spectrum, *x);
                           const std::string own =
                               space == std::string_view::npos ? std::string() : TrimStr(trimmed.substr(space));
                           // The label stands on the curve's nearest peak when that is where the user points.
                           const double y = peak ? peak->Y : spectrum.UnitY(kViewFrame.Bottom);
                           spectrum.AddPeakLabel(*x, y, own.empty() ? fmt::format("{:.2f}", *x) : own);
                           return true;
                         });
      },
      withSpectrum);
  Answer(
      cmd::kSpectrumMarkPeak,
      [this] {
        AnnotateSpectrum("Mark Peak", kPositionPrompt, "No peak lies near that position; the spectrum is unchanged",
                         [](TGraphSpectrum& spectrum, std::string_view text) {
                           const auto x = ParsePosition(text);
                           return x && MarkPeak(spectrum, *x);
                         });
      },
      withSpectrum);
  Answer(
      cmd::kSpectrumHalfWidth,
      [this] {
        AnnotateSpectrum("Width at Half Height", kPositionPrompt,
                         "No peak near that position falls to half its height on both sides; the spectrum is unchanged",
                         [](TGraphSpectrum& spectrum, std::string_view text) {
                           const auto x = ParsePosition(text);
                           const auto width = x ? MeasureHalfHeightWidth(spectrum, *x) : std::nullopt;
                           if (width) MarkHalfHeightWidth(spectrum, *width);
                           return width.has_value();
                         });
      },
      withSpectrum);
  Answer(
      cmd::kSpectrumMarkRegion,
      [this] {
        AnnotateSpectrum("Mark Region", "From, to and the text of the box (as \"7.1 7.4 aromatic\"):", kNoRange,
                         [](TGraphSpectrum& spectrum, std::string_view text) {
                           const std::string_view trimmed = TrimView(text);
                           const std::size_t first = trimmed.find_first_of(" \t");
                           const std::size_t second =
                               trimmed.find_first_of(" \t", trimmed.find_first_not_of(" \t", first));
                           const auto range = ParseRange(trimmed.substr(0, second));
                           if (!range) return false;
                           const std::string label =
                               second == std::string_view::npos ? std::string() : TrimStr(trimmed.substr(second));
                           double top = 0;
                           for (const TPickedPeak& peak : PickPeaks(spectrum, 0)) {
                             if (peak.X >= range->first && peak.X <= range->second) top = std::max(top, peak.Y);
                           }
                           spectrum.AddMarkedRegion(range->first, range->second, top, label);
                           return true;
                         });
      },
      withSpectrum);
  Answer(
      cmd::kSpectrumMarkDistance,
      [this] {
        AnnotateSpectrum("Mark Distance", "Two positions near the peaks, in the units of the axis (as \"7.26 7.18\"):",
                         "Two different peaks were expected near those positions; the spectrum is unchanged",
                         [](TGraphSpectrum& spectrum, std::string_view text) {
                           const auto range = ParseRange(text);
                           const auto peaks = range ? PeakPair(spectrum, range->first, range->second) : std::nullopt;
                           if (peaks) MarkPeakDistance(spectrum, peaks->first, peaks->second);
                           return peaks.has_value();
                         });
      },
      withSpectrum);
}

}  // namespace ventrolo
