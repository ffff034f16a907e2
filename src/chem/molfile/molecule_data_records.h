// Grouped data of a connection table turned into the molecule's attached data, once the atoms and bonds
// of the table exist in the molecule under their table numbers: Sgroups become polymer units, Markush and
// delocalised end sets become special bonds and spread charges, and the pseudo atoms that stood for the
// end sets are deleted at the end.
#pragma once

#include <functional>

#include "chem/molfile/sdf_records.h"

namespace ventrolo {

class TMolecule;

/// How the table's coordinates map onto the molecule's: with Flat the molecule has drawing coordinates
/// only, x' = round((x - MinX) * Scale) and y' = -round((y - MinY) * Scale).
struct TableFrame {
  bool Flat = true;
  double Scale = 0;
  double MinX = 0;
  double MinY = 0;
};

/// One Sgroup to one polymer unit; nothing for an Sgroup that is no polymer or lacks atoms or brackets.
void PolymerToMonomer(TMolecule& molecule, const TSDFPolymer& polymer, const TableFrame& frame);
/// The special bonds of one end set (and for a delocalised one its spread charge).
void EndSetToSpecialBonds(TMolecule& molecule, const TSDFMarkush& record, const TSDFMarkushEtcColl& markush,
                          const TSDFMarkushEtcColl& deloc, bool flat);
/// Deletes the pseudo atoms of all records, the highest first; `dropped` hears each table atom removed.
void RemovePseudoAtoms(TMolecule& molecule, TSDFMarkushEtcColl& markush, TSDFMarkushEtcColl& deloc,
                       const std::function<void(int)>& dropped);

}  // namespace ventrolo
