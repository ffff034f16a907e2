// The structure tools that act on what a click picks: charge, radical, label text, atom numbers, query atoms
// and bonds, Markush attachment points, delocalisations and the clean-up of a structure; and the two bracket
// tools, whose drag encloses the atoms of a repeating unit or a monomer. Each click is one step of the
// history; a click that changes nothing leaves none.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "editor/molecule/mode_handler.h"

namespace ventrolo {

class TEdAtom;
class TEdBond;
class TEdMol;

class TClickToolHandler : public TModeHandler {
 public:
  std::uint16_t GetCursor() override;
  TClickToolHandler(TMolLocalHandler& molHandler, THitKinds kinds);

  void PointerMove(const TPoint& p, TPointerState keys) override;
  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;

 protected:
  /// The change, through the edit front; false when nothing changed.
  virtual bool ApplyToAtom(TEdAtom& /*atom*/) { return false; }
  virtual bool ApplyToBond(TEdBond& /*bond*/) { return false; }
  /// Applies the change to what lies at the point, with the feedback taken off around it. A click that
  /// meets nothing says in the status line what the tool waits for.
  void ApplyAt(TPoint p);
  /// What to click, told after a click that met nothing.
  virtual std::string_view MissHint() const;
};

class TChargeToolHandler : public TClickToolHandler {
 public:
  TChargeToolHandler(TMolLocalHandler& molHandler, int step)
      : TClickToolHandler(molHandler, THitKinds::AtomsOnly), step_(step) {}

 protected:
  bool ApplyToAtom(TEdAtom& atom) override;

 private:
  int step_;
};

class TRadicalToolHandler : public TClickToolHandler {
 public:
  explicit TRadicalToolHandler(TMolLocalHandler& molHandler) : TClickToolHandler(molHandler, THitKinds::AtomsOnly) {}

 protected:
  bool ApplyToAtom(TEdAtom& atom) override;
};

/// Asks for the text of a clicked atom, starting from its present one; false when the user cancels.
using TLabelQuestion = std::function<bool(std::string& text)>;

/// Asks whether the group that a typed label stands for is drawn out in its atoms; false keeps the label.
using TExpandQuestion = std::function<bool(std::string_view label)>;

/// A click on an atom asks for its text: an element symbol, or a label such as "OMe" or "CO2H". A label
/// that stands for a group ("Ph", "CO2Et") is offered to be drawn out, laid out on the atom's bond.
class TLabelToolHandler : public TClickToolHandler {
 public:
  /// Without questions the program's input dialog asks for the text and its message box (whose answer the
  /// user may keep) whether to draw the group out.
  TLabelToolHandler(TMolLocalHandler& molHandler, TLabelQuestion question = {}, TExpandQuestion expand = {});

 protected:
  bool ApplyToAtom(TEdAtom& atom) override;

 private:
  TLabelQuestion question_;
  TExpandQuestion expand_;
};

class TNumberingToolHandler : public TClickToolHandler {
 public:
  explicit TNumberingToolHandler(TMolLocalHandler& molHandler) : TClickToolHandler(molHandler, THitKinds::AtomsOnly) {}

 protected:
  bool ApplyToAtom(TEdAtom& atom) override;
};

class TQueryAtomToolHandler : public TClickToolHandler {
 public:
  explicit TQueryAtomToolHandler(TMolLocalHandler& molHandler) : TClickToolHandler(molHandler, THitKinds::AtomsOnly) {}

 protected:
  bool ApplyToAtom(TEdAtom& atom) override;
};

class TQueryBondToolHandler : public TClickToolHandler {
 public:
  TQueryBondToolHandler(TMolLocalHandler& molHandler, std::string_view shape)
      : TClickToolHandler(molHandler, THitKinds::BondsOnly), shape_(shape) {}

 protected:
  bool ApplyToBond(TEdBond& bond) override;

 private:
  std::string shape_;
};

class TMarkushToolHandler : public TClickToolHandler {
 public:
  explicit TMarkushToolHandler(TMolLocalHandler& molHandler) : TClickToolHandler(molHandler, THitKinds::AtomsOnly) {}

 protected:
  bool ApplyToAtom(TEdAtom& atom) override;
};

class TDelocalizationToolHandler : public TClickToolHandler {
 public:
  explicit TDelocalizationToolHandler(TMolLocalHandler& molHandler)
      : TClickToolHandler(molHandler, THitKinds::BondsOnly) {}

 protected:
  bool ApplyToBond(TEdBond& bond) override;
};

/// A click on a structure draws it anew from its connectivity, in the drawing's orientation.
class TCleanUpToolHandler : public TClickToolHandler {
 public:
  explicit TCleanUpToolHandler(TMolLocalHandler& molHandler)
      : TClickToolHandler(molHandler, THitKinds::AtomsThenBonds) {}

 protected:
  std::string_view MissHint() const override;
  bool ApplyToAtom(TEdAtom& atom) override;
  bool ApplyToBond(TEdBond& bond) override;
};

/// A drag encloses atoms, which then form a repeating unit ("n") or a monomer in brackets.
class TBracketToolHandler : public TModeHandler {
 public:
  std::uint16_t GetCursor() override;
  TBracketToolHandler(TMolLocalHandler& molHandler, std::string_view label);

  void PointerMove(const TPoint& p, TPointerState keys) override;
  void LeftButtonDown(const TPoint& p, TPointerState keys) override;
  void LeftButtonUp(const TPoint& p, TPointerState keys) override;
  void DrawDragFeedback(TGraphPort& port) override;

 private:
  std::string label_;
};

}  // namespace ventrolo
