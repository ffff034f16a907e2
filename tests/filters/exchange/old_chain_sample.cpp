#include "old_chain_sample.h"

#include "base/mem_stream.h"
#include "edmol/bridge/old_records.h"

namespace ventrolo::test {
namespace {

void WriteCollectionHeader(TMemStream& s, std::uint16_t count) {
  s.WriteWord(count);
  s.WriteWord(count);
  s.WriteSmallInt(10);
}

}  // namespace

std::string OldChainRecords(const std::vector<std::int16_t>& elements, const TOldChainOptions& options) {
  TMemStream s;
  s.WriteWord(0);
  WriteCollectionHeader(s, static_cast<std::uint16_t>(elements.size()));
  for (std::size_t i = 0; i < elements.size(); ++i) {
    s.WriteWord(0);
    for (const std::int16_t v : {elements[i], std::int16_t{-1}, std::int16_t{0}, std::int16_t{0}, std::int16_t{-1}})
      s.WriteSmallInt(v);
    s.WriteReal48(options.step * static_cast<double>(i));
    s.WriteReal48(i % 2 ? options.rise : 0.0);
    s.WriteShortInt(-1);
    s.WriteShortInt(-99);
    s.WriteByte(0);
    s.WriteByte(0);
  }
  s.WriteWord(0);
  WriteCollectionHeader(s, static_cast<std::uint16_t>(elements.size() - 1));
  for (std::size_t i = 1; i < elements.size(); ++i) {
    s.WriteWord(0);
    s.WriteByte(options.bondType);
    s.WriteByte(0);
    for (int k = 0; k < 4; ++k) s.WriteSmallInt(0);
  }
  s.WriteWord(0);
  WriteCollectionHeader(s, 0);
  s.WriteSmallInt(0);
  s.WriteSmallInt(0);
  s.WriteByte(0);
  s.WriteDWord(kOldBondIndexMarker);
  for (std::size_t i = 1; i < elements.size(); ++i) {
    s.WriteSmallInt(static_cast<std::int16_t>(i - 1));
    s.WriteSmallInt(static_cast<std::int16_t>(i));
  }
  return s.ToString();
}

}  // namespace ventrolo::test
