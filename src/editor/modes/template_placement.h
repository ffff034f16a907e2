// A template on its way onto the page: the structures of a picture of their own, all selected, with an
// anchor atom and an anchor bond. It follows the pointer freely, mirrored as the user asks; attached at an
// atom of the page it is turned, scaled and moved so that a new bond from its anchor atom (the link atom
// at its end lands on the page atom) or, fusing, the anchor atom itself meets the page atom; attached at a
// bond its anchor bond is laid onto it. Of the possible orientations the least crowded one is chosen unless
// the user picked one. Every placement starts from the positions the template had when it was taken up.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace ventrolo {

class TEdAtom;
class TEdBond;
class TPicture;

/// Orientations at a bond: two ends times two sides.
inline constexpr int kBondVariants = 4;

/// How an attachment at an atom is made.
struct TAtomAttachOptions {
  /// The anchor atom goes onto the page atom instead of a new bond joining them.
  bool Fuse = false;
  /// The new bond gets the standard length instead of that of the page molecule's bonds.
  bool StandardLength = false;
  /// Only the one direction straight on at an atom with one bond.
  bool Straight = false;
};

class TTemplatePlacement {
 public:
  /// drag holds the template; the anchors lie in it, at least one of them given. Remembers every atom's
  /// position.
  TTemplatePlacement(TPicture& drag, TEdAtom* anchorAtom, TEdBond* anchorBond);
  ~TTemplatePlacement();
  TTemplatePlacement(const TTemplatePlacement&) = delete;
  TTemplatePlacement& operator=(const TTemplatePlacement&) = delete;

  TEdAtom* AnchorAtom() const { return anchorAtom_; }
  TEdBond* AnchorBond() const { return anchorBond_; }
  TEdAtom* LinkAtom() const { return linkAtom_; }
  /// The anchor atom's remembered position rounded, or the midpoint of the anchor bond.
  TPoint Pivot() const { return pivot_; }

  /// The remembered positions again, mirrored by the mirror state, with the pivot on the point.
  void MoveFreely(TPoint point);
  /// The next of the four mirror states: about the vertical line, the horizontal one, and so on.
  void NextMirror();
  int MirrorState() const { return mirrorState_; }

  /// The directions at the page atom (their count); 0 when it offers none, and the template stays.
  int PrepareAtomAttach(const TEdAtom& target, const TAtomAttachOptions& options);
  int VariantCount() const { return static_cast<int>(directions_.size()); }
  /// Variant 1 to twice the count (the second half mirrored), or 0 for the least crowded one; answers the
  /// variant applied, 0 when none could be.
  int AttachAtAtom(const TPicture& page, const TEdAtom& target, const TAtomAttachOptions& options, int variant);
  /// Variant 1 to 4, or 0 for the least crowded one on the free side of the bond; answers the variant.
  int AttachAtBond(const TPicture& page, const TEdBond& target, int variant);
  /// Takes the link atom and its bond out of the template again.
  void RemoveLinkAtom();
  /// Gives every atom and bond of the template the size factor, with the labels laid out anew.
  void SetSizeFactor(float factor);

  /// The sum of the distances between template atoms and page atoms inside the template's bounds.
  std::int32_t CrowdingScore(const TPicture& page) const;

 private:
  struct TSaved {
    TEdAtom* Atom;
    float X;
    float Y;
    float Z;
  };
  struct TSimilarity {
    TRPoint From;
    TRPoint To;
    double Scale = 1;
    double Angle = 0;
    bool Mirror = false;
  };
  void Apply(const TSimilarity& transform);
  void FollowLabels();
  void ApplyAtomVariant(const TEdAtom& target, const TAtomAttachOptions& options, double length, int variant);
  void ApplyBondVariant(const TEdBond& target, int variant);
  bool OnCrowdedSide(const TEdBond& target, int crowdedSide) const;
  void AddLinkAtom();
  const TSaved* SavedOf(const TEdAtom* atom) const;

  TPicture& drag_;
  TEdAtom* anchorAtom_;
  TEdBond* anchorBond_;
  TEdAtom* linkAtom_ = nullptr;
  TSaved savedLink_{};
  std::vector<TSaved> saved_;
  std::vector<float> directions_;
  TPoint pivot_{};
  int mirrorState_ = 0;
};

struct TPutTemplateOptions {
  /// Fuse the placed atoms with the page atoms they were snapped to; a caller that finishes the placement
  /// itself fuses afterwards.
  bool fuse = true;
};

/// Copies the template's structures onto the page and selects what was placed; the areas to repaint go to
/// area. Answers the number of molecules placed.
std::int32_t PutTemplateOnPage(TPicture& page, const TPicture& drag, TRect& area, TPutTemplateOptions options = {});

}  // namespace ventrolo
