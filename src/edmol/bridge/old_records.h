// Molecules of the product's first document format and of MST files: three record collections (atoms,
// bonds, separators) with floating coordinates, from which bonds are tied to their atoms by an index block
// or by their end coordinates. EdMolFromOldRecords builds the drawn molecule; the first-format reader then
// applies the molecule's display record with ApplyOldMolInfo.
//
// Stream form, little-endian: u16 ignored, atom collection, u16 ignored, bond collection, u16 ignored,
// separator collection, i16 i16 u8 ignored, and with at least one bond an optional index block: the marker
// kOldBondIndexMarker, then i16 first-end and i16 second-end atom index per bond. Every item of a collection
// starts with an ignored u16.
//   atom:      i16 element index, i16 isotope mass (-1 none), i16, i16, i16 number N (-1 none; below -1 the
//              number is -N - 10 and a short string with the label follows), real48 x, real48 y, i8 valence
//              (-1 none), i8 charge (-99 none), u8, u8
//   bond:      u8 type, u8 flags, i16 x1, y1, x2, y2
//   separator: i16 value, i16 left, top, right, bottom, u16 length + text
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ventrolo {

class TBaseStream;
class TEdMol;
class TPicture;

/// The four bytes that announce the index block.
inline constexpr std::uint32_t kOldBondIndexMarker = 0x58444E49;

/// The display record of an old molecule.
struct TMolInfoStruct {
  std::int32_t BondSize = 0;
  std::int32_t BondColor = 0;
  std::int32_t Reserved = 0;
  std::int32_t FontSize = 0;  ///< tenths of a millimetre
  std::uint8_t DisplayFlags = 0;
  std::string FontName;
  std::int32_t FontParameter = 0;
  std::int32_t SizeA = 0;
  std::int32_t SizeB = 0;
};

/// The drawn molecule of one record block on the picture (not inserted); null when the block cannot be
/// read. Atoms of an element outside the table, and everything tied to them, are left out.
std::unique_ptr<TEdMol> EdMolFromOldRecords(TBaseStream& stream, TPicture& picture);
/// Applies the display record: fonts, colours, sizes and which numbers, hydrogens and valences show.
void ApplyOldMolInfo(TEdMol* mol, const TMolInfoStruct& info);

}  // namespace ventrolo
