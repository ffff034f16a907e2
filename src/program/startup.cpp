#include "program/startup.h"

#include "app/frame/base_app.h"
#include "chem/convert/abbreviation_expansion.h"
#include "chem/elements/element_table.h"
#include "chem/stereo/configuration_compare.h"
#include "document/register_document.h"
#include "edmol/register_edmol.h"
#include "engines/inchi/inchi_module.h"
#include "engines/layout/layout_module.h"
#include "ports/port/view_prefs.h"

namespace ventrolo {

void RegisterProgramLibraries() {
  RegisterChemElements();
  RegisterLayoutEngine();
  RegisterInchiEngine();
  RegisterStereoTests();
  RegisterStructureConversion();
  LoadViewPref();
  RegisterDocument();
  RegisterEdMol();
  RegisterFrame();
}

}  // namespace ventrolo
