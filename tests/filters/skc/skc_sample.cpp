#include "skc_sample.h"

#include <gtest/gtest.h>

#include <cstring>

#include "document/pages/picture.h"
#include "filters/skc/skc_processor.h"

namespace ventrolo::test {

std::string WriteSkc(TPicture& picture) {
  TMemStream out;
  EXPECT_TRUE(ExportSKC(out, picture, "out.skc", false));
  return out.ToString();
}

std::unique_ptr<TPicture> ReadSkc(std::string_view bytes) {
  TMemStream in(bytes);
  return ImportSKC(in, "in.skc", false);
}

SkcBytes::SkcBytes(bool withVersion) {
  if (withVersion) Byte(skc::kVersion, skc::kFormatVersion);
}

SkcBytes& SkcBytes::Record(std::uint8_t code, std::string_view data) {
  s_.WriteByte(code);
  s_.WriteWord(static_cast<std::uint16_t>(data.size() + 2));
  s_.Write(data.data(), data.size());
  return *this;
}

SkcBytes& SkcBytes::Atom(float x, float y) {
  std::string position(8, '\0');
  std::memcpy(position.data(), &x, 4);
  std::memcpy(position.data() + 4, &y, 4);
  return Object(skc::kTypeAtom).Record(skc::kAtomPosition, position);
}

SkcBytes& SkcBytes::Bond(std::int16_t first, std::int16_t second) {
  return Object(skc::kTypeBond).Point(skc::kBondAtoms, first, second);
}

std::string SkcBytes::Le(std::uint32_t v, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace ventrolo::test
