// The structure drawn on a page: graphic object kind 253. It owns its drawn atoms and bonds, the
// in-molecule objects laid over them (aromatic-ring circles, delocalisations, Markush shadows) and the
// graphic objects that travel with it until it is put into a picture. Its bonds' crossings live in the
// picture's one crossing style, shared by all molecules of the picture.
//
// Stored form (inside the picture's kind record), little-endian; i16 signed, u16 unsigned:
//   u8 format byte (0), u8 section flags (kEdMolSection…), i16 atom count, per atom u16 length + record,
//   i16 bond count, per bond u16 length + record, i16 anchor atom (-1 none), i16 aromatic-ring count, per
//   ring u16 length + record, [i16 monomer marker + monomer data], [i16 pending count + object records],
//   [i16 count + delocalisation records], [i16 count + Markush-shadow records].
// Bonds name their atoms by index in the atom list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/collection.h"
#include "base/geometry.h"
#include "document/objects/graph_object.h"
#include "document/objects/kinds.h"
#include "edmol/objects/monomer_copy.h"

namespace ventrolo {

class TAtomStyle;
class TBaseStream;
class TBondStyle;
class TEdAtom;
class TEdBond;
class TInMolObject;
class TIntersectStyle;
class TNewMarkushShadow;
class TPicture;

/// Section flags of the stored molecule.
enum TEdMolSection : std::uint8_t {
  kEdMolSectionMonomers = 0x01,
  kEdMolSectionPending = 0x02,
  kEdMolSectionDelocalizations = 0x04,
  kEdMolSectionMarkushShadows = 0x08,
};

/// A molecule has at most this many Markush shadows: one for each attachment tag of its atoms.
inline constexpr std::size_t kMostMarkushShadows = 100;

/// The stored counts and indexes are i16.
inline constexpr std::int32_t kMaxStoredEdMolItems = 32767;

// The atom and bond lists (ed_lists.h) keep every atom's neighbour list in step with the bonds.
class TEdAtoms;
class TEdBonds;
using TInMolObjects = TColl<TInMolObject>;
using TPendingObjects = TColl<TGraphObject>;

/// Which in-molecule objects RefreshInMolObjects recalculates.
enum TInMolClassMask : std::uint8_t {
  kInMolAromaRings = 1,
  kInMolDelocalizations = 2,
  kInMolMarkushShadows = 4,
};

class TEdMol : public TGraphObject {
 public:
  static constexpr std::uint8_t kKind = kGraphEdMol;

  /// An empty molecule on the picture, sharing the picture's crossing style.
  explicit TEdMol(TPicture* picture);
  /// A complete copy on the picture; with copyCrossings the crossings among the source's bonds too. The
  /// copy's atoms join monomers on the picture as monomers says.
  static std::unique_ptr<TEdMol> CreateCopy(const TEdMol& source, TPicture* picture, bool copyCrossings,
                                            TMonomerCopy monomers = TMonomerCopy::Renumber);
  /// The atoms and bonds of one fragment of the source: the atoms whose mark 4 is fragmentNo, or with
  /// byBondMarks the bonds whose mark 1 is.
  static std::unique_ptr<TEdMol> CreateFragment(TEdMol& source, std::int32_t fragmentNo, TPicture* picture,
                                                bool byBondMarks, bool copyCrossings);
  /// One molecule that gathers every molecule of the source picture.
  static std::unique_ptr<TEdMol> CreateFromPicture(TPicture& sourcePicture, TPicture* picture);
  /// Reads the stored form. Atom, bond and ring records that cannot be read are left out, with every bond
  /// and in-molecule object that names them.
  static std::unique_ptr<TEdMol> Load(TBaseStream& stream, TPicture* picture);
  ~TEdMol() override;
  TEdMol(const TEdMol&) = delete;
  TEdMol& operator=(const TEdMol&) = delete;

  // --- Graphic object --------------------------------------------------------------------------------------
  void Store(TBaseStream& stream) const override;
  std::unique_ptr<TGraphObject> Clone(TPicture& owner) const override;
  void Paint(TGraphPort& port) override;
  void DrawShape(TGraphPort& port) override;
  TRect GetBoundsRect() const override;
  TRRect GetBounds() const override;
  TRRect GetDrawBounds() const override;
  bool HitTest(TPoint point, std::int32_t tolerance) const override;
  bool InRect(const TRect& rect) const override;
  void SetResolution(std::int32_t dpi) override;
  void Move(float dx, float dy) override;
  void Scale(TRPoint factors, TRPoint offset) override;
  void Rotate(TRPoint centre, float sine, float cosine) override;
  void Transform(const TAffineMatrix& matrix) override;
  void Zoom(TRPoint factors, TRPoint offset) override;
  /// A font (kind 3) rescales every font of the atoms' styles, a pen (kind 1) every pen of the bonds' styles.
  void SetStyle(std::uint8_t styleKind, const TStyleRecordRef& record) override;
  /// The first font of the atoms or the pen of the bonds' orders, mixed where they differ.
  void GetStyle(bool& first, std::uint8_t styleKind, const TStyleRecordRef& record) const override;
  void Update() override;
  /// Attachment tags whose context is on the page get new identifiers for the copy; the source keeps its own.
  void BeginTransfer(TPicture& target) override;
  void EndTransfer(std::int32_t count) override;
  /// Atoms of a copy drop links to objects that did not come along.
  bool ResolveTransfer(const TPicture& source, std::int32_t sourceCount, std::int32_t firstNewIndex) override;
  /// The shadows' look follows the program's shadow option; a drawing of the molecule rebuilds them here.
  virtual void MarkushShadowChanged();
  /// Drops the shading groups waiting with the molecule and its Markush shadows, and builds one shadow for
  /// each attachment tag of its atoms (at most kMostMarkushShadows), the tags most atoms link to first. With
  /// scaleToStandard the shading is built at the standard bond length and scaled back to the drawing.
  void PrunePending(bool scaleToStandard);
  /// Reads whether shadows are shown ("MarkushShadow" of "GLOBAL", default on) and, with them shown, the
  /// Markush brushes; calls MarkushShadowChanged when the option changed or the shadows are stale.
  void ReadMarkushShadowOption();
  /// Two or more tagged atoms; or one, whose waiting shading group has another brush than the preferences'.
  bool MarkushShadowsStale() const;
  bool HoldsLinkKey(const sys::TGUID& key) const override;
  void ReplaceLinkKey(const sys::TGUID& from, const sys::TGUID& to) override;
  void RemoveLinkKey(const sys::TGUID& key) override;

  /// Scale with sizing by factor off: coordinates change, sizes stay.
  void ScaleGeometry(TRPoint factors, TRPoint offset);
  /// Coordinates only, without the atoms' move protocol.
  void ScalePositions(TRPoint factors, TRPoint offset);

  // --- Neighbours and marks ----------------------------------------------------------------------------------
  /// Every atom's list from the bonds, in bond order.
  void RebuildNeighbours();
  void MarkIsolatedAtoms();
  void NumberAtoms(int mark);
  void SetBondMark(int mark, std::int32_t value);
  void ClearAtomMark(int mark);
  void ClearBondMark(int mark);
  TEdAtom* FindAtomWithMark(int mark, std::int32_t value) const;
  TEdBond* FindBondWithMark(int mark, std::int32_t value) const;
  /// Numbers the connected fragments in mark 4 of the atoms, from 1; answers how many there are.
  std::int32_t MarkFragments();
  /// As MarkFragments; with selectedOnly only selected atoms joined by selected bonds count, with start
  /// only the fragment of that atom is numbered.
  std::int32_t MarkFragmentsFrom(bool selectedOnly, TEdAtom* start);
  /// True when b is reached from a through bonds; uses mark 1, which the caller clears.
  bool IsConnected(TEdAtom* a, TEdAtom* b);
  void SetMarkForSelected(std::int32_t value);
  bool HasNewObjects() const;

  // --- State bits --------------------------------------------------------------------------------------------
  void IncludeStateInAll(std::uint8_t bits);
  void ExcludeStateInAll(std::uint8_t bits);
  void ClearSelectionQuietly();
  bool HasSelection() const;
  std::int32_t CountFlaggedAtoms() const;
  bool HasFlaggedOrNew() const;

  // --- Structure and lists -----------------------------------------------------------------------------------
  /// Takes over the other molecule's atoms, bonds, in-molecule and pending objects; the other molecule is
  /// then taken out of its picture and freed.
  void Absorb(TEdMol& other);
  void AddPendingObject(std::unique_ptr<TGraphObject> object);
  bool HasPendingObjects() const;
  /// Puts the molecule into the picture (at its index when it is there already, else at index, or at the end
  /// for a negative index), with its pending objects before it. Answers the molecule as held by the picture.
  TEdMol* InsertIntoPicture(TPicture& picture, std::int32_t index);
  void FreeInMolObjects();
  void AddInMolObject(std::unique_ptr<TInMolObject> object);
  /// The first Markush shadow of the identifier; null when none.
  TNewMarkushShadow* FindMarkushShadow(const sys::TGUID& id) const;
  /// The atom leaves every shadow; shadows left without atoms are freed. Their areas are reported for repaint.
  void RemoveShadowsOfAtom(TEdAtom& atom);
  /// Every shadow that holds the atom is built again; its areas before and after are reported for repaint.
  void UpdateShadowsOfAtom(const TEdAtom& atom);
  /// Every in-molecule object that lies over the bond goes: without the bond it is no ring or chain.
  void RemoveInMolObjectsOfBond(const TEdBond& bond);
  /// Atom i takes the position of the other molecule's atom i.
  void SetAtomPositionsFrom(const TEdMol& other);
  /// Copies the source's atoms and bonds into this molecule: all, or with selectedOnly the selected ones;
  /// withBorder adds the unselected neighbours of the selection as R groups, where the selection was cut off.
  void CopyAtomsFrom(TEdMol& source, bool selectedOnly, bool withBorder);
  /// A copy without crossings takes the molecule's place in its picture, and the molecule is freed.
  TEdMol* ReplaceByCopy();
  /// Wedges and hashed wedges change places (a mirrored fragment); hollow wedges become wedges.
  void SwapWedges();
  /// Wedges that meet others of their order at both ends are drawn as bold bands.
  void MarkWedgeChains();

  // --- Recalculation -----------------------------------------------------------------------------------------
  void PlaceDoubleBonds();
  void MarkRingBonds();
  /// The end records of wedges, double and triple bonds at bare vertices; reset clears them only.
  void ComputeBondEnds(bool reset);
  void RefreshInMolObjects(std::uint8_t mask);
  /// Every bond's outline from a drawing into a measuring port, widened by its pen, and its crossings with
  /// the bonds of the page settled; the areas that change are reported for repaint.
  void RecomputeBondOutlines();
  void UpdateAtomBounds();
  void UpdateHydrogenSides();
  void RefreshAtoms();
  void CheckAllValences();
  /// Which atoms' charges the aromatic rings show, and each ring's charge from them; the labels that change
  /// are reported for repaint.
  void CollectRingCharges();
  void RecalcSizes();
  void RecalcGeometry();
  /// Moves the molecule so that no bound is left of or above 0 (to 20); true when it moved.
  bool ShiftToPositive();

  // --- Styles and display, over all atoms and bonds ------------------------------------------------------------
  /// A size of 0 keeps every object's size factor.
  void ApplyStyles(const TAtomStyle& atomStyle, const TBondStyle& bondStyle, float size);
  void SetSizeFactorAll(float size);
  void AdoptFontNamesAll(const TAtomStyle& style);
  /// 0 hides every atom number, 1 shows them, 2 shows those that have a number text.
  void SetNumberMode(int mode);
  void SetNumberShownAll(bool shown);
  void InterpretAtomLabels();
  void RemoveLinkFromAtoms(const sys::TGUID& id);

  // --- Hydrogens ---------------------------------------------------------------------------------------------------
  /// Turns hydrogen atoms back into implicit hydrogens of their neighbours (with withWedges also those on
  /// wedges); refuses, false, when a hydrogen bridges two atoms. The areas to redraw are reported for repaint.
  bool RemoveExplicitHydrogens(bool selectedOnly, bool withWedges);
  /// Draws every implicit hydrogen as an atom of its own; true when one was added.
  bool AddExplicitHydrogens(bool selectedOnly);

  // --- Sizes ---------------------------------------------------------------------------------------------------
  /// The mean 3D bond length; 0 for a molecule without bonds.
  float AverageBondLength() const;
  /// The bond whose length most other bonds share; null without a bond of positive length.
  TEdBond* FindTypicalBond() const;
  bool IsFlat() const;
  /// The bounds of the fragment numbered in mark 4: everything drawn, and the atom positions alone.
  void GetFragmentBounds(std::int32_t fragmentNo, TRect& bounds, TRect& pointBounds) const;

  // --- Queries. With selectedOnly only selected atoms, and bonds with a selected atom, count. -------------------
  bool AllValencesCorrect() const;
  bool HasHydrogenAtoms() const;
  bool HasWedgeToHydrogen(bool selectedOnly) const;
  bool HasBridgingHydrogen(bool selectedOnly);
  bool HasOrder7Bond() const;
  /// An attachment point; with untagged one that has neither a tag nor the charge-holder flag.
  bool HasAttachmentAtom(bool selectedOnly, bool untagged) const;
  bool HasNonAttachmentAtom(bool selectedOnly) const;
  bool HasTaggedAtom(bool selectedOnly) const;
  bool HasChargeHolderAtom(bool selectedOnly) const;
  bool HasAtomLinkedTo(const sys::TGUID& id) const;
  /// The index of the atom whose attachment tag is id; -1 when none.
  std::int32_t FindAtomWithTag(const sys::TGUID& id) const;
  /// A query label, or a bond with a query shape.
  bool HasQueryFeatures() const;
  bool HasBondOfKind(std::uint8_t kind) const;
  /// The first atom behind after (from the start for null) that has a label text.
  TEdAtom* NextLabelledAtom(const TEdAtom* after) const;
  bool AllLabelsWithoutRingBond() const;
  /// Some bond's crossings are not worked out.
  bool HasStaleCrossings() const;
  bool HasDelocalizations() const;
  bool IsBondInAromaticRing(const TEdBond* bond) const;
  bool IsBondInInMolObject(const TEdBond* bond) const;
  bool IsAtomInInMolObject(const TEdAtom* atom) const;
  std::int32_t IndexOfAtom(const TEdAtom* atom) const;
  std::int32_t IndexOfBond(const TEdBond* bond) const;

  /// Owned; the order is the atom numbering of the stored form.
  TEdAtoms& Atoms() { return *atoms_; }
  const TEdAtoms& Atoms() const { return *atoms_; }
  /// Owned; every bond's two atoms are in Atoms.
  TEdBonds& Bonds() { return *bonds_; }
  const TEdBonds& Bonds() const { return *bonds_; }

  bool MarkushShadowShown = false;
  /// Shared through the picture's style table.
  TIntersectStyle* CrossingStyle = nullptr;
  /// Painting leaves out the selected part.
  bool HideSelected = false;
  TEdAtom* AnchorAtom = nullptr;
  /// Created when the first object arrives.
  std::unique_ptr<TInMolObjects> InMolObjects;
  /// Graphic objects waiting to go into the picture with the molecule.
  std::unique_ptr<TPendingObjects> PendingObjects;

 private:
  struct TLoader;
  TEdMol(TBaseStream& stream, TPicture* picture);
  static void ReadParts(TBaseStream& stream, TEdMol& mol);
  void Clear();
  /// Takes the picture's share of the crossing style.
  void ShareCrossingStyle();

  std::unique_ptr<TEdAtoms> atoms_;
  std::unique_ptr<TEdBonds> bonds_;
  void ReleaseCrossingStyle();
};

/// Every molecule of the picture builds its Markush shadows anew (PrunePending at the standard bond length).
void RebuildMarkushShadows(TPicture& picture);

/// A copy of the molecule put into the picture; null when copying failed.
TEdMol* CopyEdMolToPicture(const TEdMol& mol, TPicture& picture);

}  // namespace ventrolo
