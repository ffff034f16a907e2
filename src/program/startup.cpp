#include "program/startup.h"

#include "app/frame/base_app.h"
#include "edmol/bridge/bridge_questions.h"
#include "engines/macro/windowless_libraries.h"
#include "owl/message_box.h"

namespace ventrolo {

void RegisterProgramLibraries() {
  SetRememberedQuestionFunc(MsgBoxKeyedAsMessageBox);
  RegisterWindowlessLibraries();
  RegisterFrame();
}

}  // namespace ventrolo
