#include "document/objects/hyperlink.h"

#include "base/mem_stream.h"
#include "base/stream.h"
#include "document/objects/page_options.h"
#include "document/objects/record_length.h"

namespace ventrolo {
namespace {

constexpr TColor kColorMask = 0xFFFFFF;

void WriteOptionalShortStr(TBaseStream& stream, const std::optional<std::string>& text) {
  stream.WriteShortStr(text.value_or(std::string()));
}

std::optional<std::string> ReadOptionalShortStr(TBaseStream& stream) {
  std::string text = stream.ReadShortStr();
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

void WriteColor24(TBaseStream& stream, TColor color) {
  for (int shift = 0; shift < 24; shift += 8) stream.WriteByte(static_cast<std::uint8_t>(color >> shift));
}

TColor ReadColor24(TBaseStream& stream) {
  TColor color = 0;
  for (int shift = 0; shift < 24; shift += 8) color |= TColor{stream.ReadByte()} << shift;
  return color;
}

THTLink::THTLink(bool linkFlag, const THTPageOptions* pageOptions) : LinkFlag(linkFlag) {
  if (pageOptions) {
    Color1 = pageOptions->Color1 & kColorMask;
    Color2 = pageOptions->Color2 & kColorMask;
  }
}

THTLink::THTLink(TBaseStream& stream) {
  const std::uint8_t flags = stream.ReadByte();
  LinkFlag = (flags & kLinkFlagOn) != 0;
  LinkByte = stream.ReadByte();
  Text1 = ReadOptionalShortStr(stream);
  Number = stream.ReadSmallInt();
  Text2 = ReadOptionalShortStr(stream);
  LinkOption = stream.ReadBool();
  if (flags & kLinkHasColors) {
    Color1 = ReadColor24(stream);
    Color2 = ReadColor24(stream);
  }
}

void THTLink::Store(TBaseStream& stream) const {
  stream.WriteByte(static_cast<std::uint8_t>(kLinkHasColors | (LinkFlag ? kLinkFlagOn : 0)));
  stream.WriteByte(LinkByte);
  WriteOptionalShortStr(stream, Text1);
  stream.WriteSmallInt(static_cast<std::int16_t>(Number));
  WriteOptionalShortStr(stream, Text2);
  stream.WriteBool(LinkOption);
  WriteColor24(stream, Color1);
  WriteColor24(stream, Color2);
}

THTDialogOptions::THTDialogOptions(bool linkFlag, std::int32_t number, const THTPageOptions* pageOptions)
    : Link(linkFlag, pageOptions) {
  Link.Number = number + 2;
}

THTDialogOptions::THTDialogOptions(const THTLink& link) : Link(link) {}

THTDialogOptions::THTDialogOptions(const THTDialogOptions& source) : TBaseObject(), Link(source.Link) {
  *this = source;
}

THTDialogOptions& THTDialogOptions::operator=(const THTDialogOptions& source) {
  if (&source == this) return *this;
  Link = source.Link;
  for (std::size_t i = 0; i < Lists.size(); ++i) {
    Lists[i].reset();
    if (!source.Lists[i]) continue;
    Lists[i] = std::make_unique<TPCharColl>(source.Lists[i]->Limit(), source.Lists[i]->Delta());
    Lists[i]->SetDuplicates(source.Lists[i]->Duplicates());
    for (const std::string& text : *source.Lists[i]) Lists[i]->Insert(text);
  }
  return *this;
}

void WriteHTLinkEntry(TBaseStream& stream, TMemStream& buffer, std::int32_t index, const THTLink& link) {
  buffer.SeekTo(0);
  buffer.WriteSmallInt(static_cast<std::int16_t>(index));
  link.Store(buffer);
  const auto length = static_cast<std::uint32_t>(buffer.GetPos());
  WriteRecordLength(stream, length);
  stream.Write(buffer.GetMemory().data(), length);
}

std::unique_ptr<THTLink> ReadHTLinkEntry(TBaseStream& stream, std::int32_t& index) {
  const std::uint32_t length = ReadRecordLength(stream);
  const std::int64_t start = stream.GetPos();
  const std::int64_t remaining = stream.Remaining();
  if (!stream.IsOK() || (remaining >= 0 && length > remaining)) {
    stream.Error(kStreamGetError, length);
    return nullptr;
  }
  index = stream.ReadSmallInt();
  auto link = std::make_unique<THTLink>(stream);
  if (!stream.IsOK() || stream.GetPos() > start + length) {
    stream.Error(kStreamGetError, index);
    return nullptr;
  }
  stream.SeekTo(start + length);
  return link;
}

}  // namespace ventrolo
