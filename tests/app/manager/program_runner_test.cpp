// Programs of the family started by path and switch, and the install problems kept for the installer.
#include <gtest/gtest.h>

#include <fstream>

#include "app/host/qor_manager.h"
#include "app/manager/install_problems.h"
#include "app/manager/program_runner.h"
#include "base/files.h"
#include "base/settings.h"
#include "engines/host/family_host.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

/// A program in a folder whose name holds a blank; it writes each of its arguments on a line of its own.
std::filesystem::path WriteRecordingProgram(const test::TempFolder& folder, const std::filesystem::path& output) {
  const std::filesystem::path program = folder / "Program Files" / "record.sh";
  std::filesystem::create_directories(program.parent_path());
  std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" << output.string() << "'\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  return program;
}

TEST(ProgramRunnerTest, AProgramInAFolderWithABlankGetsItsSwitchAsOneArgument) {
  test::TempFolder folder;
  const std::filesystem::path output = folder / "arguments.txt";
  const std::filesystem::path program = WriteRecordingProgram(folder, output);
  ASSERT_TRUE(RunRegServer(program));
  EXPECT_EQ(test::ReadFile(output), "/REGSERVER\n");

  InstallQORManager(std::make_unique<TQORManager>());
  QORManager().DisableRun(kProgramIdVentrolo, "Ventrolo");
  QORManager().SetHost(
      std::make_shared<TFamilyHost>(std::vector<TProgramInfo>{{kProgramIdVentrolo, "Ventrolo", program.string()}}));
  // A program the host knows is not run again; another one is run once to register.
  EXPECT_TRUE(EnsureProgramRegistered(program));
  EXPECT_EQ(test::ReadFile(output), "/REGSERVER\n");
  const std::filesystem::path other = folder / "Program Files" / "other.sh";
  std::filesystem::copy_file(program, other);
  EXPECT_TRUE(EnsureProgramRegistered(other));
  EXPECT_EQ(test::ReadFile(output), "/INSTALL0\n");
  EXPECT_TRUE(IsProgramInstalled(kProgramIdVentrolo));
  EXPECT_FALSE(IsProgramInstalled(kProgramIdDrawingServer));
  EXPECT_FALSE(IsProgramAvailable(kProgramIdVentrolo));
  EXPECT_EQ(GetProgramVersion(kProgramIdVentrolo), 0);
  InstallQORManager(nullptr);

  EXPECT_FALSE(RunAndWait(folder / "missing", {}, kRegServerTimeout));
  EXPECT_EQ(ExpandProgramPath("tool"), GetAppDir() / "tool");
  EXPECT_EQ(ExpandProgramPath("/usr/bin/tool"), std::filesystem::path("/usr/bin/tool"));
}

TEST(InstallProblemsTest, ProblemsOfAGroupAreNumberedInTurn) {
  EXPECT_TRUE(ReportInstallError("Tester", "first", 3));
  EXPECT_TRUE(ReportInstallError("Tester", "second", -4));
  EXPECT_TRUE(AddInstallProblem(kProblemWarning, kPhaseUninstall, "", "left over", 0));
  const std::string key = "ISProblems\\INSTALL\\ERROR\\Tester";
  EXPECT_EQ(UserRegReadStrDef(key, "ERRORTEXT1", ""), "second");
  EXPECT_EQ(UserRegReadStrDef(key, "ERRORCODE1", ""), "-4");
  EXPECT_EQ(UserRegReadStrDef("ISProblems\\UNINSTALL\\WARNING\\Install Zovuvov Software", "ERRORTEXT0", ""),
            "left over");
}

}  // namespace
}  // namespace ventrolo
