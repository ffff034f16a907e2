// Highlight groups: ellipses over the labels of the atoms tied to a key and bands over the bonds between
// them, gathered in a group that carries the key. The brush colour tells how many other highlights of
// attachment points enclose the one being built.
#pragma once

#include <cstdint>
#include <optional>

#include "graphics/colors.h"
#include "system/guid.h"

namespace ventrolo {

class TEdMol;
class TPicture;

struct THighlightOptions {
  /// Atoms that own the key count as tied to it.
  bool withOwners = false;
  /// Replaces the colour chosen by nesting, which is that of the preferences' Markush drawing record for zero,
  /// one and more enclosing highlights.
  std::optional<TColor> brushColour;
};

/// The group over the atoms of the molecule (every molecule of the picture when null) tied to the key;
/// answers its position in the picture, -1 when fewer than two shapes came together.
std::int32_t BuildHighlightGroup(TEdMol* mol, TPicture* picture, const sys::TGUID& key, THighlightOptions options = {});
/// How many groups of other attachment keys, which the atoms linked to this key also hold, stand before
/// the group carrying this key.
int CountEnclosingHighlights(const TEdMol* mol, const TPicture& picture, const sys::TGUID& key);

}  // namespace ventrolo
