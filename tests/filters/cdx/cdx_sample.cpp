#include "cdx_sample.h"

#include "document/register_document.h"
#include "edmol/register_edmol.h"

namespace ventrolo::test {

void RegisterCdxKinds() {
  static const bool registered = [] {
    RegisterDocument();
    RegisterEdMol();
    return true;
  }();
  (void)registered;
}

}  // namespace ventrolo::test
