#include "support/byte_mutation.h"

namespace ventrolo::test {

std::string MutateBytes(std::string_view good, std::mt19937& random) {
  std::string bytes(good);
  if (bytes.empty()) return bytes;
  std::uniform_int_distribution<std::size_t> position(0, bytes.size() - 1);
  std::uniform_int_distribution<int> changes(1, 4);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<int> value(0, 255);
  for (int change = changes(random); change > 0; --change) {
    char& byte = bytes[position(random)];
    switch (kind(random)) {
      case 0:
        byte = static_cast<char>(0xFF);
        break;
      case 1:
        byte = 0;
        break;
      case 2:
        byte = static_cast<char>(byte ^ (1 << (value(random) % 8)));
        break;
      default:
        byte = static_cast<char>(value(random));
    }
  }
  return bytes;
}

}  // namespace ventrolo::test
