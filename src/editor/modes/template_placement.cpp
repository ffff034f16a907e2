#include "editor/modes/template_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numbers.h"
#include "document/pages/picture.h"
#include "editor/modes/attach_directions.h"
#include "editor/molecule/fuse_atoms.h"
#include "editor/molecule/mol_editing.h"
#include "editor/molecule/page_molecules.h"
#include "edmol/atom/ed_atom.h"
#include "edmol/bond/ed_bond.h"
#include "edmol/molecule/add_atoms.h"
#include "edmol/molecule/ed_lists.h"
#include "edmol/molecule/ed_mol.h"
#include "edmol/objects/in_mol_object.h"

namespace ventrolo {

namespace {

/// Units added on every side of the template's bounds before page atoms are counted as crowding it.
constexpr std::int32_t kCrowdingMargin = 3;
constexpr int kMirrorStates = 4;
constexpr double kTinyLength = 1e-6;

double Angle(TRPoint from, TRPoint to) { return std::atan2(double{to.Y} - from.Y, double{to.X} - from.X); }
double Distance(TRPoint a, TRPoint b) { return std::hypot(double{b.X} - a.X, double{b.Y} - a.Y); }

/// A bond of the molecule of positive length, the typical one first; 0 when there is none.
double TypicalBondLength(const TEdMol& mol) {
  if (const TEdBond* bond = mol.FindTypicalBond(); bond != nullptr) return bond->GetLength();
  return 0;
}

/// +1 or -1 for the side of the line a->b on which the point lies; 0 on the line.
int SideOf(TRPoint a, TRPoint b, TRPoint point) {
  const double cross = (double{b.X} - a.X) * (double{point.Y} - a.Y) - (double{b.Y} - a.Y) * (double{point.X} - a.X);
  return cross > kTinyLength ? 1 : cross < -kTinyLength ? -1 : 0;
}

/// The side of the bond on which more neighbours of its two atoms stand; 0 when both hold as many.
int CrowdedSideOf(const TEdBond& bond) {
  int balance = 0;
  for (const TEdAtom* end : {bond.Atom1, bond.Atom2}) {
    for (int i = 0; i < end->Neighbours.Count(); ++i) {
      const TEdAtom* other = end->Neighbours.NeighbourAt(i);
      if (other == nullptr || other == bond.Atom1 || other == bond.Atom2) continue;
      balance += SideOf(bond.Atom1->Position(), bond.Atom2->Position(), other->Position());
    }
  }
  return balance > 0 ? 1 : balance < 0 ? -1 : 0;
}

}  // namespace

TTemplatePlacement::TTemplatePlacement(TPicture& drag, TEdAtom* anchorAtom, TEdBond* anchorBond)
    : drag_(drag), anchorAtom_(anchorAtom), anchorBond_(anchorBond) {
  for (TEdMol* mol : PageMolecules(drag_))
    for (TEdAtom* atom : mol->Atoms()) saved_.push_back({atom, atom->X, atom->Y, atom->Z});
  if (anchorAtom_ != nullptr) {
    pivot_ = RPointToPoint(anchorAtom_->Position());
  } else if (anchorBond_ != nullptr) {
    pivot_ = {TrueRound((double{anchorBond_->Atom1->X} + anchorBond_->Atom2->X) / 2),
              TrueRound((double{anchorBond_->Atom1->Y} + anchorBond_->Atom2->Y) / 2)};
  }
}

TTemplatePlacement::~TTemplatePlacement() = default;

const TTemplatePlacement::TSaved* TTemplatePlacement::SavedOf(const TEdAtom* atom) const {
  if (atom != nullptr && atom == linkAtom_) return &savedLink_;
  for (const TSaved& saved : saved_)
    if (saved.Atom == atom) return &saved;
  return nullptr;
}

void TTemplatePlacement::Apply(const TSimilarity& transform) {
  const double c = std::cos(transform.Angle) * transform.Scale;
  const double s = std::sin(transform.Angle) * transform.Scale;
  const auto place = [&](TEdAtom& atom, const TSaved& saved) {
    const double x = double{saved.X} - transform.From.X;
    const double y = (double{saved.Y} - transform.From.Y) * (transform.Mirror ? -1 : 1);
    atom.X = static_cast<float>(transform.To.X + c * x - s * y);
    atom.Y = static_cast<float>(transform.To.Y + s * x + c * y);
    atom.Z = static_cast<float>(saved.Z * transform.Scale * (transform.Mirror ? -1 : 1));
  };
  for (const TSaved& saved : saved_) place(*saved.Atom, saved);
  if (linkAtom_ != nullptr) place(*linkAtom_, savedLink_);
  FollowLabels();
}

void TTemplatePlacement::FollowLabels() {
  // The labels are laid out where the atoms now stand: hit tests, fusing and the drawing use them. The
  // atoms moved one by one, so ring circles, delocalisations and shadows are built again around them.
  for (const TSaved& saved : saved_) saved.Atom->LayoutLabel();
  if (linkAtom_ != nullptr) linkAtom_->LayoutLabel();
  for (TEdMol* mol : PageMolecules(drag_))
    mol->RefreshInMolObjects(kInMolAromaRings | kInMolDelocalizations | kInMolMarkushShadows);
}

void TTemplatePlacement::MoveFreely(TPoint point) {
  RemoveLinkAtom();
  // Mirror states 1 and 3 mirror about the vertical line, 2 about the horizontal one (0 and 2 about both).
  const TRPoint pivot{static_cast<float>(pivot_.X), static_cast<float>(pivot_.Y)};
  const bool aboutVertical = mirrorState_ % 2 == 1;
  const bool aboutHorizontal = mirrorState_ >= 2;
  for (const TSaved& saved : saved_) {
    const double dx = (double{saved.X} - pivot.X) * (aboutVertical ? -1 : 1);
    const double dy = (double{saved.Y} - pivot.Y) * (aboutHorizontal ? -1 : 1);
    saved.Atom->X = static_cast<float>(point.X + dx);
    saved.Atom->Y = static_cast<float>(point.Y + dy);
    saved.Atom->Z = saved.Z;
  }
  FollowLabels();
}

void TTemplatePlacement::SetSizeFactor(float factor) {
  for (TEdMol* mol : PageMolecules(drag_)) mol->SetSizeFactorAll(factor);
  FollowLabels();
}

void TTemplatePlacement::NextMirror() { mirrorState_ = (mirrorState_ + 1) % kMirrorStates; }

void TTemplatePlacement::AddLinkAtom() {
  RemoveLinkAtom();
  if (anchorAtom_ == nullptr || anchorAtom_->Owner == nullptr) return;
  const TSaved* anchor = SavedOf(anchorAtom_);
  if (anchor == nullptr) return;
  // The new bond points into the anchor atom's free room, at the length of the template's bonds.
  for (const TSaved& saved : saved_) {
    saved.Atom->X = saved.X;
    saved.Atom->Y = saved.Y;
  }
  double length = TypicalBondLength(*anchorAtom_->Owner);
  if (length < kTinyLength) length = DefaultBondLength(anchorAtom_->SizeFactor);
  float x = anchor->X;
  float y = anchor->Y;
  anchorAtom_->FreeDirectionPoint(x, y, static_cast<float>(length));
  linkAtom_ = AddEdAtom(drag_, CarbonElement(), anchorAtom_->Owner, x, y, anchor->Z, anchorAtom_->SizeFactor);
  if (linkAtom_ == nullptr) return;
  AddEdSingleBond(anchorAtom_, linkAtom_, anchorAtom_->SizeFactor);
  linkAtom_->IncludeStateWithBonds(kStateSelected);
  savedLink_ = {linkAtom_, x, y, anchor->Z};
}

void TTemplatePlacement::RemoveLinkAtom() {
  if (linkAtom_ == nullptr) return;
  TEdMol* mol = linkAtom_->Owner;
  if (TEdBond* bond = FindBondBetween(anchorAtom_, linkAtom_); bond != nullptr) mol->Bonds().Free(bond);
  mol->Atoms().Free(linkAtom_);
  linkAtom_ = nullptr;
}

int TTemplatePlacement::PrepareAtomAttach(const TEdAtom& target, const TAtomAttachOptions& options) {
  directions_ = TemplateAttachDirections(target, options.Straight);
  return VariantCount();
}

void TTemplatePlacement::ApplyAtomVariant(const TEdAtom& target, const TAtomAttachOptions& options, double length,
                                          int variant) {
  const int count = VariantCount();
  const double direction = directions_[static_cast<std::size_t>((variant - 1) % count)];
  const bool mirror = variant > count;
  const TSaved* anchor = SavedOf(anchorAtom_);
  const TSaved* link = SavedOf(linkAtom_);
  const TRPoint anchorAt{anchor->X, anchor->Y};
  const TRPoint linkAt{link->X, link->Y};
  // The direction from the link atom to the anchor atom, after the mirror, becomes the attach direction.
  const double own = Angle(linkAt, anchorAt) * (mirror ? -1 : 1);
  const double ownLength = Distance(linkAt, anchorAt);
  TSimilarity transform;
  transform.From = options.Fuse ? anchorAt : linkAt;
  transform.To = target.Position();
  transform.Scale = ownLength < kTinyLength ? 1.0 : length / ownLength;
  transform.Angle = direction - own;
  transform.Mirror = mirror;
  Apply(transform);
}

int TTemplatePlacement::AttachAtAtom(const TPicture& page, const TEdAtom& target, const TAtomAttachOptions& options,
                                     int variant) {
  if (anchorAtom_ == nullptr || VariantCount() == 0) return 0;
  if (linkAtom_ == nullptr || variant == 0 || options.Fuse) AddLinkAtom();
  if (linkAtom_ == nullptr) return 0;
  double length = 0;
  if (!options.StandardLength && target.Owner != nullptr) length = TypicalBondLength(*target.Owner);
  if (length < kTinyLength) length = DefaultBondLength(target.SizeFactor);
  const int variants = 2 * VariantCount();
  int chosen = variant;
  if (chosen < 1 || chosen > variants) {
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    for (int v = 1; v <= variants; ++v) {
      ApplyAtomVariant(target, options, length, v);
      const std::int32_t score = CrowdingScore(page);
      if (score < best) {
        best = score;
        chosen = v;
      }
    }
  }
  ApplyAtomVariant(target, options, length, chosen);
  if (options.Fuse) RemoveLinkAtom();
  SnapSelectionToAtoms(drag_, page, true, linkAtom_ != nullptr ? nullptr : &target, TFuseCandidates::AllMolecules);
  return chosen;
}

void TTemplatePlacement::ApplyBondVariant(const TEdBond& target, int variant) {
  const bool mirror = variant > 2;
  const bool fromSecond = variant % 2 == 1;
  const TSaved* first = SavedOf(anchorBond_->Atom1);
  const TSaved* second = SavedOf(anchorBond_->Atom2);
  const TRPoint onto = fromSecond ? target.Atom2->Position() : target.Atom1->Position();
  const TRPoint towards = fromSecond ? target.Atom1->Position() : target.Atom2->Position();
  const TRPoint firstAt{first->X, first->Y};
  const TRPoint secondAt{second->X, second->Y};
  const double ownLength = Distance(firstAt, secondAt);
  TSimilarity transform;
  transform.From = firstAt;
  transform.To = onto;
  transform.Scale = ownLength < kTinyLength ? 1.0 : Distance(onto, towards) / ownLength;
  transform.Angle = Angle(onto, towards) - Angle(firstAt, secondAt) * (mirror ? -1 : 1);
  transform.Mirror = mirror;
  Apply(transform);
}

bool TTemplatePlacement::OnCrowdedSide(const TEdBond& target, int crowdedSide) const {
  if (crowdedSide == 0) return false;
  double x = 0;
  double y = 0;
  for (const TSaved& saved : saved_) {
    x += saved.Atom->X;
    y += saved.Atom->Y;
  }
  const auto n = static_cast<double>(saved_.size());
  const TRPoint centre{static_cast<float>(x / n), static_cast<float>(y / n)};
  return SideOf(target.Atom1->Position(), target.Atom2->Position(), centre) == crowdedSide;
}

int TTemplatePlacement::AttachAtBond(const TPicture& page, const TEdBond& target, int variant) {
  RemoveLinkAtom();
  if (anchorBond_ == nullptr || SavedOf(anchorBond_->Atom1) == nullptr || SavedOf(anchorBond_->Atom2) == nullptr)
    return 0;
  int chosen = variant;
  if (chosen < 1 || chosen > kBondVariants) {
    const int crowded = CrowdedSideOf(target);
    std::int32_t best = std::numeric_limits<std::int32_t>::max();
    for (int pass = 0; pass < 2 && chosen < 1; ++pass) {
      for (int v = 1; v <= kBondVariants; ++v) {
        ApplyBondVariant(target, v);
        // The first pass leaves out the side where the page structure lies; when every variant lies
        // there, the second scores them all.
        if (pass == 0 && OnCrowdedSide(target, crowded)) continue;
        const std::int32_t score = CrowdingScore(page);
        if (score < best) {
          best = score;
          chosen = v;
        }
      }
    }
  }
  ApplyBondVariant(target, chosen);
  SnapSelectionToAtoms(drag_, page, true, target.Atom1, TFuseCandidates::AllMolecules);
  return chosen;
}

std::int32_t TTemplatePlacement::CrowdingScore(const TPicture& page) const {
  TRect bounds;
  ResetBounds(bounds);
  std::vector<TRPoint> own;
  own.reserve(saved_.size() + 1);
  for (const TSaved& saved : saved_) own.push_back(saved.Atom->Position());
  if (linkAtom_ != nullptr) own.push_back(linkAtom_->Position());
  for (const TRPoint& point : own) ExtendBoundsRPt(bounds, point.X, point.Y);
  if (own.empty()) return 0;
  InflateRectSigned(bounds, kCrowdingMargin, kCrowdingMargin);
  double sum = 0;
  for (const TEdMol* mol : PageMolecules(page)) {
    for (const TEdAtom* atom : mol->Atoms()) {
      if (!bounds.Contains(RPointToPoint(atom->Position()))) continue;
      for (const TRPoint& point : own) sum += Distance(point, atom->Position());
    }
  }
  return RoundSingleClamped(static_cast<float>(sum));
}

std::int32_t PutTemplateOnPage(TPicture& page, const TPicture& drag, TRect& area, TPutTemplateOptions options) {
  std::int32_t placed = 0;
  for (TEdMol* mol : PageMolecules(drag)) {
    TEdMol* copy = CopyEdMolToPicture(*mol, page);
    if (copy == nullptr) continue;
    copy->IncludeStateInAll(kStateSelected | kStateLayoutDue);
    area = UnionRect(area, copy->GetBoundsRect());
    ++placed;
  }
  if (placed > 0) RelayoutSelection(page);
  if (placed > 0 && options.fuse) FuseMarkedAtoms(page, area);
  return placed;
}

}  // namespace ventrolo
