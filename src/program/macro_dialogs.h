// Tools > Run Macro: a dialog for the macro file and its line of parameters, then a box that stays while the
// macro runs (Cancel asks it to stop; one that does not stop within a second is ended), then a message with
// what the macro answered or why it failed.
#pragma once

#include <filesystem>
#include <string>

#include "app/macro/macro_runner.h"

class QWidget;

namespace ventrolo {

/// What the user chose to run; the parameters as the macro gets them, in UTF-8.
struct TMacroChoice {
  std::filesystem::path file;
  std::string parameters;
};

/// Runs the macro with the box that stays while it runs, ending it when the user presses Cancel; answers
/// whether it ran to its end without being stopped.
bool RunMacroWithProgress(QWidget* owner, TMarvolProgram& program, const std::string& parameters);

/// Asks for a macro, proposing the choice, runs it with the progress box and tells the outcome; false when
/// the user ran nothing. The choice becomes what was run.
bool RunMacroInteractively(QWidget* owner, TMacroChoice& choice);
/// The sentence that tells the outcome of a finished run, in UTF-8 as the macro's texts are.
std::string MacroOutcomeText(const std::filesystem::path& file, const TMacroResult& result);

}  // namespace ventrolo
