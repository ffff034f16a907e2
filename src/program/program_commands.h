// The commands of the program's own menus and toolbars: files, editing, view, pages and windows. Drawing
// tools keep the editor's own tool ids (editor/modes/tool_ids.h) and the zoom commands the editor's command
// ids, so that a menu item, a toolbar button and the editor speak of one number. Menus, keys, toolbars and
// command help in the resources use these values.
#pragma once

#include <cstdint>

namespace ventrolo::cmd {

// File
inline constexpr std::uint16_t kNew = 101;
inline constexpr std::uint16_t kOpen = 102;
inline constexpr std::uint16_t kSave = 103;
inline constexpr std::uint16_t kPrint = 104;
inline constexpr std::uint16_t kCloseDocument = 105;
inline constexpr std::uint16_t kExit = 106;
inline constexpr std::uint16_t kSaveAs = 107;
inline constexpr std::uint16_t kImport = 108;
inline constexpr std::uint16_t kExportMolfile = 109;
inline constexpr std::uint16_t kExportPdf = 110;
/// The recent files: the first is the latest.
inline constexpr std::uint16_t kFirstRecentFile = 111;
inline constexpr std::uint16_t kLastRecentFile = 119;

inline constexpr std::uint16_t kExport = 125;
inline constexpr std::uint16_t kPageSetup = 126;
/// The converter programs through which files of other programs are read and written.
inline constexpr std::uint16_t kConverterPrograms = 127;

// Window
inline constexpr std::uint16_t kNextWindow = 120;
/// The open documents as the Window menu lists them, in the order of their windows.
inline constexpr std::uint16_t kFirstDocumentWindow = 150;
inline constexpr std::uint16_t kLastDocumentWindow = 169;

// Tools
/// Writes the file commands recorded in the document window as a macro.
inline constexpr std::uint16_t kSaveRecordedMacro = 140;
/// Runs a macro file with a line of parameters.
inline constexpr std::uint16_t kRunMacro = 141;

// Edit
inline constexpr std::uint16_t kCut = 201;
inline constexpr std::uint16_t kCopy = 202;
inline constexpr std::uint16_t kPaste = 203;
inline constexpr std::uint16_t kDelete = 204;
inline constexpr std::uint16_t kUndo = 205;
inline constexpr std::uint16_t kRedo = 206;
inline constexpr std::uint16_t kSelectAll = 207;

// View
inline constexpr std::uint16_t kZoomIn = 301;
inline constexpr std::uint16_t kZoomOut = 302;
inline constexpr std::uint16_t kGrid = 303;
/// Shows or hides the atom names that files give their atoms.
inline constexpr std::uint16_t kAtomNames = 304;
/// Shows or hides the properties panel, and lets it float or docks it.
inline constexpr std::uint16_t kProperties = 305;
inline constexpr std::uint16_t kFloatingProperties = 306;
/// Keeps the plot ranges of the page's 1D spectra in step, or lets each go its own way again.
inline constexpr std::uint16_t kSpectraInStep = 307;

// Spectrum: annotations of the selected 1D spectrum (or the page's only one), each one step.
inline constexpr std::uint16_t kSpectrumIntegrate = 792;
inline constexpr std::uint16_t kSpectrumLabelPeaks = 793;
inline constexpr std::uint16_t kSpectrumPeakLabel = 794;
inline constexpr std::uint16_t kSpectrumMarkPeak = 795;
inline constexpr std::uint16_t kSpectrumHalfWidth = 796;
inline constexpr std::uint16_t kSpectrumMarkRegion = 797;
inline constexpr std::uint16_t kSpectrumFillRegion = 798;
inline constexpr std::uint16_t kSpectrumMarkDistance = 802;
/// The tool whose drag along a spectrum's plot integrates it.
inline constexpr std::uint16_t kSpectrumIntegrateTool = 799;
/// The axes, marks and label switches of the selected 1D spectra (or the page's only one), as one step.
inline constexpr std::uint16_t kSpectrumStyle = 801;

// Structure: the templates of the program, in the order of their names (editor/modes/template_library.h).
inline constexpr std::uint16_t kFirstTemplate = 410;
inline constexpr std::uint16_t kLastTemplate = 416;

// Structure: commands on the page's structures.
inline constexpr std::uint16_t kExplicitHydrogens = 421;
inline constexpr std::uint16_t kImplicitHydrogens = 422;
inline constexpr std::uint16_t kAromaticCircles = 423;
inline constexpr std::uint16_t kInchi = 424;
/// Offers any element in a periodic table; the element tool then gives clicked atoms that element.
inline constexpr std::uint16_t kChooseElement = 425;
/// Lists the calculated values of the selected structure; they can be pasted as a text.
inline constexpr std::uint16_t kStructureProperties = 426;
/// Gives the selected structure its 3D shape from the optimiser, as one step.
inline constexpr std::uint16_t kCleanIn3D = 427;
/// Places the tautomeric forms of the selected structure on the page.
inline constexpr std::uint16_t kTautomers = 428;
/// The settings of manual atom numbering, then the numbering tool.
inline constexpr std::uint16_t kNumberAtoms = 429;
/// The names that the user's dictionary holds for the selected structure, and one more.
inline constexpr std::uint16_t kDictionary = 430;

// Object: the style of the selected 2D spectra.
inline constexpr std::uint16_t kSpectrum2DStyle = 800;
// Spectrum: notes, assignments, grid lines and bands of the selected 2D spectrum (or the page's only one).
inline constexpr std::uint16_t kSpectrum2DAnnotate = 806;
inline constexpr std::uint16_t kSpectrum2DAssign = 807;
inline constexpr std::uint16_t kSpectrum2DGridLine = 808;
inline constexpr std::uint16_t kSpectrum2DBand = 809;
/// The strips beside the map show the slices through a point, or the projections again.
inline constexpr std::uint16_t kSpectrum2DSlices = 810;

// Pages
inline constexpr std::uint16_t kNewPage = 501;
inline constexpr std::uint16_t kDeletePage = 502;
inline constexpr std::uint16_t kNextPage = 503;
inline constexpr std::uint16_t kPreviousPage = 504;

}  // namespace ventrolo::cmd
