#include "document/styles/graph_style.h"

#include "base/stream.h"

namespace ventrolo {

TGraphStyle::TGraphStyle(TBaseStream& stream) : Kind(0), FormatByte(stream.ReadByte()) {}

void TGraphStyle::Store(TBaseStream& stream) const { stream.WriteByte(FormatByte); }

std::unique_ptr<TGraphStyle> TGraphStyle::Clone() const { return std::make_unique<TGraphStyle>(*this); }

bool TGraphStyle::IsEqual(const TGraphStyle& other) const { return Kind == other.Kind; }

int TGraphStyle::Compare(const TGraphStyle& other) const {
  if (Kind == other.Kind) return 0;
  return Kind < other.Kind ? -1 : 1;
}

void TGraphStyle::SetResolution(std::int32_t /*dpi*/) {}
void TGraphStyle::MoveBy(std::int32_t /*dx*/, std::int32_t /*dy*/) {}

}  // namespace ventrolo
