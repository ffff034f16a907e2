#include "chm_bytes.h"

namespace ventrolo::test {

std::string ChmBytes::Build() const {
  std::string out = "V";
  out += version;
  Word(out, 0);
  if (version >= 'a') Word(out, 1);
  Word(out, static_cast<std::uint16_t>(atoms.size()));
  for (const Atom& a : atoms) Point(out, a.x, a.y);
  for (const Atom& a : atoms) out += static_cast<char>(a.kind);
  for (std::size_t i = 0; i < atoms.size(); ++i) Word(out, 0);
  if (version >= 'Z') {
    Word(out, atomEntries);
    out += std::string(atomEntries * (version >= 'a' ? 15u : 13u), '\x5A');
  }
  for (const Atom& a : atoms) {
    out += static_cast<char>(a.label.size());
    out += a.label;
  }
  Word(out, static_cast<std::uint16_t>(bonds.size()));
  for (const Bond& b : bonds) {
    Word(out, b.end);
    Word(out, b.begin);
    out += static_cast<char>(b.order);
    out += static_cast<char>(b.style);
  }
  if (version >= 'Z') {
    Word(out, bondEntries);
    out += std::string(bondEntries * 6u, '\x5B');
  }
  Word(out, bondPoints);
  out += std::string(bondPoints * 4u, '\x5C');
  Word(out, static_cast<std::uint16_t>(graphics.size()));
  for (const Graphic& g : graphics) {
    out += static_cast<char>(g.kind);
    Point(out, g.x1, g.y1);
    Point(out, g.x2, g.y2);
    Word(out, 0);
  }
  Word(out, static_cast<std::uint16_t>(curves.size()));
  for (const auto& [flags, points] : curves) {
    Word(out, static_cast<std::uint16_t>(points.size()));
    Word(out, 0);
    out += static_cast<char>(flags);
    for (const auto& [x, y] : points) Point(out, x, y);
  }
  for (const Text& t : texts) {
    Word(out, static_cast<std::uint16_t>(t.count));
    Word(out, 0);
    Word(out, static_cast<std::uint16_t>(t.rotation));
    Word(out, 0);
    Word(out, 0);
    Point(out, t.left, t.top);
    out += '\0';
    for (const std::int16_t side : {t.top, t.left, t.bottom, t.right}) Word(out, static_cast<std::uint16_t>(side));
    Word(out, 0);
    Word(out, static_cast<std::uint16_t>(t.runs.size()));
    for (const Run& r : t.runs) {
      Word(out, r.first);
      Word(out, r.font);
      out += static_cast<char>(r.face);
      out += '\0';
      Word(out, r.size);
      Word(out, r.color);
    }
    if (t.count > 0) out += t.chars;
  }
  Word(out, 0);
  std::vector<std::vector<ColorRun>> blocks = colorRuns;
  if (blocks.empty()) {
    for (const std::size_t count : {atoms.size(), bonds.size(), graphics.size(), curves.size()})
      if (count != 0) blocks.push_back({{0, -1}});
  }
  for (const auto& block : blocks)
    for (const ColorRun& r : block) {
      Word(out, static_cast<std::uint16_t>(r.value));
      Word(out, static_cast<std::uint16_t>(r.end));
    }
  for (int i = 0; i < fillerWords; ++i) Word(out, 0xFFFF);
  Word(out, 0);
  Word(out, static_cast<std::uint16_t>(fonts.size()));
  for (const auto& [id, name] : fonts) {
    Word(out, static_cast<std::uint16_t>(id));
    out += static_cast<char>(name.size());
    out += name;
  }
  out += std::string(120, '\0');
  for (const std::int16_t side : {docTop, docLeft, std::int16_t{0}, std::int16_t{0}})
    Word(out, static_cast<std::uint16_t>(side));
  Word(out, 0xFFFF);
  Word(out, 0xFFFF);
  Word(out, static_cast<std::uint16_t>(colors.size()));
  for (const std::uint32_t c : colors)
    for (const int shift : {16, 8, 0}) Word(out, static_cast<std::uint16_t>(((c >> shift) & 0xFF) * 0x101));
  // Settings: bold width 80, label size 10 points, line width, spacing 18, hash spacing 48.
  for (const std::uint16_t w : {600, 80, 0}) Word(out, w);
  out += '\0';
  for (const std::uint16_t w : {200, 120, 0}) Word(out, w);
  out += '\0';
  for (const std::uint16_t w : {std::uint16_t{200}, lineWidth, std::uint16_t{18}, std::uint16_t{40}}) Word(out, w);
  out += '\1';
  out += '\0';
  Word(out, 48);
  Point(out, 100, 100);
  Point(out, 200, 200);
  Word(out, 20);
  Word(out, 20);
  return out;
}

}  // namespace ventrolo::test
