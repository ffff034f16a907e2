// Copies between number vectors of the three float kinds (4-, 8- and 10-byte), converting each element;
// narrowing rounds to the nearest value of the destination's kind. A vector of any other kind in the
// position that may hold any kind raises the vector error.
#pragma once

#include "containers/number_vector.h"

namespace ventrolo {

void AssignSingleVectorFrom(TNumberVector<float>& dest, const TVector& source);
void AssignDoubleVectorFrom(TNumberVector<double>& dest, const TVector& source);
void AssignFromSingleVector(TVector& dest, const TNumberVector<float>& source);
void AssignFromDoubleVector(TVector& dest, const TNumberVector<double>& source);
/// Whether the vector holds 4-, 8- or 10-byte floats.
bool IsFloatVector(const TVector& vector);

}  // namespace ventrolo
