// Nitrogen-oxygen double bonds of a neutral five-valent nitrogen written as the charge-separated form
// that chemists draw and the formats expect: N+ singly bonded to O-.
#pragma once

namespace ventrolo {

class TMolecule;

/// Each neutral five-valent nitrogen with a chain double bond to an oxygen loses one such bond to N+–O-.
void ChargeSeparateNitrogenOxides(TMolecule& molecule);

}  // namespace ventrolo
