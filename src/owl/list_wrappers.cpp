#include "owl/list_wrappers.h"

#include <algorithm>
#include <cstring>

#include "base/exceptions.h"
#include "platform/ui/control_messages.h"

namespace ventrolo {
namespace {

using namespace ui;  // style bits and messages

constexpr Style kListStyle = kWsChild | kWsVisible | kWsGroup | kWsTabStop;
constexpr Style kComboStyle = kWsChild | kWsVisible | kWsGroup | kWsTabStop | kCbsSort | 0x40 | kWsVScroll;
constexpr std::size_t kStringBufferSize = 256;

std::int32_t Insert(WindowHandle window, MessageId insert, MessageId countOf, const char* text, std::int32_t index) {
  if (!text) return -1;
  const auto count = static_cast<std::int32_t>(SendMessage(window, countOf));
  if (index == -1 || index > count) {
    SendMessage(window, insert, static_cast<WParam>(-1), reinterpret_cast<LParam>(text));
    return count;
  }
  return static_cast<std::int32_t>(
      SendMessage(window, insert, static_cast<WParam>(index), reinterpret_cast<LParam>(text)));
}

void FillStrings(WindowHandle window, MessageId reset, MessageId add, const TStrColl* strings) {
  SendMessage(window, reset);
  if (!strings) return;
  for (int index = 0; index < strings->Count(); ++index) {
    const std::string text = strings->GetStr(index);
    SendMessage(window, add, 0, reinterpret_cast<LParam>(text.c_str()));
  }
}

}  // namespace

// TOWLListBox

TOWLListBox::TOWLListBox(Control* parent, std::int32_t id, const TRect& bounds) : TOWLWrapper(parent) {
  InitNew(parent, id, bounds, kListStyle);
  SetStyle(GetStyle() & ~kWsBorder);
}

TOWLListBox::TOWLListBox(TFromResource, Control* parent, std::int32_t id) : TOWLWrapper(parent) {
  Control* found = InitResource(parent, id);
  if (auto* same = dynamic_cast<TOWLListBox*>(found)) {
    SetSorted(same->Sorted());
    SetMultiSelect(same->MultiSelect());
    SetExtendedSelect(same->ExtendedSelect());
    SetDrawStyle(same->DrawStyle());
    SetIntegralHeight(same->IntegralHeight());
    SetColumns(same->Columns());
    SetStyle(same->GetStyle());
  }
  delete found;
}

TOWLListBox::TOWLListBox(Control* parent, const TDialogItem& item, TDialogResourceReader& reader)
    : TOWLWrapper(parent) {
  InitFromTemplate(item, reader, item.header.style & ~kWsBorder);
}

const MessageClass& TOWLListBox::StaticClass() {
  static const MessageClass kClass("TOWLListBox", &TOWLWrapper::StaticClass(), {});
  return kClass;
}

std::int32_t TOWLListBox::AddString(const char* text) {
  if (!text) return -1;
  return static_cast<std::int32_t>(SendMessage(Handle(), kLbAddString, 0, reinterpret_cast<LParam>(text)));
}

std::int32_t TOWLListBox::InsertString(const char* text, std::int32_t index) {
  return Insert(Handle(), kLbInsertString, kLbGetCount, text, index);
}

std::int32_t TOWLListBox::GetSelString(char* buffer, std::int32_t maxChars) {
  const auto index = static_cast<WParam>(SendMessage(Handle(), kLbGetCurSel));
  if (static_cast<LResult>(index) < 0) return -1;
  std::string text;
  SendMessage(Handle(), kLbGetText, index, reinterpret_cast<LParam>(&text));
  return CopyTextOut(text, buffer, maxChars);
}

std::int32_t TOWLListBox::GetCount() { return static_cast<std::int32_t>(SendMessage(Handle(), kLbGetCount)); }

void TOWLListBox::SetExStyle(Style exStyle) {
  if (exStyle == GetExStyle()) return;
  SetExStyleField(exStyle);
  if (HandleAllocated()) RecreateWindow();
}

std::uint16_t TOWLListBox::Transfer(std::uint8_t* buffer, std::uint16_t direction) {
  if (!buffer) return 0;
  auto& record = *reinterpret_cast<TListBoxTransfer*>(buffer);
  const WindowHandle window = Handle();
  if (direction == kTransferGetData) {
    if (MultiSelect()) {
      record.selected.assign(static_cast<std::size_t>(SendMessage(window, kLbGetSelCount)), 0);
      SendMessage(window, kLbGetSelItems, record.selected.size(), reinterpret_cast<LParam>(record.selected.data()));
    } else {
      record.selection = static_cast<std::int32_t>(SendMessage(window, kLbGetCurSel));
    }
  } else if (direction == kTransferSetData) {
    FillStrings(window, kLbResetContent, kLbAddString, record.strings);
    if (MultiSelect()) {
      SendMessage(window, kLbSetSel, 0, -1);
      for (const std::int32_t index : record.selected) SendMessage(window, kLbSetSel, 1, index);
    } else {
      SendMessage(window, kLbSetCurSel, static_cast<WParam>(record.selection));
    }
  }
  return sizeof(TListBoxTransfer);
}

// TOWLComboBox

TOWLComboBox::TOWLComboBox(Control* parent, std::int32_t id, const TRect& bounds, std::uint16_t comboStyle,
                           std::int32_t textLength)
    : TOWLWrapper(parent) {
  InitNew(parent, id, bounds, kComboStyle | comboStyle);
  SetMaxLength(textLength);
}

TOWLComboBox::TOWLComboBox(TFromResource, Control* parent, std::int32_t id, std::int32_t textLength)
    : TOWLWrapper(parent) {
  Control* found = InitResource(parent, id);
  SetMaxLength(textLength);
  if (auto* same = dynamic_cast<TOWLComboBox*>(found)) {
    SetDrawStyle(same->DrawStyle());
    SetSorted(same->Sorted());
    SetStyle(same->GetStyle());
  }
  delete found;
}

TOWLComboBox::TOWLComboBox(Control* parent, const TDialogItem& item, TDialogResourceReader& reader)
    : TOWLWrapper(parent) {
  InitFromTemplate(item, reader, item.header.style);
  SetMaxLength(0);
}

TOWLComboBox* TOWLComboBox::AdoptComboBox(Control* parent, std::int32_t id, std::int32_t textLength) {
  TOWLComboBox* combo = AdoptByID<TOWLComboBox>(parent, id);
  if (combo) combo->SetMaxLength(textLength);
  return combo;
}

const MessageClass& TOWLComboBox::StaticClass() {
  static const MessageClass kClass("TOWLComboBox", &TOWLWrapper::StaticClass(), {});
  return kClass;
}

void TOWLComboBox::SetMaxLength(std::int32_t length) {
  maxLength_ = std::max(length, 0);
  if (HandleAllocated()) SendMessage(HandleIfAllocated(), kCbLimitText, static_cast<WParam>(maxLength_));
}

std::int32_t TOWLComboBox::AddString(const char* text) {
  if (!text) return -1;
  return static_cast<std::int32_t>(SendMessage(Handle(), kCbAddString, 0, reinterpret_cast<LParam>(text)));
}

std::int32_t TOWLComboBox::InsertString(const char* text, std::int32_t index) {
  return Insert(Handle(), kCbInsertString, kCbGetCount, text, index);
}

std::int32_t TOWLComboBox::GetSelString(char* buffer, std::int32_t maxChars) {
  const auto index = static_cast<WParam>(SendMessage(Handle(), kCbGetCurSel));
  if (static_cast<LResult>(index) < 0) return -1;
  std::string text;
  SendMessage(Handle(), kCbGetLbText, index, reinterpret_cast<LParam>(&text));
  return CopyTextOut(text, buffer, maxChars);
}

std::int32_t TOWLComboBox::GetTextBuffer(char* buffer, std::int32_t maxChars) const {
  return CopyTextOut(Text(), buffer, maxChars);
}

std::int32_t TOWLComboBox::SelectString(const char* text, std::int32_t startIndex) {
  return static_cast<std::int32_t>(SendMessage(Handle(), kCbSelectString, static_cast<WParam>(startIndex),
                                               reinterpret_cast<LParam>(text ? text : "")));
}

void TOWLComboBox::SetEditText(std::string_view text) {
  const std::string copy(text);
  SelectString(copy.c_str(), -1);
  SetText(copy);
  SetEditSel(0, static_cast<std::int32_t>(copy.size()));
}

std::int32_t TOWLComboBox::SetEditSel(std::int32_t start, std::int32_t end) {
  SetComboEditSelection(Handle(), start, end);
  return 0;
}

std::int32_t TOWLComboBox::GetString(char* buffer, std::int32_t index) {
  std::string text;
  if (SendMessage(Handle(), kCbGetLbText, static_cast<WParam>(index), reinterpret_cast<LParam>(&text)) < 0) return -1;
  if (text.size() >= kStringBufferSize) throw EPCharError("String is too long to fit to buffer in PCharPCopy");
  return CopyTextOut(text, buffer, static_cast<std::int32_t>(text.size()));
}

std::int32_t TOWLComboBox::GetCount() { return static_cast<std::int32_t>(SendMessage(Handle(), kCbGetCount)); }

std::uint16_t TOWLComboBox::Transfer(std::uint8_t* buffer, std::uint16_t direction) {
  if (!buffer) return 0;
  auto& record = *reinterpret_cast<TComboBoxTransfer*>(buffer);
  if (direction == kTransferGetData) {
    record.text = maxLength_ > 0 ? Text().substr(0, static_cast<std::size_t>(maxLength_ - 1)) : std::string();
  } else if (direction == kTransferSetData) {
    FillStrings(Handle(), kCbResetContent, kCbAddString, record.strings);
    SetEditText(record.text);
  }
  return sizeof(TComboBoxTransfer);
}

}  // namespace ventrolo
