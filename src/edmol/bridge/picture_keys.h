// Picture-wide searches for the objects that hold a key, and the merging of molecules tied together by
// the keys of attachment points, so that a Markush structure leaves the page as one molecule.
#pragma once

#include <cstdint>

#include "system/guid.h"

namespace ventrolo {

class TPicture;

struct TKeySearch {
  /// Groups are searched through.
  bool descend = false;
  std::int32_t startIndex = 0;
};

/// A group carrying the key, or a molecule with an atom owning or linked to it.
bool PictureObjectHoldsKey(const TPicture& picture, const sys::TGUID& key, TKeySearch search = {});
/// A molecule with an atom owning the key.
bool PictureHasKeyOwner(const TPicture& picture, const sys::TGUID& key, TKeySearch search = {});
/// A molecule with an atom linked to the key.
bool FindKeyHolderFrom(const TPicture& picture, const sys::TGUID& key, TKeySearch search = {});
/// As FindKeyHolderFrom, and also a one-sided bracket carrying the key or a pending object of a molecule.
bool FindKeyHolderOrBracketFrom(const TPicture& picture, const sys::TGUID& key, TKeySearch search = {});
/// For each key owned by an atom of the picture, the molecules that hold it merge into the first of them.
void MergeMoleculesSharingKeys(TPicture& picture);

}  // namespace ventrolo
