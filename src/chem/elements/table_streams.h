// The binary stored forms of the element and isotope tables: the element table as a collection of
// element records, the isotope data as 113 counted lists of isotope records, and the isotope classes.
// The program carries its tables as readable text; these forms serve files and exchange that hold them.
#pragma once

#include <memory>

#include "chem/elements/element_table.h"
#include "chem/elements/isotope_data.h"
#include "chem/elements/isotope_table.h"

namespace ventrolo {

class TBaseStream;

/// One element record: the symbol, the atomic number as 16 bits, the texts and bytes in field order;
/// the weight is read from its text.
void WriteElementRecord(TBaseStream& stream, const TElement& element);
TElement ReadElementRecord(TBaseStream& stream);

/// The table in the stream form of a collection of element records.
void StoreElementTable(TBaseStream& stream, const TElementCollection& table);
/// Null (with the stream's error status) when the stream is damaged.
std::unique_ptr<TElementCollection> LoadElementCollection(TBaseStream& stream);

/// For each of the kIsotopeEntries entries: a count byte, then that many records.
void StoreAtomsMassData(TBaseStream& stream, const TAtomsMassData& data);
/// Null when the stream's status is bad afterwards; nothing read is kept then.
std::unique_ptr<TAtomsMassData> LoadAtomsMassData(TBaseStream& stream);

/// The isotope table in the stream form of a sorted collection of isotope elements, each with its list
/// of (abundance, mass) items. Loaded elements have no atomic weight.
void StoreIsotopeTable(TBaseStream& stream, const TIsotopeTable& table);
std::unique_ptr<TIsotopeTable> LoadIsotopeTable(TBaseStream& stream);

}  // namespace ventrolo
