// The built-in structure clean-up library: answers the clean-up wrapper's calls under the library's file
// name through the module table, with the layout of coordgen behind it.
#pragma once

namespace ventrolo {

/// Registers the library, and the fitted one beside it, in the module table; start-up calls it once.
void RegisterLayoutEngine();

}  // namespace ventrolo
