// The Sgroup, Markush and delocalisation lines of a V2000 property block collected into records: one
// record per Sgroup or end-set number, made the first time a line names it; later lines add to it.
#pragma once

#include "chem/molfile/sdf_records.h"

namespace ventrolo {

class TMolProperty;

struct TGroupedData {
  TSDFPolymers Polymers;
  TSDFMarkushEtcColl Markush;
  TSDFMarkushEtcColl Deloc;
};

/// Adds what the property says to the records; false for a property of any other key.
bool CollectGroupedProperty(const TMolProperty& property, TGroupedData& data);

}  // namespace ventrolo
