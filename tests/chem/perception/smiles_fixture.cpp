#include "smiles_fixture.h"

#include <cctype>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ventrolo::test {

namespace {

struct ParsedAtom {
  std::string symbol;  // upper case, padded
  bool aromatic = false;
  bool bracket = false;
  int hydrogens = 0;
  int charge = 0;
  int isotope = 0;
};

struct ParsedBond {
  int a, b;
  char kind;  // '-', '=', '#', ':' or 0 for the default
};

std::string Padded(std::string symbol) {
  for (char& c : symbol) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (symbol.size() < 2) symbol += ' ';
  return symbol;
}

class SmilesReader {
 public:
  explicit SmilesReader(std::string_view text) : text_(text) {}

  void Read() {
    int previous = -1;
    char bond = 0;
    std::vector<int> branches;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '(') {
        branches.push_back(previous);
        ++pos_;
      } else if (c == ')') {
        if (branches.empty()) Fail("unbalanced )");
        previous = branches.back();
        branches.pop_back();
        ++pos_;
      } else if (c == '-' || c == '=' || c == '#' || c == ':') {
        bond = c;
        ++pos_;
      } else if (c == '/' || c == '\\') {
        bond = '-';
        ++pos_;
      } else if (c == '.') {
        previous = -1;
        ++pos_;
      } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '%') {
        int number = 0;
        if (c == '%') {
          if (pos_ + 2 >= text_.size()) Fail("bad ring number");
          number = std::stoi(std::string(text_.substr(pos_ + 1, 2)));
          pos_ += 3;
        } else {
          number = c - '0';
          ++pos_;
        }
        const auto open = closures_.find(number);
        if (open == closures_.end()) {
          closures_[number] = {previous, bond};
        } else {
          bonds_.push_back({open->second.first, previous, bond != 0 ? bond : open->second.second});
          closures_.erase(open);
        }
        bond = 0;
      } else {
        const int atom = ReadAtom();
        if (previous >= 0) bonds_.push_back({previous, atom, bond});
        previous = atom;
        bond = 0;
      }
    }
    if (!closures_.empty() || !branches.empty()) Fail("unclosed ring or branch");
  }

  std::unique_ptr<TMolecule> Build() const {
    auto molecule = std::make_unique<TMolecule>();
    for (const ParsedAtom& atom : atoms_) {
      TAtom& record = molecule->AddAtom(atom.symbol);
      record.Charge = atom.charge;
      record.Isotope = atom.isotope;
    }
    // Chain kinds first, recoded by ring membership as the readers leave a molecule.
    std::vector<int> orderSum(atoms_.size(), 0);
    for (const ParsedBond& bond : bonds_) {
      const bool aromatic = bond.kind == ':' || (bond.kind == 0 && atoms_[bond.a].aromatic && atoms_[bond.b].aromatic);
      const int order = bond.kind == '=' ? 2 : bond.kind == '#' ? 3 : 1;
      const int code = aromatic ? bond_code::kAromatic : order + (bond_code::kChainSingle - bond_code::kSingle);
      molecule->SetBondCode(bond.a + 1, bond.b + 1, BondWrite::Add, code);
      orderSum[bond.a] += order;
      orderSum[bond.b] += order;
    }
    molecule->RecodeBondsByRing();
    for (std::size_t i = 0; i < atoms_.size(); ++i)
      molecule->Atom(static_cast<int>(i) + 1)->HCount = static_cast<std::uint8_t>(HydrogensOf(atoms_[i], orderSum[i]));
    return molecule;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::invalid_argument("SMILES " + std::string(text_) + ": " + what);
  }

  static int HydrogensOf(const ParsedAtom& atom, int orderSum) {
    if (atom.bracket) return atom.hydrogens;
    static const std::map<std::string, std::vector<int>> kValences = {
        {"B ", {3}},       {"C ", {4}}, {"N ", {3, 5}}, {"O ", {2}}, {"P ", {3, 5}},
        {"S ", {2, 4, 6}}, {"F ", {1}}, {"CL", {1}},    {"BR", {1}}, {"I ", {1}}};
    const bool takesDouble = atom.symbol == "C " || atom.symbol == "N " || atom.symbol == "P " || atom.symbol == "B ";
    const int sum = orderSum + (atom.aromatic && takesDouble ? 1 : 0);
    for (const int valence : kValences.at(atom.symbol))
      if (valence >= sum) return valence - sum;
    return 0;
  }

  int ReadAtom() {
    ParsedAtom atom;
    if (text_[pos_] == '[') {
      atom.bracket = true;
      ++pos_;
      while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
        atom.isotope = atom.isotope * 10 + (text_[pos_++] - '0');
      std::string symbol(1, text_.at(pos_++));
      atom.aromatic = std::islower(static_cast<unsigned char>(symbol[0]));
      if (pos_ < text_.size() && std::islower(static_cast<unsigned char>(text_[pos_])) &&
          (!atom.aromatic || text_[pos_] == 'e' || text_[pos_] == 's'))
        symbol += text_[pos_++];
      atom.symbol = Padded(symbol);
      while (pos_ < text_.size() && text_[pos_] == '@') ++pos_;
      if (pos_ < text_.size() && text_[pos_] == 'H') {
        ++pos_;
        atom.hydrogens = 1;
        if (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
          atom.hydrogens = text_[pos_++] - '0';
      }
      while (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
        const int sign = text_[pos_++] == '+' ? 1 : -1;
        if (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
          atom.charge += sign * (text_[pos_++] - '0');
        else
          atom.charge += sign;
      }
      if (pos_ >= text_.size() || text_[pos_] != ']') Fail("unclosed bracket atom");
      ++pos_;
    } else {
      static const std::vector<std::string> kOrganic = {"Cl", "Br", "B", "C", "N", "O", "P", "S",
                                                        "F",  "I",  "b", "c", "n", "o", "p", "s"};
      bool matched = false;
      for (const std::string& name : kOrganic)
        if (text_.substr(pos_, name.size()) == name) {
          atom.symbol = Padded(name);
          atom.aromatic = std::islower(static_cast<unsigned char>(name[0]));
          pos_ += name.size();
          matched = true;
          break;
        }
      if (!matched) Fail(std::string("unknown atom at ") + text_[pos_]);
    }
    atoms_.push_back(atom);
    return static_cast<int>(atoms_.size()) - 1;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<ParsedAtom> atoms_;
  std::vector<ParsedBond> bonds_;
  std::map<int, std::pair<int, char>> closures_;
};

}  // namespace

std::unique_ptr<TMolecule> MoleculeFromSmiles(std::string_view smiles) {
  SmilesReader reader(smiles);
  reader.Read();
  return reader.Build();
}

}  // namespace ventrolo::test
