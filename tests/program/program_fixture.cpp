#include "program_fixture.h"

#include "family_start.h"

#include "app/host/qor_manager.h"
#include "base/command_line.h"
#include "platform/ui/application.h"
#include "program/startup.h"

namespace ventrolo::test {

void ProgramFixture::SetUp() {
  PrepareProgramManager();
  previousBox_ = SetMessageBoxFunc([this](WindowRef, std::string_view text, std::string_view caption, std::uint32_t) {
    boxes.emplace_back(text);
    captions.emplace_back(caption);
    return answer;
  });
}

void ProgramFixture::TearDown() {
  application.reset();
  SetMessageBoxFunc(previousBox_);
  InstallQORManager(nullptr);
  ui::Application::Instance()->ProcessMessages();
}

TVentroloMainWindow* ProgramFixture::Start(const std::vector<std::string>& words) {
  std::vector<const char*> argv{"ventrolo"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  SetProgramArguments(static_cast<int>(argv.size()), argv.data());
  application = TOWLApplication::Create<TVentroloApp>("Ventrolo");
  auto* main = dynamic_cast<TVentroloMainWindow*>(application->MainWindow());
  if (main) main->Show();
  application->IdleAction();
  return main;
}

}  // namespace ventrolo::test
