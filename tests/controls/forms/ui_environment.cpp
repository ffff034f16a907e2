#include "support/ui_environment.h"
#include "screen/look/theme_manager.h"

namespace {

/// The forms' look listens through a window of its own; it goes before the window layer does, whichever
/// test made it.
class FormsEnvironment : public ventrolo::test::UiEnvironment {
 public:
  void TearDown() override {
    ventrolo::TQORThemeMgr::Release();
    UiEnvironment::TearDown();
  }
};

const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new FormsEnvironment);

}  // namespace
