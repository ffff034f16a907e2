// The private X server and input tool of the window-object tests serve these tests too.
#include "../../../owl/x11/x11_server.cpp"  // NOLINT(bugprone-suspicious-include)
#include "screen/look/theme_manager.h"

namespace {

/// The forms' look listens through a window of its own; it goes before the window layer does, whichever
/// test made it. Registered after the server, it is torn down before it.
class FormsLookEnvironment : public testing::Environment {
 public:
  void TearDown() override { ventrolo::TQORThemeMgr::Release(); }
};

const testing::Environment* const kLookEnvironment = testing::AddGlobalTestEnvironment(new FormsLookEnvironment);

}  // namespace
