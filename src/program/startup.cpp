#include "program/startup.h"

#include "app/frame/base_app.h"
#include "calc/naming/naming_preferences.h"
#include "edmol/bridge/bridge_questions.h"
#include "engines/dictionary/name_dictionary.h"
#include "engines/macro/windowless_libraries.h"
#include "owl/message_box.h"
#include "program/spectroscopy_file.h"

namespace ventrolo {

void RegisterProgramLibraries() {
  SetRememberedQuestionFunc(MsgBoxKeyedAsMessageBox);
  RegisterWindowlessLibraries();
  RegisterDictionaryEngine();
  LoadNamingPreferences();
  // After the exchange filters, whose list it joins.
  RegisterDocumentManager();
  RegisterFrame();
}

}  // namespace ventrolo
