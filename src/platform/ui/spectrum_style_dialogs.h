// The style dialogs of the selected 1D and 2D spectra. What the spectra share is shown; what they differ
// on is left grey (a switch) or unchosen (a choice) and stays each spectrum's own unless the user sets it.
#pragma once

#include <array>
#include <optional>

class QWidget;

namespace ventrolo::ui {

/// A switch of several spectra: nothing where they differ.
using SharedSwitch = std::optional<bool>;

enum class PeakLabelLevel : int { AbovePlot = 0, BelowPlot = 1, AtPeaks = 2 };

struct SpectrumStyleFields {
  SharedSwitch verticalAxis;
  SharedSwitch horizontalAxis;
  SharedSwitch grid;
  SharedSwitch integrals;
  SharedSwitch widthMarks;
  SharedSwitch labels;
  SharedSwitch turnedTexts;
  std::optional<PeakLabelLevel> labelLevel;
};

/// The fields after OK, nothing after Cancel or while dialogs are not allowed.
std::optional<SpectrumStyleFields> RunSpectrumStyleDialog(QWidget* owner, const SpectrumStyleFields& fields);

enum class D2PlotChoice : int { ColourMap, Contours };

struct D2SpectrumStyleFields {
  /// The most contour levels offered on each side of zero.
  static constexpr int kMaxContours = 50;
  /// The label switches in the dialog's order: show labels, grid lines, full grid lines, diagonal,
  /// intensities, annotations, assignments, integral outlines.
  static constexpr std::size_t kLabelCount = 8;

  std::optional<D2PlotChoice> plot;
  /// 1 to kMaxContours; nothing leaves the field empty.
  std::optional<int> contourLevels;
  SharedSwitch lowResolution;
  SharedSwitch f1Trace;
  SharedSwitch f2Trace;
  std::array<SharedSwitch, kLabelCount> labels;
  SharedSwitch rulerGrid;
};

/// The fields after OK, nothing after Cancel or while dialogs are not allowed. A number of levels outside
/// its range is refused with a message and the dialog stays open.
std::optional<D2SpectrumStyleFields> RunD2SpectrumStyleDialog(QWidget* owner, const D2SpectrumStyleFields& fields);

}  // namespace ventrolo::ui
