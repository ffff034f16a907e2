// What the structure editor holds program-wide: the element, atom style and bond style that new atoms
// and bonds get, the molecular style whose carbon display switches placing a molecule compares, the
// recorder that hears about molecules before they change, and the flags that the page's crossing handling
// and the document reader share with the molecules.
#pragma once

#include <cstdint>

namespace ventrolo {

struct TElement;
class TAtomStyle;
class TBondStyle;
class TGraphObject;

/// Hears about the page objects that an edit is about to change or remove. The editor's undo recorder
/// implements it.
class TStructureUndoTracer {
 public:
  virtual ~TStructureUndoTracer() = default;
  virtual void RecordBeforeChange(const TGraphObject& object) = 0;
};

struct TEditorState {
  /// The element of new atoms; carbon when null. Choosing a tool sets it: the element tools their own, every
  /// other tool carbon.
  const TElement* CurrentElement = nullptr;
  /// The element last chosen from the periodic table, which the element tool without one of its own gives.
  const TElement* ChosenElement = nullptr;
  /// The styles of new atoms and bonds, not owned; the defaults of the style kinds when null.
  const TAtomStyle* CurrentAtomStyle = nullptr;
  const TBondStyle* CurrentBondStyle = nullptr;
  const TAtomStyle* DefaultMolStyle = nullptr;
  /// Set while an action is recorded.
  TStructureUndoTracer* StructureUndoTracer = nullptr;

  /// Some molecule changed since the idle recalculation last looked.
  bool ModelChanged = false;
  /// A structure placed on a page is recalculated as it arrives; the editor switches it off while it tells
  /// its listeners of a structure it is still placing.
  bool RecalculateOnPlacement = true;
  /// The page's crossing handling asks molecules to drop their crossings on Update.
  bool UpdateDropsCrossings = false;
  /// Set when a molecule dropped crossings; the crossing handling reads and clears it.
  bool CrossingsChanged = false;
  /// Cumulated double bonds get an end dot at the shared atom.
  bool CumulatedBondDots = true;
  /// A stored value had to be replaced while loading; the caller of the document reader reports it.
  bool LoadRepaired = false;
  /// Set while the selection is dragged: selected atoms stand apart from their labels, which follow at the end.
  bool SelectionMoving = false;
};

TEditorState& EditorState();

/// The element of sample atoms, which a carbon dropped onto it replaces: nitrogen.
const TElement* ReferenceElement();

}  // namespace ventrolo
