// The process-wide switches of the stereo perception and comparison, and the stereo options that a caller
// may hand to one perception. Nothing in the stereo code changes them; a ranking copies them at its start.
#pragma once

namespace ventrolo {

struct TStereoSwitches {
  /// Centres and double bonds are judged from the three floating coordinates instead of the drawing.
  bool UseExactCoords = false;
  /// A centre with one plain, one wedged and one hashed bond (three drawn ligands) counts as defined.
  bool AllowOpposedMarks = false;
  /// Centre descriptors become the wedge result codes 5 and 6 instead of handedness codes.
  bool WedgeResultMode = false;
  /// The alternative mark set applies to every perception.
  bool ForceAltStereoCodes = false;
  /// A configuration defined in one compared molecule only counts as a difference.
  bool StrictStereo = false;
  /// In the inverted-copy comparison, an unmarked centre gets no virtual wedge.
  bool NoVirtualWedge = false;
  /// Raised while drawn stereo is captured or rebuilt from descriptors: ligands are then ranked by their
  /// rank marks (tag 3) first, so that a descriptor names an order the caller chose.
  bool StereoRestoreMode = false;
};

/// The one set of stereo switches of the process.
TStereoSwitches& StereoSwitches();

/// Options of one perception.
struct TStereoOptions {
  /// Marks are read in the alternative set.
  bool AltStereoCodes = false;
  /// Centres that cannot be decided get the descriptor code kUndetermined.
  bool MarkUndetermined = false;
};

/// The program-wide default options.
TStereoOptions& DefaultStereoOptions();

}  // namespace ventrolo
