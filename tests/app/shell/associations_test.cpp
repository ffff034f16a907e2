#include <gtest/gtest.h>

#include <filesystem>

#include "app/shell/desktop_files.h"
#include "app/shell/file_associations.h"
#include "base/settings.h"
#include "support/sandbox.h"
#include "system/process.h"

namespace ventrolo {
namespace {

constexpr std::string_view kVt2Type = "application/x-ventrolo-vt2";

/// What xdg-mime answers for the type, with the sandbox's folders.
std::string DefaultApplication(std::string_view mime) {
  test::TempFolder out;
  sys::ProcessOptions options;
  options.standardOutput = out / "answer";
  sys::RunProcess("xdg-mime", {"query", "default", std::string(mime)}, options);
  std::string answer = test::ReadFile(out / "answer");
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
  return answer;
}

class AssociationsTest : public ::testing::Test {
 protected:
  AssociationsTest() {
    // A blank and a quote in the folder: the Exec line must keep the path whole.
    program_ = sandbox_home_.Path() / "opt/Ventrolo \"5\"/ventrolo";
    std::filesystem::create_directories(program_.parent_path());
    test::WriteFile(program_, "");
    SetFileExtensions(std::make_unique<TFileExtensionsProcessor>(
        program_, TDesktopPlaces{UserDataHome(), UserConfigHome(), "ventrolo.desktop", true}));
    // The settings outlive one test: forget the states that an earlier test remembered.
    FileExtensions().SaveStates();
    RegisterFileExtension("vt2", "Ventrolo document", true);
  }
  ~AssociationsTest() override { SetFileExtensions(nullptr); }

  void WriteForeignViewer() {
    std::filesystem::create_directories(UserDataHome() / "applications");
    std::filesystem::create_directories(UserConfigHome());
    test::WriteFile(UserDataHome() / "applications/viewer.desktop",
                    "[Desktop Entry]\nType=Application\nName=Viewer\nExec=/usr/bin/viewer %f\nMimeType=" +
                        std::string(kVt2Type) + ";\n");
    test::WriteFile(UserConfigHome() / "mimeapps.list",
                    "[Default Applications]\n" + std::string(kVt2Type) + "=viewer.desktop;\n");
  }

  test::Sandbox sandbox_;
  test::TempFolder sandbox_home_;
  std::filesystem::path program_;
};

TEST_F(AssociationsTest, InstallRunMakesTheDesktopNameTheProgramAndUninstallTakesItBack) {
  ASSERT_EQ(DefaultApplication(kVt2Type), "");
  ASSERT_TRUE(RunSetupSwitches(std::vector<std::string>{"/INSTALL"}));
  EXPECT_EQ(DefaultApplication(kVt2Type), "ventrolo.desktop");
  TFileExtensionRegItem* item = FileExtensions().Find("vt2");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->State, assoc::kOwn);
  EXPECT_EQ(FileExtensions().ExtensionProgram(*item), program_);
  const std::string package = test::ReadFile(UserDataHome() / "mime/packages/ventrolo.xml");
  EXPECT_NE(package.find("<glob pattern=\"*.vt2\"/>"), std::string::npos);

  ASSERT_TRUE(RunSetupSwitches(std::vector<std::string>{"-uninstall"}));
  EXPECT_EQ(DefaultApplication(kVt2Type), "");
  EXPECT_FALSE(std::filesystem::exists(UserDataHome() / "applications/ventrolo.desktop"));
  EXPECT_FALSE(std::filesystem::exists(UserDataHome() / "icons/hicolor/scalable/apps/ventrolo.svg"));
  EXPECT_FALSE(RunSetupSwitches(std::vector<std::string>{"/tmp/install.vt2"}));
}

TEST_F(AssociationsTest, AnotherProgramsTypeIsForeignAndTheInstallTakesItBack) {
  WriteForeignViewer();
  TFileExtensionRegItem* item = FileExtensions().Find("vt2");
  FileExtensions().CheckItem(*item);
  EXPECT_EQ(item->State, assoc::kForeignSeen);
  EXPECT_EQ(item->Program, "/usr/bin/viewer");
  FileExtensions().LoadStates();
  EXPECT_EQ(item->State, assoc::kForeignNew);

  CheckFileAssociations(AssocCheck::Install);
  EXPECT_EQ(DefaultApplication(kVt2Type), "ventrolo.desktop");
  // The viewer stays among the programs that open the type.
  const std::string list = test::ReadFile(UserConfigHome() / "mimeapps.list");
  EXPECT_NE(list.find("ventrolo.desktop;"), std::string::npos);
}

TEST_F(AssociationsTest, InteractiveCheckAsksAboutForeignTypesAndRemembersNo) {
  WriteForeignViewer();
  int asked = 0;
  FileExtensions().SetQuestion(
      [&](std::span<const TFileExtensionRegItem* const> offered, const std::vector<bool>& checked, bool perform) {
        ++asked;
        EXPECT_EQ(offered.size(), 1u);
        EXPECT_EQ(offered[0]->Ext, "vt2");
        return TAssociationAnswer{7, checked, perform};
      });
  CheckFileAssociations(AssocCheck::Interactive);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(DefaultApplication(kVt2Type), "viewer.desktop");
  // Seen and declined: the automatic check asks no more.
  CheckFileAssociations(AssocCheck::Automatic);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(DefaultApplication(kVt2Type), "viewer.desktop");
  // The answer is kept in the program's key of the maker's branch.
  EXPECT_EQ(UserRegReadStrDef("Extensions\\VENTROLO", "Foreign", ""), "vt2");
}

TEST_F(AssociationsTest, WithoutADefaultAnotherProgramComesBeforeTheOwnEntry) {
  WriteForeignViewer();
  test::WriteFile(UserConfigHome() / "mimeapps.list", "");
  // The program's entry lists every type it opens, also one that the user left with the viewer.
  test::WriteFile(UserDataHome() / "applications/ventrolo.desktop",
                  "[Desktop Entry]\nType=Application\nName=Ventrolo\nExec=" + QuoteExecProgram(program_) +
                      " %F\nMimeType=" + std::string(kVt2Type) + ";\n");
  TFileExtensionRegItem* item = FileExtensions().Find("vt2");
  FileExtensions().CheckItem(*item);
  EXPECT_EQ(item->Program, "/usr/bin/viewer");
  EXPECT_EQ(item->State, assoc::kForeignSeen);
  std::filesystem::remove(UserDataHome() / "applications/viewer.desktop");
  FileExtensions().CheckItem(*item);
  EXPECT_EQ(item->State, assoc::kOwn);
}

TEST(DesktopFiles, ExecLineKeepsAnyProgramPathWhole) {
  for (const std::string path : {"/usr/bin/ventrolo", "/opt/My Programs/ventrolo", "/opt/a\"b/$HOME/`x`/c\\d/50%/v"}) {
    const std::string exec = QuoteExecProgram(path) + " %F";
    EXPECT_EQ(ExecProgram(exec), path) << exec;
  }
  EXPECT_EQ(ExecProgram("viewer --new %f"), "viewer");
  EXPECT_EQ(ExecProgram(""), "");
}

TEST(DesktopFiles, KeyFileKeepsOtherGroupsAndComments) {
  TKeyFile file = TKeyFile::Parse("# mine\n[Added Associations]\na/b=x.desktop;\n\n[Default Applications]\nc/d=y;\n");
  file.SetValue("Default Applications", "e/f", "z.desktop;");
  EXPECT_TRUE(file.RemoveKey("Added Associations", "a/b"));
  EXPECT_FALSE(file.RemoveKey("Nothing", "a/b"));
  EXPECT_EQ(file.Text(), "# mine\n\n[Added Associations]\n\n[Default Applications]\nc/d=y;\ne/f=z.desktop;\n");
  EXPECT_EQ(file.Value("Default Applications", "c/d"), "y;");
}

}  // namespace
}  // namespace ventrolo
