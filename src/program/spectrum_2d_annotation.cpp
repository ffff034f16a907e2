// The commands that annotate a 2D spectrum on the page: a note or an assignment on a peak, a grid line, a
// dark band and the slices in the strips beside the map, each asked for in the units of the axes and recorded
// as one step of the graphic history.

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/strings.h"
#include "document/pages/picture.h"
#include "editor_window/base_edit_handler.h"
#include "editor_window/edit_wnd.h"
#include "owl/input_dialog.h"
#include "owl/owl_application.h"
#include "program/document_window.h"
#include "program/program_commands.h"
#include "spectra/twod_view/d2_annotate.h"
#include "spectra/twod_view/d2_calc_view.h"
#include "spectra/twod_view/graph_spectrum_2d.h"

namespace ventrolo {
namespace {

/// The first count numbers of the text, separated by blanks, and the rest of it trimmed; none when the text
/// does not begin with that many numbers.
std::optional<std::pair<std::vector<double>, std::string>> NumbersThenText(std::string_view text, int count) {
  std::vector<double> numbers;
  std::string_view rest = TrimView(text);
  for (int i = 0; i < count; ++i) {
    const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
    double value = 0;
    if (end == 0 || !TextToDouble(rest.substr(0, end), value)) return std::nullopt;
    numbers.push_back(value);
    rest = TrimView(rest.substr(end));
  }
  return std::pair{std::move(numbers), std::string(rest)};
}

/// "F2" or "F1", in either case, then count numbers and nothing more; none for anything else.
std::optional<std::pair<D2Axis, std::vector<double>>> AxisThenNumbers(std::string_view text, int count) {
  const std::string_view trimmed = TrimView(text);
  if (trimmed.size() < 2 || std::toupper(static_cast<unsigned char>(trimmed[0])) != 'F') return std::nullopt;
  if (trimmed.size() > 2 && trimmed[2] != ' ' && trimmed[2] != '\t') return std::nullopt;
  if (trimmed[1] != '1' && trimmed[1] != '2') return std::nullopt;
  auto numbers = NumbersThenText(trimmed.substr(2), count);
  if (!numbers || !numbers->second.empty()) return std::nullopt;
  return std::pair{trimmed[1] == '2' ? D2Axis::F2 : D2Axis::F1, std::move(numbers->first)};
}

}  // namespace

TD2GraphSpectrum* TDocumentWindow::Target2DSpectrum() const {
  return static_cast<TD2GraphSpectrum*>(SoleGraphic(
      [](const TGraphObject& object) { return dynamic_cast<const TD2GraphSpectrum*>(&object) != nullptr; }));
}

void TDocumentWindow::Annotate2DSpectrum(std::string_view caption, std::string_view prompt, std::string_view refusal,
                                         const std::function<bool(TD2GraphSpectrum&, std::string_view)>& edit) {
  TD2GraphSpectrum* spectrum = Target2DSpectrum();
  if (!spectrum) {
    ShowHelpLine("Select one 2D spectrum first; the page holds none or several");
    return;
  }
  std::string answer;
  if (!InputQueryDialog(ApplicationMainForm(), caption, prompt, answer)) return;
  const bool done = EditGraphic(*spectrum, [&](TGraphObject& object) {
    auto& target = static_cast<TD2GraphSpectrum&>(object);
    if (!edit(target, answer)) return false;
    target.Relayout();
    return true;
  });
  if (!done) ShowHelpLine(refusal);
}

void TDocumentWindow::AddSpectrum2DCommands() {
  const auto with2DSpectrum = [this](CommandId) { return Target2DSpectrum() != nullptr; };
  Answer(
      cmd::kSpectrum2DAnnotate,
      [this] {
        Annotate2DSpectrum("Annotate 2D Peak",
                           "F2 and F1 of the peak, then the note (as \"3.70 52.1 solvent\"); no note takes it away:",
                           "No peak lies near that position, or it has no note to take away; the spectrum is unchanged",
                           [](TD2GraphSpectrum& spectrum, std::string_view text) {
                             const auto parsed = NumbersThenText(text, 2);
                             if (!parsed) return false;
                             const std::vector<double>& at = parsed->first;
                             return AnnotateNearestPeak2D(spectrum, static_cast<float>(at[0]),
                                                          static_cast<float>(at[1]), parsed->second);
                           });
      },
      with2DSpectrum);
  Answer(
      cmd::kSpectrum2DAssign,
      [this] {
        Annotate2DSpectrum(
            "Assign 2D Peak",
            "F2 and F1 of the peak, then its atom in F2 and in F1 by their numbered labels (as \"3.70 52.1 H5 C5\"; "
            "? leaves one open):",
            "Give a peak's position and one or two numbered atoms, as \"3.70 52.1 H5 C5\"; the spectrum is unchanged",
            [](TD2GraphSpectrum& spectrum, std::string_view text) {
              const auto parsed = NumbersThenText(text, 2);
              if (!parsed) return false;
              const std::string& atoms = parsed->second;
              const std::size_t blank = atoms.find_first_of(" \t");
              if (blank == std::string::npos) return false;
              const auto inF2 = NumberedAtom(TrimView(std::string_view(atoms).substr(0, blank)));
              const auto inF1 = NumberedAtom(TrimView(std::string_view(atoms).substr(blank)));
              if (!inF2 || !inF1) return false;
              const std::vector<double>& at = parsed->first;
              return AssignNearestPeak2D(spectrum, static_cast<float>(at[0]), static_cast<float>(at[1]), *inF1, *inF2);
            });
      },
      with2DSpectrum);
  Answer(
      cmd::kSpectrum2DGridLine,
      [this] {
        Annotate2DSpectrum("Add 2D Grid Line",
                           "The axis and the position, in its units (as \"F2 3.70\" or \"F1 52.1\"):",
                           "Give F2 or F1 and a position within the axis, as \"F2 3.70\"; the spectrum is unchanged",
                           [](TD2GraphSpectrum& spectrum, std::string_view text) {
                             const auto line = AxisThenNumbers(text, 1);
                             return line && AddGridLine2D(spectrum, line->first, static_cast<float>(line->second[0]));
                           });
      },
      with2DSpectrum);
  Answer(
      cmd::kSpectrum2DBand,
      [this] {
        Annotate2DSpectrum(
            "Mark 2D Band",
            "The axis, then from and to in its units (as \"F2 3.2 3.6\"); the band spans the other axis:",
            "Give F2 or F1 and two different positions that meet the axis, as \"F2 3.2 3.6\"; the spectrum is "
            "unchanged",
            [](TD2GraphSpectrum& spectrum, std::string_view text) {
              const auto band = AxisThenNumbers(text, 2);
              return band && AddDarkBand2D(spectrum, band->first, static_cast<float>(band->second[0]),
                                           static_cast<float>(band->second[1]));
            });
      },
      with2DSpectrum);
  Answer(
      cmd::kSpectrum2DSlices,
      [this] {
        Annotate2DSpectrum("2D Slices",
                           "F2 and F1 of the point that the slices pass through (as \"3.70 52.1\"); nothing shows "
                           "the projections again:",
                           "Give F2 and F1 of a point within the data, as \"3.70 52.1\"; the spectrum is unchanged",
                           [](TD2GraphSpectrum& spectrum, std::string_view text) {
                             if (TrimView(text).empty()) {
                               ShowProjections2D(spectrum);
                               return true;
                             }
                             const auto parsed = NumbersThenText(text, 2);
                             if (!parsed || !parsed->second.empty()) return false;
                             const std::vector<double>& at = parsed->first;
                             return ShowSlices2D(spectrum, static_cast<float>(at[0]), static_cast<float>(at[1]));
                           });
      },
      with2DSpectrum);
}

}  // namespace ventrolo
