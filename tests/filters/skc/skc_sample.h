// Pictures and bytes for the SKC tests: the object kinds registered, pictures through SKC bytes, and SKC
// files built record by record. Structures come onto pictures through the exchange samples.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/mem_stream.h"
#include "filters/skc/skc_processor.h"

namespace ventrolo {
class TPicture;
}

namespace ventrolo::test {

/// The picture written as SKC bytes; fails the test when the export does.
std::string WriteSkc(TPicture& picture);
/// The picture of the bytes; null when they cannot be read.
std::unique_ptr<TPicture> ReadSkc(std::string_view bytes);

/// Builds SKC bytes record by record, the header first.
class SkcBytes {
 public:
  /// Without the version, the bytes start with no header at all.
  explicit SkcBytes(bool withVersion = true);
  SkcBytes& Record(std::uint8_t code, std::string_view data);
  SkcBytes& Byte(std::uint8_t code, std::uint8_t value) { return Record(code, Le(value, 1)); }
  SkcBytes& Word(std::uint8_t code, std::uint16_t value) { return Record(code, Le(value, 2)); }
  SkcBytes& Point(std::uint8_t code, std::int16_t x, std::int16_t y) {
    return Record(code, Le(static_cast<std::uint16_t>(x), 2) + Le(static_cast<std::uint16_t>(y), 2));
  }
  SkcBytes& Empty(std::uint8_t code) { return Record(code, {}); }
  SkcBytes& Object(std::uint8_t type) { return Byte(skc::kObjectType, type); }
  SkcBytes& List() { return Word(skc::kObjectCount, 0); }
  SkcBytes& End() { return Empty(skc::kListEnd); }
  /// An atom at (x, y) in file units with the records given after its position.
  SkcBytes& Atom(float x, float y);
  SkcBytes& Bond(std::int16_t first, std::int16_t second);
  std::string Str() const { return s_.ToString(); }
  static std::string Le(std::uint32_t v, int n);

 private:
  TMemStream s_;
};

}  // namespace ventrolo::test
