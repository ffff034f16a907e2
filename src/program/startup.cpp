#include "program/startup.h"

#include "app/frame/base_app.h"
#include "calc/naming/naming_preferences.h"
#include "document/pages/document_page.h"
#include "editor_window/editor_dialogs_window.h"
#include "edmol/bridge/bridge_questions.h"
#include "engines/dictionary/name_dictionary.h"
#include "engines/macro/windowless_libraries.h"
#include "filter_dialogs/filter_dialogs_window.h"
#include "owl/message_box.h"
#include "owl/printer.h"
#include "owl/windows_object.h"
#include "program/spectroscopy_file.h"

namespace ventrolo {

namespace {

std::optional<TPrinterPage> CurrentPrinterPage() {
  TQORPrinter& printer = GetQORPrinter();
  if (printer.Status() != PrinterStatus::Ready) return std::nullopt;
  return printer.PageOfPrinter();
}

}  // namespace

void RegisterProgramLibraries() {
  SetRememberedQuestionFunc(MsgBoxKeyedAsMessageBox);
  SetPrinterPageSource(CurrentPrinterPage);
  RegisterWindowlessLibraries();
  RegisterDictionaryEngine();
  LoadNamingPreferences();
  // After the exchange filters, whose list it joins.
  RegisterDocumentManager();
  RegisterFrame();
  RegisterMenuCommandStates();
  RegisterEditorDialogs();
  RegisterFilterDialogs();
}

}  // namespace ventrolo
