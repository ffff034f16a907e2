#include "owl/input_dialog.h"

#include "base/exceptions.h"
#include "owl/help_routing.h"
#include "owl/window_handles.h"
#include "platform/ui/dialog_results.h"
#include "platform/ui/input_dialog.h"
#include "platform/ui/validators.h"
#include "platform/ui/window_modality.h"

namespace ventrolo {

bool AlternateInputTemplates = false;

TInputDialog::TInputDialog(ui::Control* parent, std::string_view caption, std::string_view prompt, std::string& text,
                           std::size_t bufferSize, const std::filesystem::path& helpFile, std::uint16_t helpContext)
    : parent_(parent),
      caption_(caption),
      prompt_(prompt),
      text_(text),
      bufferSize_(bufferSize),
      helpFile_(helpFile),
      helpContext_(helpFile.empty() ? 0 : helpContext) {}

TInputDialog::TInputDialog(ui::Control* parent, std::string_view caption, std::string_view prompt, std::string& text,
                           std::size_t bufferSize, const std::filesystem::path& helpFile, std::uint16_t helpContext,
                           std::unique_ptr<TValidator> validator)
    : TInputDialog(parent, caption, prompt, text, bufferSize, helpFile, helpContext) {
  validator_ = std::move(validator);
  if (validator_) validator_->SetValidatedControl(parent);
}

TInputDialog::~TInputDialog() = default;

int TInputDialog::Execute() {
  ui::BeforeModalHook();
  SetHelpContext(0);
  ui::InputRequest request{.caption = caption_,
                           .prompt = prompt_,
                           .text = text_,
                           .bufferSize = bufferSize_,
                           .promptBeside = AlternateInputTemplates,
                           .validator = validator_.get()};
  if (bufferSize_ > 0 && request.text.size() > bufferSize_ - 1) request.text.resize(bufferSize_ - 1);
  if (!helpFile_.empty()) request.help = [this] { ShowHelp(parent_, helpFile_, helpContext_); };
  if (validator_) validator_->SetOwnerWindow(GetWindowHandle(parent_));
  const std::optional<std::string> answer = ui::RunInputDialog(WindowWidgetOf(parent_), request);
  if (!answer) return ui::kIdCancel;
  text_ = *answer;
  return ui::kIdOk;
}

bool InputQueryDialog(ui::Control* parent, std::string_view caption, std::string_view prompt, std::string& text,
                      const std::filesystem::path& helpFile, std::uint16_t helpContext,
                      std::unique_ptr<TValidator> validator) {
  if (text.size() >= kInputBufferSize) throw EPCharError("String is too long to fit to buffer in PCharPCopy");
  std::string buffer = text;
  TInputDialog dialog(parent, caption, prompt, buffer, kInputBufferSize, helpFile, helpContext, std::move(validator));
  if (dialog.Execute() != ui::kIdOk) return false;
  text = buffer;
  return true;
}

bool InputQueryDialog(ui::Control* parent, std::string_view caption, std::string_view prompt, std::string& text,
                      const std::filesystem::path& helpFile, std::uint16_t helpContext) {
  return InputQueryDialog(parent, caption, prompt, text, helpFile, helpContext, nullptr);
}

}  // namespace ventrolo
