#include "calc/logp/logp_protocol.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "base/mem_stream.h"
#include "chem/molecule/molecule.h"
#include "chem/molfile/sd_text.h"
#include "chem/molfile/sdf_molecule.h"
#include "support/sample_molecules.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

constexpr const char* kEthanol = test::kEthanolRecord;

std::unique_ptr<TInteraction> Interaction(std::uint16_t order, std::uint16_t kind, std::string textA,
                                          bool last = false) {
  auto interaction = std::make_unique<TInteraction>();
  interaction->Order = order;
  interaction->Kind = kind;
  interaction->TextA = std::move(textA);
  interaction->Last = last;
  return interaction;
}

class LogPProtocolTest : public ::testing::Test {
 protected:
  LogPProtocolTest() { RegisterLogPProtocol(); }
};

TEST_F(LogPProtocolTest, TheVersionDecidesWhetherAnInteractionHasItsLaterFields) {
  const struct {
    TOldVersions versions;
    bool old;
  } cases[] = {{{.FileVersion = 301, .FileKind = 2, .FileFlag = true}, true},
               {{.FileVersion = 302, .FileKind = 2, .FileFlag = true}, false},
               {{.FileVersion = 301, .FileKind = 1, .FileFlag = false}, true},
               {{.FileVersion = 350, .FileKind = 1, .FileFlag = false}, false},
               {{.FileVersion = 350, .FileKind = 1, .FileFlag = true}, true},
               {{.FileVersion = 400, .FileKind = 1, .FileFlag = true}, false}};
  TInteraction written;
  written.TextA = "C-O";
  written.Order = 3;
  written.TextD = "later";
  written.Count2 = 7;
  TMemStream newForm;
  written.Store(newForm);
  for (const auto& c : cases) {
    EXPECT_EQ(c.versions.InteractionsOfOldForm(), c.old) << c.versions.FileVersion << " " << c.versions.FileKind;
    // The old form stops after Kind: the bytes that follow are left to the next reader.
    TMemStream stream(newForm.ToString());
    const TOldVersionsScope scope(c.versions);
    const auto read = TInteraction::Load(stream);
    EXPECT_EQ(read->TextA, "C-O");
    EXPECT_EQ(read->Order, 3);
    EXPECT_EQ(read->TextD, c.old ? "" : "later");
    EXPECT_EQ(read->Count2, c.old ? 0 : 7);
    EXPECT_EQ(stream.GetPos() == stream.GetSize(), !c.old);
  }
  EXPECT_FALSE(TOldVersions::Current().InteractionsOfOldForm()) << "the scope puts the versions back";
}

TEST_F(LogPProtocolTest, InteractionsKeepTheirOrderAndEqualKeysPutTheNewerFirst) {
  TInteractions list;
  list.InsertOrdered(Interaction(2, 0, "a"));
  list.InsertOrdered(Interaction(1, 0x13, "b", true));  // Last goes after all others
  list.InsertOrdered(Interaction(1, 0x12, "cc"));
  list.InsertOrdered(Interaction(1, 0x02, "d"));  // same Order and low Kind bits: the longer TextA first
  list.InsertOrdered(Interaction(1, 0x01, "e"));
  list.InsertOrdered(Interaction(1, 0x01, "f"));  // all keys equal: the newer first
  std::string order;
  for (const TInteraction* interaction : list) order += interaction->TextA + " ";
  EXPECT_EQ(order, "f e cc d a b ");
  TLPUBTrainProt items;
  for (const float value : {2.0f, 1.0f, 2.0f}) {
    auto item = std::make_unique<TLPUBTrainItem>();
    item->Value = value;
    item->Id = static_cast<std::uint32_t>(items.Count());
    items.InsertOrdered(std::move(item));
  }
  EXPECT_EQ(items.At(0)->Id, 1u);
  EXPECT_EQ(items.At(1)->Id, 2u) << "the later of two equal values first";
  EXPECT_EQ(items.At(2)->Id, 0u);
}

TEST_F(LogPProtocolTest, AStoredProtocolComesBackWithTheStructuresAndRecordsOfItsItems) {
  TLogPProtocol protocol;
  protocol.Params[0] = 5;
  protocol.Params[14] = -3;
  protocol.Active = true;
  protocol.Title = "training";
  protocol.Factor = 0.75f;
  protocol.Strings->InsertStr("note");
  auto trained = Interaction(1, 2, "C-N");
  trained->Value1 = 1.25;
  trained->TrainProt = std::make_unique<TLPUBTrainProt>();
  trained->TrainProt->Score = 0.5f;
  trained->TrainProt->Note = "fit";
  const auto ethanol = MoleculeFromSDText(kEthanol, sd_text_option::kNoSizeAndKekule);
  ASSERT_NE(ethanol, nullptr);
  const TUserRecordInfo record{{"ref", "1999", "", "J. Chem."}};
  for (const float value : {1.5f, 0.5f}) {
    auto item = std::make_unique<TLPUBTrainItem>();
    item->Value = value;
    item->Name = value < 1 ? "with structure" : "without";
    if (value < 1) item->SetMoleculeAndRecord(ethanol.get(), &record);
    trained->TrainProt->InsertOrdered(std::move(item));
  }
  protocol.Interactions->InsertOrdered(std::move(trained));
  protocol.Interactions->InsertOrdered(Interaction(2, 0, "plain"));
  TMemStream stream;
  stream.Put(&protocol);
  ASSERT_TRUE(stream.IsOK());
  stream.SeekTo(0);
  const auto read = stream.GetAs<TLogPProtocol>();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(stream.GetPos(), stream.GetSize());
  EXPECT_EQ(read->Params, protocol.Params);
  EXPECT_TRUE(read->Active);
  EXPECT_EQ(read->Title, "training");
  EXPECT_EQ(read->Factor, 0.75f);
  ASSERT_EQ(read->Strings->Count(), 1);
  ASSERT_EQ(read->Interactions->Count(), 2);
  const TInteraction& first = *read->Interactions->At(0);
  EXPECT_EQ(first.TextA, "C-N");
  EXPECT_DOUBLE_EQ(first.Value1, 1.25);
  ASSERT_NE(first.TrainProt, nullptr);
  EXPECT_EQ(first.TrainProt->Note, "fit");
  ASSERT_EQ(first.TrainProt->Count(), 2);
  const TLPUBTrainItem& withStructure = *first.TrainProt->At(0);
  EXPECT_EQ(withStructure.Name, "with structure");
  ASSERT_NE(withStructure.Molecule, nullptr);
  EXPECT_EQ(withStructure.Molecule->Count(), 3);
  EXPECT_EQ(withStructure.UserRecord, record);
  EXPECT_EQ(first.TrainProt->At(1)->Molecule, nullptr);
  EXPECT_FALSE(first.TrainProt->At(1)->UserRecord);
  EXPECT_EQ(read->Interactions->At(1)->TrainProt, nullptr);

  // A cut or damaged protocol is read or refused with EFail; it never crashes, hangs or raises anything else.
  const std::string bytes = stream.ToString();
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string damaged = bytes;
    damaged[at] = static_cast<char>(~damaged[at]);
    for (const std::string& variant : {bytes.substr(0, at), damaged}) {
      TMemStream part(variant);
      try {
        part.Get();
      } catch (const EFail&) {
      }
    }
  }
}

TEST(LogPProtocolText, TheProtocolFileIsCreatedThenAppendedToWithASeparator) {
  const test::TempFolder sandbox;
  TProtocolText text;
  text.Lines = {"first", "", "second"};
  EXPECT_TRUE(text.WriteProtocolFile(sandbox.Path())) << "switched off: nothing is written";
  EXPECT_FALSE(std::filesystem::exists(sandbox.Path() / "protocol.txt"));
  EXPECT_TRUE(text.Lines.empty()) << "the lines are dropped in any case";
  const std::string separator(80, '-');
  text.Enabled = true;
  text.Lines = {"first", "", "second"};
  ASSERT_TRUE(text.WriteProtocolFile(sandbox.Path()));
  text.Lines = {"third"};
  ASSERT_TRUE(text.WriteProtocolFile(sandbox.Path()));
  EXPECT_EQ(test::ReadFile(sandbox.Path() / "protocol.txt"),
            "first\r\nsecond\r\n" + separator + "\r\nthird\r\n" + separator + "\r\n");
}

}  // namespace
}  // namespace ventrolo
