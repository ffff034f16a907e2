#include "owl/edit_wrappers.h"

#include <algorithm>
#include <cstring>

#include "base/strings.h"
#include "platform/ui/control_content.h"
#include "platform/ui/validators.h"

namespace ventrolo {
namespace {

using namespace ui;  // frame options and text calls

constexpr WindowFrame kEditStyle =
    WindowFrame(FrameKind::Child, {FrameOption::Visible, FrameOption::Group, FrameOption::TabStop});
constexpr WindowFrame kMemoStyle =
    kEditStyle.With(FrameOption::VerticalScrollBar).With(FrameOption::HorizontalScrollBar);
/// A new memo scrolls both ways and does not wrap its lines.
constexpr EditOptions kMemoOptions{.multiLine = true, .autoHScroll = true, .autoVScroll = true};

/// The item's style, without the border that the new-style controls draw themselves.
WindowFrame EditItemStyle(const TDialogItem& item) { return item.header.frame.Without(FrameOption::Border); }

}  // namespace

// TOWLTextWrapper

template <typename Base>
void TOWLTextWrapper<Base>::SetMaxLength(std::int32_t length) {
  maxLength_ = std::max(length, 0);
  if (this->HandleAllocated()) ui::LimitText(this->HandleIfAllocated(), maxLength_);
}

template <typename Base>
std::int32_t TOWLTextWrapper<Base>::GetTextBuffer(char* buffer, std::int32_t maxChars) const {
  return CopyTextOut(this->Text(), buffer, maxChars);
}

template <typename Base>
bool TOWLTextWrapper<Base>::SetSelection(std::int32_t start, std::int32_t end) {
  ui::SetSelection(this->Handle(), start, end);
  return true;
}

template <typename Base>
void TOWLTextWrapper<Base>::GetSelection(std::int32_t& start, std::int32_t& end) {
  const TextSelection selection = SelectionOf(this->Handle());
  start = selection.start;
  end = selection.end;
}

template <typename Base>
std::uint16_t TOWLTextWrapper<Base>::Transfer(std::uint8_t* buffer, std::uint16_t direction) {
  if (!buffer) return 0;
  const auto size = static_cast<std::uint16_t>(maxLength_);
  auto* text = reinterpret_cast<char*>(buffer);
  if (direction == kTransferGetData && size > 0) {
    GetTextBuffer(text, size - 1);
  } else if (direction == kTransferSetData) {
    this->SetText(std::string_view(text, size > 0 ? strnlen(text, size) : std::strlen(text)));
  }
  return size;
}

template <typename Base>
void TOWLTextWrapper<Base>::CreateWindowHandle(const CreateParams& params) {
  TOWLWrapper<Base>::CreateWindowHandle(params);
  if (this->HandleAllocated() && maxLength_ > 0) {
    ui::LimitText(this->HandleIfAllocated(), maxLength_);
  }
}

template <typename Base>
void TOWLTextWrapper<Base>::InitFromEditItem(const TDialogItem& item, TDialogResourceReader& reader) {
  this->InitFromTemplate(item, reader, EditItemStyle(item));
  SetMaxLength(0);
}

template class TOWLTextWrapper<ui::Edit>;
template class TOWLTextWrapper<ui::Memo>;

// TOWLEdit

TOWLEdit::TOWLEdit(Control* parent, std::int32_t id, std::string_view text, const TRect& bounds,
                   std::int32_t textLength)
    : TOWLTextWrapper(parent) {
  ControlOptions options;
  options.edit.autoHScroll = true;
  InitNew(parent, id, bounds, kEditStyle, options);
  SetText(text);
  SetMaxLength(textLength);
}

TOWLEdit::TOWLEdit(TFromResource, Control* parent, std::int32_t id, std::int32_t textLength) : TOWLTextWrapper(parent) {
  Control* found = InitResource(parent, id);
  SetMaxLength(textLength);
  if (auto* same = dynamic_cast<TOWLEdit*>(found)) {
    SetText(same->Text());
    SetReadOnly(same->ReadOnly());
    TakeStyleOf(*same);
  }
  delete found;
}

TOWLEdit::TOWLEdit(Control* parent, const TDialogItem& item, TDialogResourceReader& reader) : TOWLTextWrapper(parent) {
  InitFromEditItem(item, reader);
}

TOWLEdit::~TOWLEdit() { validator_.reset(); }

TOWLEdit* TOWLEdit::AdoptEdit(Control* parent, std::int32_t id, std::int32_t textLength) {
  TOWLEdit* edit = AdoptByID<TOWLEdit>(parent, id);
  if (edit) edit->SetMaxLength(textLength);
  return edit;
}

const MessageClass& TOWLEdit::StaticClass() {
  static const MessageClass kClass("TOWLEdit", &TOWLWrapper::StaticClass());
  return kClass;
}

void TOWLEdit::SetValidator(std::unique_ptr<TValidator> validator) {
  validator_ = std::move(validator);
  if (validator_) validator_->SetValidatedControl(this);
}

bool TOWLEdit::IsValid(bool reportError) {
  if (!validator_) return true;
  const std::string text = Text();
  return reportError ? validator_->Valid(text) : validator_->IsValid(text);
}

bool TOWLEdit::CanClose() {
  if (!Enabled()) return true;
  if (IsValid(true)) return true;
  if (CanFocus()) SetFocus();
  return false;
}

ui::DialogCodes TOWLEdit::WantedKeys(ui::DialogCodes byKind) {
  const ui::DialogCodes codes = TOWLTextWrapper::WantedKeys(byKind);
  return wantTab ? codes | ui::kDialogCodeWantTab : codes & ~ui::kDialogCodeWantTab;
}

// TOWLMemo

TOWLMemo::TOWLMemo(Control* parent, std::int32_t id, std::string_view text, const TRect& bounds,
                   std::int32_t textLength)
    : TOWLTextWrapper(parent) {
  ControlOptions options;
  options.edit = kMemoOptions;
  InitNew(parent, id, bounds, kMemoStyle, options);
  SetText(text);
  SetMaxLength(textLength);
}

TOWLMemo::TOWLMemo(Control* parent, const TDialogItem& item, TDialogResourceReader& reader) : TOWLTextWrapper(parent) {
  InitFromEditItem(item, reader);
}

TOWLMemo* TOWLMemo::AdoptMemo(Control* parent, std::int32_t id, std::int32_t) {
  return AdoptByID<TOWLMemo>(parent, id);
}

const MessageClass& TOWLMemo::StaticClass() {
  static const MessageClass kClass("TOWLMemo", &TOWLWrapper::StaticClass());
  return kClass;
}

std::int32_t TOWLMemo::GetLineLength(std::int32_t charIndex) { return LineLength(charIndex); }

std::int32_t TOWLMemo::GetLineIndex(std::int32_t line) { return LineIndex(line); }

}  // namespace ventrolo
