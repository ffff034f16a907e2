// Tools > Run Macro: a dialog for the macro file and its line of parameters, then a box that stays while the
// macro runs (Cancel asks it to stop; one that does not stop within a second is ended), then a message with
// what the macro answered or why it failed.
#pragma once

#include <filesystem>
#include <string>

#include "app/dialogs/exp_dialog_handler.h"
#include "app/macro/macro_runner.h"

namespace ventrolo {

/// What the user chose to run; the parameters as the macro gets them, in UTF-8.
struct TMacroChoice {
  std::filesystem::path file;
  std::string parameters;
};

class TRunMacroHandler : public TExpDialogHandler {
 public:
  TRunMacroHandler(ui::WindowHandle owner, TMacroChoice choice);
  void Activated() override;
  void ButtonClicked(std::uint16_t id) override;
  bool CanOk() override;
  const TMacroChoice& Choice() const { return choice_; }

 private:
  /// Edits hold code page 1252; file names are the system's own.
  std::filesystem::path FileInEdit();

  TMacroChoice choice_;
};

class TMacroProgressHandler : public TExpDialogHandler {
 public:
  TMacroProgressHandler(ui::WindowHandle owner, TMarvolProgram& program, std::string parameters);
  void Activated() override;
  void TimerTick(std::uintptr_t id) override;
  bool CanCancel() override;
  bool Stopping() const { return stopping_; }

 private:
  TMarvolProgram& program_;
  std::string parameters_;
  std::uint64_t started_ = 0;
  bool stopping_ = false;
};

/// Asks for a macro, proposing the choice, runs it with the progress box and tells the outcome; false when
/// the user ran nothing. The choice becomes what was run.
bool RunMacroInteractively(ui::WindowHandle owner, TMacroChoice& choice);
/// The sentence that tells the outcome of a finished run, in UTF-8 as the macro's texts are.
std::string MacroOutcomeText(const std::filesystem::path& file, const TMacroResult& result);

}  // namespace ventrolo
