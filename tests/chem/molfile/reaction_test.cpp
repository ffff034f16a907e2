#include <gtest/gtest.h>

#include <cctype>

#include "base/exceptions.h"
#include "chem/molfile/line_reader.h"
#include "chem/molfile/molfile.h"
#include "chem/molfile/rxn_file.h"
#include "chem/molfile/text_file.h"
#include "molfile_fixture.h"

namespace ventrolo {
namespace {

using test::LinesOf;
using test::Written;

std::string V2000Reaction(int reactants, int products, int molecules) {
  std::string text = "$RXN\nname\n      RDKit   0102031405   $00FF\ncomment\n" + IntToWidth(reactants, 3) +
                     IntToWidth(products, 3) + "\n";
  for (int k = 0; k < molecules; ++k) text += "$MOL\n" + std::string(test::kEthoxideMolfile);
  return text;
}

std::unique_ptr<TRXNFile> ReadReaction(std::string_view text) {
  std::unique_ptr<TTextFile> file = TTextFile::OnText(std::string(text));
  return TRXNFile::Read(*file, nullptr);
}

TEST(Reaction, AV2000FileReadsAndWritesItsMolecules) {
  auto reaction = ReadReaction(V2000Reaction(1, 1, 2));
  EXPECT_FALSE(reaction->V3000);
  ASSERT_EQ(reaction->Reactants.size(), 1u);
  ASSERT_EQ(reaction->Products.size(), 1u);
  EXPECT_EQ(reaction->RegistryNumber, 255);
  EXPECT_EQ(reaction->Comment, "comment");
  const auto lines = LinesOf(Written([&](TTextFile& file) { reaction->Write(file); }));
  EXPECT_EQ(lines[0], "$RXN");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2].substr(0, 14), "      RDKit   ");
  EXPECT_EQ(lines[2].substr(14, 10), "0102031405");  // the date read is kept, not stamped again
  EXPECT_EQ(lines[2].substr(24), "     255");
  EXPECT_EQ(lines[4], "  1  1");
  EXPECT_EQ(lines[5], "$MOL");
  EXPECT_THROW(ReadReaction(V2000Reaction(2, 1, 2)), EFail);
  EXPECT_THROW(ReadReaction("$RDFILE\n"), EFail);
}

TEST(Reaction, ReactionFilesAndMolfilesWithoutADateAreStampedWithNow) {
  // Two digits each: month, day, year, hour and minute.
  const auto expectStamp = [](const auto& header) {
    for (const std::string* field : {&header.Month, &header.Day, &header.Year, &header.Hour, &header.Minute}) {
      ASSERT_EQ(field->size(), 2u);
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>((*field)[0])) &&
                  std::isdigit(static_cast<unsigned char>((*field)[1])))
          << *field;
    }
    EXPECT_GE(header.Month, "01");
    EXPECT_LE(header.Month, "12");
    EXPECT_LE(header.Hour, "23");
  };
  TRXNFile reaction;
  const auto lines = LinesOf(Written([&](TTextFile& file) { reaction.Write(file); }));
  expectStamp(reaction);
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[2], std::string(kRxnProgram) + reaction.Month + reaction.Day + reaction.Year + reaction.Hour +
                          reaction.Minute + "       0");
  TMolFile molfile;
  molfile.SetDateTime();
  expectStamp(molfile);
}

TEST(Reaction, TheV3000FormNeedsV3000TablesAndReadsBack) {
  auto reaction = ReadReaction(V2000Reaction(1, 1, 2));
  reaction->V3000 = true;
  EXPECT_THROW(Written([&](TTextFile& file) { reaction->Write(file); }), EFail);
  for (auto& molfile : reaction->Reactants) molfile->ConvertToV3000();
  for (auto& molfile : reaction->Products) molfile->ConvertToV3000();
  const std::string text = Written([&](TTextFile& file) { reaction->Write(file); });
  EXPECT_NE(text.find("$RXN V3000\n"), std::string::npos);
  EXPECT_NE(text.find("M  V30 COUNTS 1 1\nM  V30 BEGIN REACTANT\nM  V30 BEGIN CTAB\n"), std::string::npos);
  EXPECT_EQ(LinesOf(text).back(), "M  END");
  const std::string withAgents = text.substr(0, text.find("M  V30 BEGIN PRODUCT")) +
                                 "M  V30 BEGIN AGENT\nM  V30 BEGIN CTAB\nM  V30 END CTAB\nM  V30 END AGENT\n" +
                                 text.substr(text.find("M  V30 BEGIN PRODUCT"));
  // An AGENT block that the COUNTS line leaves uncounted is read all the same.
  auto again = ReadReaction(withAgents);
  EXPECT_TRUE(again->V3000);
  ASSERT_EQ(again->Products.size(), 1u);
  EXPECT_TRUE(again->Products[0]->IsV3000());
  EXPECT_EQ(again->Agents.size(), 1u);
  std::string wrongCount = text;
  wrongCount.replace(wrongCount.find("COUNTS 1 1"), 10, "COUNTS 2 1");
  EXPECT_THROW(ReadReaction(wrongCount), EFail);
  // A block of a name the reaction does not know is skipped whole, nested tables included, and not kept.
  const std::string withOther = text.substr(0, text.find("M  V30 BEGIN PRODUCT")) +
                                "M  V30 BEGIN NOTES\nM  V30 BEGIN CTAB\nM  V30 END CTAB\nM  V30 END NOTES\n" +
                                text.substr(text.find("M  V30 BEGIN PRODUCT"));
  auto skipped = ReadReaction(withOther);
  EXPECT_EQ(skipped->Reactants.size(), 1u);
  EXPECT_EQ(skipped->Products.size(), 1u);
  EXPECT_EQ(Written([&](TTextFile& file) { skipped->Write(file); }).find("NOTES"), std::string::npos);
}

TEST(Reaction, AgentsAfterTheProductsReadAndWriteInBothForms) {
  // Counts of reactants, products and agents; the agents follow the products.
  std::string v2000 = V2000Reaction(1, 1, 4);
  v2000.replace(v2000.find("  1  1\n"), 7, "  1  1  2\n");
  auto reaction = ReadReaction(v2000);
  EXPECT_EQ(reaction->Reactants.size(), 1u);
  EXPECT_EQ(reaction->Products.size(), 1u);
  ASSERT_EQ(reaction->Agents.size(), 2u);
  const auto lines = LinesOf(Written([&](TTextFile& file) { reaction->Write(file); }));
  EXPECT_EQ(lines[4], "  1  1  2");
  EXPECT_EQ(ReadReaction(Written([&](TTextFile& file) { reaction->Write(file); }))->Agents.size(), 2u);
  // Announced agents that are missing make the file fail, in either form.
  std::string missing = V2000Reaction(1, 1, 3);
  missing.replace(missing.find("  1  1\n"), 7, "  1  1  2\n");
  EXPECT_THROW(ReadReaction(missing), EFail);

  reaction->V3000 = true;
  for (auto* list : {&reaction->Reactants, &reaction->Products, &reaction->Agents})
    for (auto& molfile : *list) molfile->ConvertToV3000();
  const std::string v3000 = Written([&](TTextFile& file) { reaction->Write(file); });
  EXPECT_NE(v3000.find("M  V30 COUNTS 1 1 2\n"), std::string::npos);
  EXPECT_LT(v3000.find("M  V30 END PRODUCT\nM  V30 BEGIN AGENT\n"), v3000.find("M  V30 END AGENT\n"));
  EXPECT_EQ(ReadReaction(v3000)->Agents.size(), 2u);
  std::string wrongCount = v3000;
  wrongCount.replace(wrongCount.find("COUNTS 1 1 2"), 12, "COUNTS 1 1 3");
  EXPECT_THROW(ReadReaction(wrongCount), EFail);
}

}  // namespace
}  // namespace ventrolo
