#include <gtest/gtest.h>

#include "app/frame/program_window_state.h"
#include "base/registry.h"
#include "base/settings.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

TEST(ProgramWindowState, ProgramsAreToldApartByInstallationRoot) {
  const test::Sandbox sandbox;
  const test::TempFolder folder;
  for (const char* root : {"a/setup", "b/setup"}) std::filesystem::create_directories(folder / root);
  std::filesystem::create_directories(folder / "a/bin");
  std::filesystem::create_directories(folder / "b/bin");
  const std::string first = TQORWndState::ProgramKey(folder / "a/bin/ventrolo");
  const std::string second = TQORWndState::ProgramKey(folder / "b/bin/ventrolo");
  const std::string sibling = TQORWndState::ProgramKey(folder / "a/bin/spectra");
  EXPECT_NE(first, second);
  EXPECT_EQ(first.substr(0, first.rfind('\\')), sibling.substr(0, sibling.rfind('\\')));
  EXPECT_EQ(first.substr(first.rfind('\\') + 1), "ventrolo");
  EXPECT_EQ(TQORWndState::ProgramKey(folder / "a/bin/ventrolo"), first);
}

TEST(ProgramWindowState, OnlyAWholeStoredPlacementIsTaken) {
  const test::Sandbox sandbox;
  const std::filesystem::path program = "/opt/ventrolo/bin/ventrolo";
  TWindowPlacement placement;
  EXPECT_FALSE(TQORWndState::LoadPlacement(program, placement));
  EXPECT_EQ(placement.ShowCommand, TWindowPlacement::kShowMaximized);

  TWindowPlacement stored;
  stored.ShowCommand = 1;
  stored.Normal = {-20, 10, 800, 600};
  stored.MinPosition = {-32000, -32000};
  ASSERT_TRUE(TQORWndState::SavePlacement(program, stored));
  EXPECT_EQ(stored.Encode().size(), TWindowPlacement::kStoredSize);
  ASSERT_TRUE(TQORWndState::LoadPlacement(program, placement));
  EXPECT_EQ(placement.Normal, stored.Normal);
  EXPECT_EQ(placement.MinPosition, stored.MinPosition);
  EXPECT_EQ(placement.ShowCommand, 1);

  for (const std::string& bytes : {stored.Encode() + "x", stored.Encode().substr(0, 40), std::string(44, '\0')}) {
    RegWriteBinary(RegRoot::CurrentUser, TQORWndState::ProgramKey(program), "MainWindowPlacement", bytes);
    EXPECT_FALSE(TQORWndState::LoadPlacement(program, placement));
    EXPECT_EQ(placement.Normal, TQORWndState::DefaultPlacement().Normal);
  }
  EXPECT_FALSE(TQORWndState::IsUnanchorable(program));
}

}  // namespace
}  // namespace ventrolo
