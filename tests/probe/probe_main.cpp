// The test driver: holds the libraries against other tools from scripts. This program holds the commands that
// need only the chemistry layers, so that reading a molfile loads no window toolkit; every other command, and a
// chemistry command on a document or drawing, runs in its place in the program beside it that holds the
// document layers, with the same arguments. It shows no window, answers questions as the quiet mode does and
// never dies of a signal: every failure ends in exit code 1 with a message on standard error.
#include <csignal>
#include <exception>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "commands.h"
#include "system/folders.h"
#include "system/process.h"

namespace ventrolo::probe {

namespace {

/// The program beside this one that holds the commands of the document layers.
constexpr std::string_view kDocumentsProgram = "probe_documents";

int RunDocumentsProgram(std::span<char*> args) {
  const std::filesystem::path program = sys::ProgramFolder() / kDocumentsProgram;
  std::error_code error;
  if (!std::filesystem::is_regular_file(program, error)) {
    return Fail("the commands beside the chemistry ones are in " + program.string() + ", which is missing");
  }
  sys::ReplaceProcess(program, std::vector<std::string>(args.begin(), args.end()));
}

}  // namespace

}  // namespace ventrolo::probe

int main(int argc, char** argv) {
  // A reader that closes the pipe early must not end the driver by a signal.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (const std::function<int()> chemistry = ventrolo::probe::ChemistryCommand(args)) {
      ventrolo::probe::RegisterChemistry();
      return chemistry();
    }
    return ventrolo::probe::RunDocumentsProgram(std::span<char*>(argv + 1, argv + argc));
  } catch (const std::exception& failure) {
    return ventrolo::probe::Fail(failure.what());
  } catch (...) {
    return ventrolo::probe::Fail("an unknown failure");
  }
}
