#include "graphics/sfnt_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/sandbox.h"

namespace ventrolo::test {
namespace {

using TBytes = std::string;

void Put32(TBytes& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(value >> shift));
}

/// One face at the start of the bytes: a "glyf" table of ten bytes 0..9 at the given offset, and its length.
TBytes Face(std::uint32_t faceStart, std::uint32_t glyfLength) {
  TBytes face;
  Put32(face, 0x00010000);
  Put32(face, 1u << 16);  // one table
  Put32(face, 0);
  face += "glyf";
  Put32(face, 0);
  Put32(face, faceStart + 28);
  Put32(face, glyfLength);
  for (char b = 0; b < 10; ++b) face.push_back(b);
  return face;
}

TBytes Collection() {
  TBytes file = "ttcf";
  Put32(file, 0x00010000);
  Put32(file, 1);
  Put32(file, 16);
  return file + Face(16, 10);
}

TEST(SfntFile, ReadsRangesOfATableOfAFaceAndNothingOutside) {
  TempFolder folder;
  struct TCase {
    const char* what;
    TBytes file;
    std::uint32_t face;
    std::uint64_t offset, length;
    std::optional<std::vector<std::uint8_t>> expected;
  };
  const std::vector<std::uint8_t> middle = {3, 4, 5};
  const TCase cases[] = {
      {"single face", Face(0, 10), 0, 3, 3, middle},
      {"face of a collection", Collection(), 0, 3, 3, middle},
      {"the whole table", Face(0, 10), 0, 0, 10, std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"past the table's end", Face(0, 10), 0, 8, 3, std::nullopt},
      {"offset beyond the table", Face(0, 10), 0, 11, 0, std::nullopt},
      {"length that wraps", Face(0, 10), 0, 2, ~std::uint64_t{0}, std::nullopt},
      {"table beyond the file", Face(0, 11), 0, 0, 1, std::nullopt},
      {"face the file lacks", Face(0, 10), 1, 0, 1, std::nullopt},
      {"face the collection lacks", Collection(), 1, 0, 1, std::nullopt},
      {"cut short", Face(0, 10).substr(0, 20), 0, 0, 1, std::nullopt},
  };
  for (const TCase& c : cases) {
    const std::string path = (folder / "face.ttf").string();
    std::ofstream(path, std::ios::binary) << c.file;
    const TSfntFileDirectory directory = ReadSfntDirectory(path, c.face);
    EXPECT_EQ(ReadSfntRange(directory, "glyf", c.offset, c.length), c.expected) << c.what;
  }
  EXPECT_EQ(ReadSfntDirectory((folder / "none.ttf").string(), 0).Path, "");
}

}  // namespace
}  // namespace ventrolo::test
