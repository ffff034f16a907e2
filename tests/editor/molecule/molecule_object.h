// An empty molecule object, made where the chemistry core's headers do not meet the drawn molecule's.
#pragma once

namespace ventrolo {
class TMolecule;
}

namespace ventrolo::test {

const TMolecule& EmptyMoleculeObject();

}  // namespace ventrolo::test
