// The process-wide switches of the molfile readers and writers. Nothing in the molfile family changes
// them except where a routine says so for its own duration; the initial values give what a chemist
// expects of files exchanged with other programs.
#pragma once

namespace ventrolo {

struct TMolfileSwitches {
  /// Writing: an atom with a label gets the symbol "R" (the label still goes to its alias). Reading: an
  /// atom whose symbol is no element becomes an "R" atom labelled with that symbol.
  bool ExportLabelsAsR = false;
  /// Writing: the hydrogen count of every atom goes into its atom line (count + 1).
  bool ExportHCount = false;
  /// Writing: bonds of order 8 and 9 (coordination and other zero-order bonds) are written as bond type 0
  /// with the program's own style code, so that they read back unchanged.
  bool ExportSpecialBondsZZE = true;
  /// Writing: such bonds, when the previous switch is off, are written as the query types 98 and 99.
  bool ExportQueryBondTypes = true;
  /// Reading: a bond that the molecule cannot store is not checked for (the read then goes on).
  bool NoBondCheck = false;
  /// Reading: an alias whose text line is missing (the next line is another alias) gets a blank text
  /// instead of swallowing that line.
  bool AliasLineRecovery = true;
  /// Set while a structure is written as SD text for another part of the program.
  bool MolfileWriteSwitch = false;
  /// The mean bond length of a written structure whose atoms have only drawing coordinates.
  double TargetBondLength = 1.33;
};

/// The one set of switches of the process.
TMolfileSwitches& MolfileSwitches();

}  // namespace ventrolo
