#include "engines/macro/windowless_libraries.h"

#include "app/macro/macro_runner.h"
#include "calc/clean/ext_clean_dll.h"
#include "calc/logp/logp_protocol.h"
#include "chem/convert/abbreviation_expansion.h"
#include "chem/elements/element_table.h"
#include "chem/stereo/configuration_compare.h"
#include "document/register_document.h"
#include "edmol/register_edmol.h"
#include "engines/inchi/inchi_module.h"
#include "engines/layout/layout_module.h"
#include "filters/jcamp/jcamp_filter.h"
#include "filters/register_filters.h"
#include "ports/port/view_prefs.h"
#include "spectra/register_spectra.h"
#include "store/register_store.h"

namespace ventrolo {

void RegisterWindowlessLibraries() {
  RegisterChemElements();
  RegisterLayoutEngine();
  RegisterInchiEngine();
  RegisterStereoTests();
  RegisterStructureConversion();
  LoadViewPref();
  RegisterDocument();
  RegisterEdMol();
  RegisterStore();
  RegisterConverterMacros();
  RegisterSpectra();
  RegisterFragmentClean();
  RegisterLogPProtocol();
  RegisterFilters();
  RegisterSpectrumFilters();
}

}  // namespace ventrolo
