// Placing a structure that comes from a file, the clipboard or a calculation on the page being edited: as
// a selected structure beside what is there, or in place of everything on the page, fitted to the standard
// bond length and centred under the top of the page. The handler supplies what placing needs of the
// window: the questions, the undo notices and the selection (TPlacementSite).
#pragma once

#include <cstdint>
#include <memory>

#include "base/geometry.h"

namespace ventrolo {

class TEdMol;
class TMolecule;
class TPicture;

/// What a structure to place is made from.
enum class TPlaceSourceKind : std::uint8_t {
  Molecule = 0,
  /// A molecule object, drawn with its extras (attachment atom, anchor atom and bond).
  MoleculeWithExtras = 1,
  /// A drawn molecule, which stays the caller's.
  Drawn = 2,
};

/// How a drawn molecule takes the page's styles.
enum class TDrawnStyling : std::uint8_t {
  /// The current atom and bond styles at size 1.
  CurrentStyles = 0,
  /// Only the font names of the current atom style.
  FontNamesOnly = 1,
  /// As it is, and at its own size.
  Unchanged = 2,
};

/// The answers of the replace question.
enum class TReplaceAnswer : std::uint8_t { Replace, Add, Cancel };

class TPlacementSite {
 public:
  virtual ~TPlacementSite() = default;
  virtual TPicture& PlacementPage() = 0;
  /// The width of the current page and the top from which a replacing structure hangs, page units.
  virtual std::int32_t PlacementPageWidth() = 0;
  virtual std::int32_t PlacementPageTop() = 0;
  /// The carbon display of the current style differs from the default molecular style's.
  virtual void WarnVisibilityConflict() = 0;
  virtual TReplaceAnswer AskReplacePage() = 0;
  /// Before the page's objects are freed (undo notice, broadcast) and after.
  virtual void BeforeReplacingPage() = 0;
  virtual void AfterReplacingPage() = 0;
  virtual void ClearPageSelection() = 0;
  /// A molecule with pending objects arrives through the handler's picture insertion.
  virtual void InsertPlacedPicture(TPicture& picture) = 0;
  /// The structure now on the page, selected; firstAtom is its first atom.
  virtual void StructurePlaced(TEdMol& mol, bool replacedPage) = 0;
};

struct TPlaceOptions {
  TPlaceSourceKind Kind = TPlaceSourceKind::Drawn;
  TDrawnStyling Styling = TDrawnStyling::CurrentStyles;
  /// Ask the questions: the visibility warning, and replace or add on a page that holds objects.
  bool Check = false;
};

/// Places a copy of the structure. False for a missing source, a cancelled question or a structure without
/// atoms, and then the page is as it was.
bool PutMolecule(TPlacementSite& site, const TMolecule* molecule, const TEdMol* drawn, const TPlaceOptions& options);

/// Scales the molecule to the standard bond length (with scale), centres it under the top of the page and
/// puts it at the end of the page.
TEdMol* FitNewMolecule(std::unique_ptr<TEdMol> mol, TPicture& page, std::int32_t pageWidth, std::int32_t pageTop,
                       bool scale);

}  // namespace ventrolo
