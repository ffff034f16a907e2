// Multi-record SD text of a molecule and its companion molecules, with the hydrogen-count queries or the
// whole query in the program's data items, and the reading of such texts.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ventrolo {

class TMolecule;
class TQueryMolecule;

/// The records of a text, each up to and including its "$$$$"; the line end after it is dropped. A text
/// without "$$$$" is one record; text after the last "$$$$" is dropped.
std::vector<std::string> SplitSDRecords(std::string_view text);
/// The molecule with its hydrogen-count queries as data items, then its companions; empty for none.
std::string MoleculeToHMarkedSDText(const TMolecule* molecule);
/// The query with all its features as data items, then its companions.
std::string QueryMoleculeToSDText(const TQueryMolecule* query);
/// The first record as a molecule with hydrogen-count queries, the others as companions; null when the
/// first cannot be read.
std::unique_ptr<TMolecule> MoleculeFromHMarkedSDText(std::string_view text);
/// The first record as a query molecule, the others as companions; raises EFail when the first cannot
/// be read.
std::unique_ptr<TQueryMolecule> QueryMoleculeFromSDText(std::string_view text);

}  // namespace ventrolo
