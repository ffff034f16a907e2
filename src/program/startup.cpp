#include "program/startup.h"

#include "program/spectroscopy_file.h"

#include "app/frame/base_app.h"
#include "calc/clean/ext_clean_dll.h"
#include "calc/naming/naming_preferences.h"
#include "chem/convert/abbreviation_expansion.h"
#include "chem/elements/element_table.h"
#include "chem/stereo/configuration_compare.h"
#include "document/register_document.h"
#include "edmol/bridge/bridge_questions.h"
#include "edmol/register_edmol.h"
#include "engines/dictionary/name_dictionary.h"
#include "engines/inchi/inchi_module.h"
#include "engines/layout/layout_module.h"
#include "filters/register_filters.h"
#include "owl/message_box.h"
#include "ports/port/view_prefs.h"
#include "spectra/jcamp/jcamp_filter.h"
#include "spectra/register_spectra.h"
#include "store/register_store.h"

namespace ventrolo {

void RegisterProgramLibraries() {
  RegisterChemElements();
  RegisterLayoutEngine();
  RegisterInchiEngine();
  RegisterDictionaryEngine();
  RegisterStereoTests();
  RegisterStructureConversion();
  LoadViewPref();
  RegisterDocument();
  RegisterEdMol();
  RegisterStore();
  RegisterSpectra();
  RegisterFragmentClean();
  LoadNamingPreferences();
  SetRememberedQuestionFunc(MsgBoxKeyedAsMessageBox);
  RegisterFilters();
  RegisterSpectrumFilters();
  RegisterDocumentManager();
  RegisterFrame();
}

}  // namespace ventrolo
