// Hand-made CHM files for the tests: the sections in their order, each filled by the test or left empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ventrolo::test {

class ChmBytes {
 public:
  struct Atom {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint8_t kind = 7;
    std::string label;
  };
  struct Bond {
    std::uint16_t begin = 0;
    std::uint16_t end = 1;
    std::uint8_t order = 1;
    std::uint8_t style = 1;
  };
  struct Graphic {
    std::int8_t kind = 0;
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };
  struct Run {
    std::uint16_t first = 0;
    std::uint16_t font = 0;
    std::uint8_t face = 0;
    std::uint16_t size = 200;
    std::uint16_t color = 0;
  };
  struct Text {
    std::int16_t count = 0;  ///< the characters' count, or -(atom + 1) for a label style
    std::string chars;
    std::vector<Run> runs;
    std::int16_t left = 0, top = 0, right = 1440, bottom = 300;
    std::int16_t rotation = 0;
  };
  struct ColorRun {
    std::int16_t value = 0;
    std::int16_t end = -1;
  };

  char version = 'a';
  std::vector<Atom> atoms;
  std::vector<Bond> bonds;
  std::vector<Graphic> graphics;
  /// Each curve: its points as (x, y) in file units.
  std::vector<std::pair<std::uint8_t, std::vector<std::pair<std::int16_t, std::int16_t>>>> curves;
  std::vector<Text> texts;
  /// One block for each kind whose count is not 0, in the order atoms, bonds, graphics, curves; when empty,
  /// every item is black.
  std::vector<std::vector<ColorRun>> colorRuns;
  int fillerWords = 0;
  std::vector<std::pair<std::int16_t, std::string>> fonts;
  std::int16_t docLeft = 0, docTop = 0;
  std::vector<std::uint32_t> colors;  ///< 0xRRGGBB
  std::uint16_t lineWidth = 20;
  /// Ignored entries after the atoms and the bonds (from version "Z"), and ignored points after the bonds.
  std::uint16_t atomEntries = 0;
  std::uint16_t bondEntries = 0;
  std::uint16_t bondPoints = 0;

  std::string Build() const;

  static void Word(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v & 0xFF);
  }
  static void Point(std::string& out, std::int16_t x, std::int16_t y) {
    Word(out, static_cast<std::uint16_t>(y));
    Word(out, static_cast<std::uint16_t>(x));
  }
};

}  // namespace ventrolo::test
