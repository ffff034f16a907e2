// The monomers of a picture kept apart from its molecules, for a picture that is rebuilt from copies of its
// objects (undo and redo). A monomer may span several molecules, and its stored form follows the order of
// its atoms (the molecule of the first one carries the label and the brackets) and the order of the
// monomers, so copies of single molecules cannot bring it back whole. The snapshot names each member by the
// place among the objects of the object that holds its molecule (the molecule itself, or a group or table
// around it), the molecule's place within that object and the atom's place in the molecule, and gives the
// rebuilt picture the very monomers it had: numbers, members in their order, labels, brackets and angles.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace ventrolo {

class TDrawBrackets;
class TGraphObject;
class TPicture;

class TMonomerSnapshot {
 public:
  /// The picture's monomers, their members named by the places in objects of what holds their molecules;
  /// an atom of a molecule that no listed object holds is left out.
  static TMonomerSnapshot Take(const TPicture& picture, std::span<const TGraphObject* const> objects);
  /// The same with the picture's own objects.
  static TMonomerSnapshot Take(const TPicture& picture);

  /// Replaces the monomers of the picture with the kept ones; objects[i] is what now stands for the object
  /// at place i (null when nothing does). A kept monomer none of whose atoms is found is not made.
  void Restore(TPicture& picture, std::span<TGraphObject* const> objects) const;

  bool IsEmpty() const { return monomers_.empty(); }

 private:
  struct TMember {
    std::int32_t object;
    std::int32_t molecule;
    std::int32_t atom;
  };
  struct TKept {
    std::uint16_t number;
    std::uint16_t originNumber;
    bool changed;
    float angle;
    float labelX;
    float labelY;
    std::int32_t resolution;
    std::string label;
    /// A copy of the brackets on the snapshot's own picture, which holds their styles; null for none.
    std::shared_ptr<const TDrawBrackets> brackets;
    std::vector<TMember> members;
  };
  /// The picture on which the kept brackets stand; each of them holds it too.
  std::shared_ptr<TPicture> scratch_;
  std::vector<TKept> monomers_;
};

}  // namespace ventrolo
