#include "owl/input_dialog.h"

#include "base/exceptions.h"
#include "owl/edit_wrappers.h"
#include "owl/help_routing.h"
#include "platform/ui/control_content.h"

namespace ventrolo {

bool AlternateInputTemplates = false;

namespace {

constexpr std::uint16_t kInputTemplate = 32514;
constexpr std::uint16_t kInputAlternateTemplate = 32517;
constexpr std::uint16_t kInputHelpTemplate = 32518;
constexpr std::uint16_t kInputHelpAlternateTemplate = 32519;
/// The end of a selection that reaches to the end of an edit's text.
constexpr int kWholeText = -1;

TResId TemplateOf(bool withHelp) {
  if (withHelp) return AlternateInputTemplates ? kInputHelpAlternateTemplate : kInputHelpTemplate;
  return AlternateInputTemplates ? kInputAlternateTemplate : kInputTemplate;
}

}  // namespace

TInputDialog::TInputDialog(Control* parent, std::string_view caption, std::string_view prompt, std::string& text,
                           std::size_t bufferSize, const std::filesystem::path& helpFile, std::uint16_t helpContext)
    : TDialog(parent, TemplateOf(!helpFile.empty())),
      caption_(caption),
      prompt_(prompt),
      text_(text),
      bufferSize_(bufferSize),
      helpFile_(helpFile) {
  dialogHelpContext = helpFile.empty() ? 0 : helpContext;
  ChildHandlers().Set(kIdHelp, [this](std::uint16_t) { OnHelp(); });
}

TInputDialog::TInputDialog(Control* parent, std::string_view caption, std::string_view prompt, std::string& text,
                           std::size_t bufferSize, const std::filesystem::path& helpFile, std::uint16_t helpContext,
                           std::unique_ptr<TValidator> validator)
    : TInputDialog(parent, caption, prompt, text, bufferSize, helpFile, helpContext) {
  if (!validator) return;
  if (TOWLEdit* edit = TOWLEdit::AdoptEdit(this, kInputEditId, static_cast<std::int32_t>(bufferSize))) {
    edit->SetValidator(std::move(validator));
  }
}

bool TInputDialog::CanClose() {
  if (!TDialog::CanClose()) return false;
  if (const WindowHandle edit = GetDlgItemHandle(this, kInputEditId)) {
    std::string text = TextOf(edit);
    if (bufferSize_ > 0 && text.size() > bufferSize_ - 1) text.resize(bufferSize_ - 1);
    text_ = text;
  }
  return true;
}

void TInputDialog::SetupWindow() {
  TDialog::SetupWindow();
  SetText(caption_);
  if (const WindowHandle prompt = GetDlgItemHandle(this, kInputPromptId)) ui::SetText(prompt, prompt_);
  if (const WindowHandle edit = GetDlgItemHandle(this, kInputEditId)) {
    ui::SetText(edit, text_);
    ui::LimitText(edit, bufferSize_ > 0 ? bufferSize_ - 1 : 0);
    // The present text is chosen whole, so that typing replaces it and an arrow key keeps it.
    ui::SetSelection(edit, 0, kWholeText);
  }
  CenterWindowOnMonitor(Handle());
}

void TInputDialog::OnHelp() {
  if (!helpFile_.empty()) ShowHelp(this, helpFile_, HelpContext());
}

bool InputQueryDialog(Control* parent, std::string_view caption, std::string_view prompt, std::string& text,
                      const std::filesystem::path& helpFile, std::uint16_t helpContext,
                      std::unique_ptr<TValidator> validator) {
  if (text.size() >= kInputBufferSize) throw EPCharError("String is too long to fit to buffer in PCharPCopy");
  std::string buffer = text;
  TInputDialog* dialog =
      validator ? new TInputDialog(parent, caption, prompt, buffer, kInputBufferSize, helpFile, helpContext,
                                   std::move(validator))
                : new TInputDialog(parent, caption, prompt, buffer, kInputBufferSize, helpFile, helpContext);
  if (ExecDialog(dialog, true) != ui::kIdOk) return false;
  text = buffer;
  return true;
}

}  // namespace ventrolo
