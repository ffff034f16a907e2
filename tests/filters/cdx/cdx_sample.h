// Pictures for the CDX tests: the object kinds registered and the structures come from the exchange samples.
#pragma once

#include <string_view>

namespace ventrolo {
class TPicture;
}

namespace ventrolo::test {

/// Registers the object kinds that pictures hold.
void RegisterCdxKinds();

}  // namespace ventrolo::test
