// From the drawn molecule to the molecule object: every computation on a drawn structure (formula, export,
// clean-up, search, the clipboard) starts here. The conversion refuses what its caller cannot take, by
// the admission checks that the option word leaves on, with a reason code in MolConvertErrorCode(); and it
// maps atoms, bonds, polymer brackets, attachment points and their special bonds onto the molecule's atom
// records, bond codes and attached data.
//
// During the conversion work mark 1 of every drawn atom holds its atom number in the molecule (0 for an
// atom left out); KeepConversionMarks() decides whether the marks stay afterwards.
#pragma once

#include <cstdint>
#include <memory>

namespace ventrolo {

class TEdBond;
class TEdMol;
class TEdMolecule;

/// The order that a molfile reader gives an aromatic bond until it is resolved into single and double
/// bonds or kept as a drawn aromatic bond (kind 10). It never stays in a drawing.
inline constexpr std::uint8_t kOrderAromaticRead = 8;

/// Which entry the conversion was called through.
enum class EdMolConversion : std::uint8_t {
  Plain = 0,    ///< every atom as drawn; point atoms are refused (the molfile writer)
  Loose = 1,    ///< no query, label, point-atom or valence checks; attachment points and bend points kept
  General = 2,  ///< attachment points, charge centres and bend points become attached data
};

struct TEdMolConversionOptions {
  bool perceive = false;
  bool allowQuery = false;
};

/// The conversion into molecule; false (with the reason code) when a check refused, the molecule then
/// partly filled.
bool EdMolToEdMolecule(TEdMolecule& molecule, TEdMol& mol, EdMolConversion mode, TEdMolConversionOptions options);

/// The general conversion; raises EFail when it is refused (MolConvertErrorText() tells why).
std::unique_ptr<TEdMolecule> CreateEdMoleculeFromEdMol(TEdMol& mol, TEdMolConversionOptions options);
std::unique_ptr<TEdMolecule> CreateEdMoleculeFromEdMolPlain(TEdMol& mol, TEdMolConversionOptions options);
std::unique_ptr<TEdMolecule> CreateEdMoleculeFromEdMolLoose(TEdMol& mol, bool perceive);

/// The molecule's bond code of a drawn bond; 0 for none.
std::int32_t EdBondToBondCode(const TEdBond* bond);

}  // namespace ventrolo
