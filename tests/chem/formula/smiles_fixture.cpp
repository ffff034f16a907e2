#include "smiles_fixture.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "chem/formula/valence.h"

namespace ventrolo::test {

namespace {

struct Reader {
  std::string_view text;
  std::size_t pos = 0;
  TMolecule& molecule;
  std::vector<bool> bracketed{false};

  [[noreturn]] void Fail() const { throw std::invalid_argument("bad test SMILES: " + std::string(text)); }
  bool More() const { return pos < text.size(); }
  char Peek() const { return More() ? text[pos] : '\0'; }

  int Number() {
    int value = 0;
    bool any = false;
    while (More() && std::isdigit(static_cast<unsigned char>(Peek()))) {
      value = value * 10 + (text[pos++] - '0');
      any = true;
    }
    return any ? value : -1;
  }

  int Atom() {
    if (Peek() == '{') {
      std::size_t close = pos;
      for (int depth = 0; close < text.size(); ++close) {
        depth += text[close] == '{' ? 1 : text[close] == '}' ? -1 : 0;
        if (depth == 0) break;
      }
      if (close >= text.size()) Fail();
      TAtom& atom = molecule.AddAtom("C");
      atom.Label = std::string(text.substr(pos + 1, close - pos - 1));
      pos = close + 1;
      bracketed.push_back(true);
      return molecule.Count();
    }
    if (Peek() == '[') {
      ++pos;
      int isotope = Number();
      std::string symbol(1, text[pos++]);
      if (std::islower(static_cast<unsigned char>(Peek()))) symbol += text[pos++];
      int hydrogens = 0;
      if (Peek() == 'H') {
        ++pos;
        int n = Number();
        hydrogens = n < 0 ? 1 : n;
      }
      int charge = 0;
      while (Peek() == '+' || Peek() == '-') {
        int sign = text[pos++] == '+' ? 1 : -1;
        int n = Number();
        charge += sign * (n < 0 ? 1 : n);
      }
      if (text[pos++] != ']') Fail();
      TAtom& atom = molecule.AddAtom(symbol);
      atom.Isotope = isotope < 0 ? 0 : isotope;
      atom.HCount = static_cast<std::uint8_t>(hydrogens);
      atom.Charge = charge;
      bracketed.push_back(true);
      return molecule.Count();
    }
    std::string symbol(1, text[pos++]);
    if ((symbol == "C" && Peek() == 'l') || (symbol == "B" && Peek() == 'r')) symbol += text[pos++];
    molecule.AddAtom(symbol);
    bracketed.push_back(false);
    return molecule.Count();
  }

  void Read() {
    std::vector<int> branches;
    std::map<int, std::pair<int, int>> rings;
    int previous = 0;
    int code = bond_code::kChainSingle;
    while (More()) {
      char c = Peek();
      if (c == '(') {
        branches.push_back(previous);
        ++pos;
      } else if (c == ')') {
        if (branches.empty()) Fail();
        previous = branches.back();
        branches.pop_back();
        ++pos;
      } else if (c == '-' || c == '=' || c == '#') {
        code = c == '-' ? bond_code::kChainSingle : c == '=' ? bond_code::kChainDouble : bond_code::kChainTriple;
        ++pos;
      } else if (c == '.') {
        previous = 0;
        ++pos;
      } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '%') {
        int digit = c == '%' ? (++pos, Number()) : text[pos++] - '0';
        auto open = rings.find(digit);
        if (open == rings.end()) {
          rings[digit] = {previous, code};
        } else {
          int ringCode = code != bond_code::kChainSingle ? code : open->second.second;
          molecule.SetBondCode(open->second.first, previous, BondWrite::Add, ringCode);
          rings.erase(open);
        }
        code = bond_code::kChainSingle;
      } else {
        int atom = Atom();
        if (previous) molecule.SetBondCode(previous, atom, BondWrite::Add, code);
        previous = atom;
        code = bond_code::kChainSingle;
      }
    }
    if (!rings.empty() || !branches.empty()) Fail();
    molecule.RecodeBondsByRing();
    for (int a = 1; a <= molecule.Count(); ++a) {
      if (!bracketed[static_cast<std::size_t>(a)]) AtomImplicitHydrogens(*molecule.Atom(a), &molecule);
    }
  }
};

}  // namespace

std::unique_ptr<TMolecule> MoleculeFromSmiles(std::string_view smiles) {
  auto molecule = std::make_unique<TMolecule>();
  Reader{smiles, 0, *molecule}.Read();
  return molecule;
}

}  // namespace ventrolo::test
