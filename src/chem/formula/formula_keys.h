// Short texts that characterise a structure independently of its atom numbering: the formula key (an
// alphabetical element count, "C2H6O1") that comparison uses as a pre-check, and the molecular key, which
// counts the kinds of atom environment ("0066C1a2" for benzene).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace ventrolo {

class TMolecule;

/// Text keys with counts in ordinal order of the keys.
class TBruttoCollection {
 public:
  void Add(std::string_view key, std::int32_t count);
  const std::map<std::string, std::int32_t>& Items() const { return items_; }

  bool StereoMarks = false;  ///< atom keys carry the stereo letters
  bool SwapMarks = false;    ///< the two stereo letters are exchanged

 private:
  std::map<std::string, std::int32_t> items_;
};

/// Adds count to the item of the trimmed symbol, "(13C)" for an isotope; nothing for a symbol that does
/// not begin with a letter.
void AddElement(TBruttoCollection& collection, std::string_view symbol, std::int32_t count, std::int32_t isotope);
/// The key of one atom: symbol, charge or hydrogen count, bond letters ("a", "d", "t"), stereo letters
/// ("u", "n") and neighbour count. Empty for a plain hydrogen that counts on its neighbour.
std::string AtomKey(const TMolecule& molecule, int atom, bool stereoMarks, bool swapMarks);
void AddAtomKey(TBruttoCollection& collection, const TMolecule& molecule, int atom);
/// The items in order, each as count and key (countFirst) or key and count.
std::string ItemsText(const TBruttoCollection& collection, bool countFirst);

/// The formula key, kept in the molecule's KeyText; taken from the expanded molecule when there is one.
std::string FormulaKey(TMolecule& molecule, bool includeRX);
/// The molecular key, kept in KeyText with its two options.
std::string MolecularKey(TMolecule& molecule, bool stereoMarks, bool swapMarks);
std::string DefaultMolecularKey(TMolecule& molecule);

}  // namespace ventrolo
