// The monomers of a picture held apart while its molecules are split or merged: a monomer refers to its
// atoms without owning them, so the atoms that a rebuild frees would take the monomer with them. The
// holdover numbers every atom of the picture in a work mark, which copies of the atoms keep, takes the
// monomers out of the picture, and afterwards gives each monomer the atoms that now carry its numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace ventrolo {

class TMonomer;
class TPicture;

/// The work mark that leads from an atom (or its copy) to the monomers it belonged to.
inline constexpr int kMarkMonomerAtom = 2;

class TMonomerHoldover {
 public:
  /// Numbers the atoms in the mark and takes the picture's monomers out of its linked objects.
  explicit TMonomerHoldover(TPicture& picture);
  /// Puts back whatever was not yet reattached, so that no monomer is lost.
  ~TMonomerHoldover();
  TMonomerHoldover(const TMonomerHoldover&) = delete;
  TMonomerHoldover& operator=(const TMonomerHoldover&) = delete;

  /// Every held monomer takes the atoms of the picture that carry its atoms' numbers and goes back among
  /// the linked objects, in their old order behind the other linked objects; one that finds none of its
  /// atoms is freed. Clears the mark.
  /// Answers whether every monomer found all of its atoms again.
  bool Reattach();

 private:
  struct THeld {
    std::unique_ptr<TMonomer> monomer;
    std::vector<std::int32_t> atomNumbers;
  };
  TPicture& picture_;
  std::vector<THeld> held_;
};

}  // namespace ventrolo
