// Holds the editor's current atom and bond styles while a reader builds a molecule: the atoms and bonds it
// adds take the current styles, and whatever happens the previous ones come back.
#pragma once

#include "edmol/settings/editor_state.h"

namespace ventrolo {

class TCurrentStylesGuard {
 public:
  /// Makes the given styles current; a null one leaves that style as it is.
  explicit TCurrentStylesGuard(const TAtomStyle* atom = nullptr, const TBondStyle* bond = nullptr)
      : atom_(EditorState().CurrentAtomStyle), bond_(EditorState().CurrentBondStyle) {
    if (atom) EditorState().CurrentAtomStyle = atom;
    if (bond) EditorState().CurrentBondStyle = bond;
  }
  ~TCurrentStylesGuard() {
    EditorState().CurrentAtomStyle = atom_;
    EditorState().CurrentBondStyle = bond_;
  }
  TCurrentStylesGuard(const TCurrentStylesGuard&) = delete;
  TCurrentStylesGuard& operator=(const TCurrentStylesGuard&) = delete;

 private:
  const TAtomStyle* atom_;
  const TBondStyle* bond_;
};

}  // namespace ventrolo
