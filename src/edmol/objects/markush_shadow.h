// The shaded area under the atoms of one Markush group of a drawn molecule: the variable part of a Markush
// structure. The group is named by a GUID that each of its atoms holds in its link set (and the atom that
// stands for the attachment may hold as its attachment tag). The shading is a group of filled shapes without
// outline, owned by the shadow and kept out of the picture's object list.
//
// Stored form, one block: i32 block length (counting the whole block), u8 tag (bit 0: the visible byte
// follows the atoms), u8 include tagged, 16-byte GUID, u8 has group, [a block with tag 0 holding the group's
// record], i16 atom count, i16 atom index each (into the molecule's atom list), [u8 visible].
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "document/shapes/draw_group.h"
#include "edmol/objects/in_mol_object.h"
#include "ports/port/attribute_records.h"
#include "system/guid.h"

namespace ventrolo {

class TBaseStream;

class TNewMarkushShadow : public TInMolObject {
 public:
  /// A shadow over every atom of the molecule that holds the group's identifier (with includeTagged, also
  /// the atom tagged with it). The shadow takes the group over; a null group is built from the atoms.
  TNewMarkushShadow(TEdMol& mol, std::unique_ptr<TDrawGroup> group, const sys::TGUID& linkID, bool includeTagged,
                    bool visible);
  ~TNewMarkushShadow() override;
  /// Reads the record inside its block; indexes that name no atom are passed over. A shadow read without a
  /// group is built once the molecule is whole (Recalculate).
  static std::unique_ptr<TNewMarkushShadow> LoadRecord(TBaseStream& stream, TEdMol& mol);
  void Store(TBaseStream& stream) const override;

  std::uint8_t ClassMask() const override;
  /// Builds the shading anew from the atoms, keeping the present brush.
  void Recalculate() override;
  std::unique_ptr<TInMolObject> CloneFor(TEdMol& target) const override;
  /// Null unless at least two atoms come along.
  std::unique_ptr<TInMolObject> CloneByMark(std::int32_t fragmentNo, TEdMol& target) const override;
  void Paint(TGraphPort& port) override;
  void DrawShape(TGraphPort& /*port*/) override {}
  /// Partial edits always rebuild the shading.
  bool CanTransform() const override { return false; }
  void Rotate(TRPoint centre, float sine, float cosine) override;
  void Move(float dx, float dy) override;
  void Transform(const TAffineMatrix& matrix) override;
  void Scale(TRPoint factors, TRPoint offset) override;
  TRect GetBoundsRect() const override;

  /// The atom leaves the group: it drops the identifier, and the shading is rebuilt. empty tells whether
  /// atoms remain; the areas before and after are reported for repaint.
  void RemoveAtom(TEdAtom& atom, bool& empty);
  void SetLinkID(const sys::TGUID& id);
  /// Some atom has the selected state bit (with selected) or the new-object bit (with isNew).
  bool HasAtomInState(bool selected, bool isNew) const;
  /// The brush of the shading; none without a group.
  std::optional<TGrBrushInfo> Brush() const;
  void SetBrush(const TGrBrushInfo& brush);

  /// The brush of the topmost visible shadow of the molecule under the point; none when no shadow lies
  /// there. Crossing gaps are filled with it.
  static std::optional<TGrBrushInfo> BrushAt(const TEdMol& mol, TPoint point);

  /// Owned; null when no shading could be built.
  std::unique_ptr<TDrawGroup> Group;
  sys::TGUID LinkID;
  bool IncludeTagged = false;
  bool Visible = true;

 private:
  TNewMarkushShadow() : TInMolObject(1, 1) {}
  void FillAtoms(TEdMol& mol);
  void TakeLookOf(const TNewMarkushShadow& source, TEdMol& target);
};

/// The shading of the atoms and bonds of the molecule that carry the identifier: the highlight group of the
/// identifier, taken out of the picture's list, in the given brush's colour or the colour of the preference
/// record for its nesting. Null when fewer than two shapes came together.
std::unique_ptr<TDrawGroup> BuildMarkushShadowGroup(TEdMol& mol, const sys::TGUID& id, bool includeTagged,
                                                    const TGrBrushInfo* brush);

}  // namespace ventrolo
