#include "store/moldb/data_search.h"

#include <gtest/gtest.h>

#include "base/dates.h"
#include "base/mem_stream.h"
#include "store/lmdoc/string_table.h"
#include "support/sandbox.h"

namespace ventrolo {
namespace {

/// A record of named values, with the field list that names them.
class TTestRecord : public TSearchedRecord {
 public:
  TTestRecord(TDBDataNames& fields, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    for (const auto& [name, value] : values) SetFieldValue(data, name, value, &fields);
  }
  TDBData* Data() override { return &data; }
  int FieldCount() const override { return data.Count(); }
  std::string GetFieldText(int index) const override { return data.At(index)->Value; }
  TDBData data;
};

/// Whether the query matches a record of these values.
bool Matches(std::string_view query, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  TDBDataNames fields;
  for (const std::string_view name : {"NAME", "MW", "DATE", "NOTE"}) fields.AddField(name);
  TTestRecord record(fields, values);
  TDataSearchRequest request;
  EXPECT_TRUE(request.SetText(query)) << query;
  EXPECT_TRUE(request.Bind(&fields)) << query;
  return request.CreateProcessor()->Search(&record);
}

TEST(DataSearch, QueryTextsReadIntoConditions) {
  TDataSearchRequest request;
  ASSERT_TRUE(request.SetText("'NAME' Includes 'acid'"));
  ASSERT_EQ(request.Count(), 1);
  const TDBDataSearchItem& one = *request.At(0);
  EXPECT_EQ(one.Junction, "");
  EXPECT_EQ(one.Operator, "Includes");
  EXPECT_EQ(one.Value, "acid");
  EXPECT_TRUE(one.Fields.Has("NAME"));

  // A condition on a field whose name holds an operator name, a quote and the word and.
  TDBDataSearchItem item;
  item.AddField("Exact Mass");
  item.AddField("rock and roll");
  item.Operator = "Exact";
  item.Value = "it's 12";
  const std::string text = item.ToText();
  EXPECT_EQ(text, "'Exact Mass' OR 'rock $and$ roll' Exact 'it''s 12'");
  TDBDataSearchItem read;
  ASSERT_TRUE(read.ParseText(text));
  EXPECT_EQ(read.Operator, "Exact");
  EXPECT_EQ(read.Value, "it's 12");
  EXPECT_TRUE(read.Fields.Has("Exact Mass"));
  EXPECT_TRUE(read.Fields.Has("rock and roll"));
  EXPECT_FALSE(read.AllFields);
  EXPECT_EQ(read.Fields.Count(), 2);
}

TEST(DataSearch, ARequestSurvivesItsTextAStreamAndTheSettings) {
  const test::Sandbox sandbox;
  const std::string query =
      "('NAME' Includes 'acid' AND 'MW' AND 'NOTE' NOT In Range '10..2' AND 'DATE' Exists) OR ('NOTE' NOT Exists) "
      "OR ('DATE' Dates Range '1 May 2021..3 January 2020') Case Sensitive";
  TDataSearchRequest request;
  ASSERT_TRUE(request.SetText(query));
  ASSERT_EQ(request.Count(), 5);
  EXPECT_TRUE(request.CaseSensitive);
  EXPECT_EQ(request.At(1)->Junction, "AND NOT");
  EXPECT_TRUE(request.At(1)->AllFields);
  EXPECT_EQ(request.At(1)->Low, 2);
  EXPECT_EQ(request.At(1)->High, 10);
  EXPECT_EQ(request.At(3)->Junction, "OR NOT");
  EXPECT_EQ(request.At(4)->Value, "3 January 2020..1 May 2021");
  const std::string text = request.GetText();
  EXPECT_EQ(text,
            "('NAME' Includes 'acid' AND 'MW' AND 'NOTE' NOT In Range '10..2' AND 'DATE' Exists) OR ('NOTE' NOT "
            "Exists) OR ('DATE' Dates Range '3 January 2020..1 May 2021') Case Sensitive");

  TDataSearchRequest again;
  ASSERT_TRUE(again.SetText(text));
  EXPECT_EQ(again.GetText(), text);

  TMemStream stream;
  request.Store(stream);
  stream.SeekTo(0);
  TDataSearchRequest loaded;
  loaded.Load(stream);
  ASSERT_TRUE(stream.IsOK());
  EXPECT_EQ(loaded.GetText(), text);

  request.At(0)->AddUserField("Solvent");
  request.SaveToRegistry("");
  const TDataSearchRequest stored(true, "");
  ASSERT_EQ(stored.Count(), 5);
  EXPECT_TRUE(stored.At(0)->UserFields.Has("Solvent"));
  EXPECT_TRUE(stored.CaseSensitive);
}

TEST(DataSearch, AConditionAfterAQuotedOperatorNameIsKept) {
  TDBDataSearchItem item;
  ASSERT_TRUE(item.ParseText("'Exact Mass' Exact '12'"));
  EXPECT_EQ(item.Operator, "Exact");
  EXPECT_EQ(item.Value, "12");
  EXPECT_TRUE(item.Fields.Has("Exact Mass"));
  EXPECT_FALSE(item.ParseText("'Less Than' and more"));
}

TEST(DataSearch, OperatorsCompareAsTheyAreNamed) {
  struct Case {
    std::string_view query;
    std::string_view name, mw, date;
    bool matches;
  };
  const Case cases[] = {
      {"'MW' Equals To '7.4'", "", "7.40005", "", true},
      {"'MW' Equals To '7.4'", "", "7.4002", "", false},
      {"'MW' Equals To '7.4'", "", "about 3; 7.4 g", "", true},
      {"'MW' In Range '10..2'", "", "5", "", true},
      {"'MW' More Than '180'", "", "180.2", "", true},
      {"'MW' Less Than '180'", "", "n/a", "", false},
      {"'NAME' Contains Word 'cat'", "the cat.", "", "", true},
      {"'NAME' Contains Word 'cat'", "cats", "", "", false},
      {"'NAME' Contains Word 'cat'", "catcat", "", "", false},
      {"'NAME' Includes 'ACID'", "acetic acid", "", "", true},
      {"'NAME' Includes 'ACID' Case Sensitive", "acetic acid", "", "", false},
      {"'NAME' Exact 'water'", "#LINK:Water", "", "", true},
      {"'NOTE' NOT Exists", "x", "", "", true},
      {"'NOTE' NOT Includes 'x'", "x", "", "", false},
      {"'NAME' NOT Includes 'x'", "abc", "", "", true},
      {"'DATE' Date Is '05/01/2003'", "", "", "5 January 2003", true},
      {"'DATE' Later Than '2003-01-04'", "", "", "5 January 2003", true},
      {"'DATE' Earlier Than '5 January 2003'", "", "", "5 January 2003", false},
      {"'DATE' Dates Range '1 February 2003..1 January 2003'", "", "", "5 January 2003", true},
      {"'DATE' Later Than '1 January 2003'", "", "", "5 january 2003", false},
      {"'Any Field' Includes '180'", "x", "180", "", true},
      {"'All Fields' Includes '1'", "1a", "12", "", true},
      {"'All Fields' Includes '1'", "a", "12", "", false},
      {"'NAME' Includes 'x' OR 'MW' More Than '100'", "abc", "150", "", true},
      {"'NAME' Includes 'x' AND 'MW' More Than '100'", "abc", "150", "", false},
      {"'NAME' AND 'MW' Includes '1'", "1", "2", "", false},
      {"'NAME' OR 'MW' Includes '1'", "1", "2", "", true},
      {"'MISSING' NOT Exists", "x", "", "", true},
  };
  for (const Case& c : cases) {
    TDBDataNames fields;
    for (const std::string_view name : {"NAME", "MW", "DATE", "NOTE"}) fields.AddField(name);
    TTestRecord record(fields, {});
    if (!c.name.empty()) SetFieldValue(record.data, "NAME", c.name, &fields);
    if (!c.mw.empty()) SetFieldValue(record.data, "MW", c.mw, &fields);
    if (!c.date.empty()) SetFieldValue(record.data, "DATE", c.date, &fields);
    TDataSearchRequest request;
    ASSERT_TRUE(request.SetText(c.query)) << c.query;
    ASSERT_TRUE(request.Bind(&fields)) << c.query;
    EXPECT_EQ(request.CreateProcessor()->Search(&record), c.matches) << c.query;
  }
  EXPECT_TRUE(Matches("'NAME' Includes 'b'", {{"NAME", "abc"}}));
}

TEST(DataSearch, ColumnsOfTableFieldsAndFieldsOfOtherRecords) {
  // A table field's definition names its columns and gives each its number in the first row; a value is
  // a table whose headers are those numbers.
  TStringTable definition(2, "", 1);
  definition.TableName = "Peaks";
  definition.SetHeader(0, "Shift");
  definition.SetHeader(1, "Mult");
  definition.SetCell(0, 0, "1");
  definition.SetCell(1, 0, "2");
  TDBDataNames fields;
  TDBDataName* peaks = fields.AddField(definition.TextForm());
  peaks->IsTable = true;
  TStringTable value(2, "", 2);
  value.SetHeader(0, "1");
  value.SetHeader(1, "2");
  value.SetCell(0, 0, "7.26");
  value.SetCell(1, 0, "s");
  value.SetCell(0, 1, "1.25");
  value.SetCell(1, 1, "t");
  TTestRecord record(fields, {});
  record.data.Put(peaks->ID, value.TextForm(), {});
  for (const auto& [query, matches] :
       std::initializer_list<std::pair<std::string_view, bool>>{{"'Peaks : Shift' Equals To '1.25'", true},
                                                                {"'Peaks : Mult' Exact 'd'", false},
                                                                {"'Peaks : Mult' Exact 'T'", true},
                                                                {"'Spectra : Shift' NOT Exists", true}}) {
    TDataSearchRequest request;
    ASSERT_TRUE(request.SetText(query)) << query;
    ASSERT_TRUE(request.Bind(&fields)) << query;
    EXPECT_EQ(request.CreateProcessor()->Search(&record), matches) << query;
  }

  // A record that keeps no database data answers through the field-text function.
  class TPlainRecord : public TSearchedRecord {
   public:
    int FieldCount() const override { return 1; }
    std::string GetFieldText(int) const override { return "CCO"; }
  } plain;
  TDataSearchRequest request;
  ASSERT_TRUE(request.SetText("'SMILES' Includes 'co' OR 'InChI' NOT Exists"));
  request.Bind(&fields);
  auto processor = request.CreateProcessor();
  EXPECT_FALSE(processor->Search(&plain)) << "without the function no field is found";
  EXPECT_TRUE(processor->Search(&plain, [](TSearchedRecord& target, std::string_view name, std::string& text) {
    if (name != "SMILES") return false;
    text = target.GetFieldText(0);
    return true;
  }));
}

TEST(DataSearch, InvalidConditionsAreRefused) {
  TDataSearchRequest request;
  EXPECT_FALSE(request.SetText(""));
  EXPECT_FALSE(request.SetText("'MW' More Than 'heavy'"));
  EXPECT_FALSE(request.SetText("'DATE' Date Is '31/02/2003'"));
  EXPECT_FALSE(request.SetText("no operator here"));
  ASSERT_TRUE(request.SetText("'MW' More Than '1' 'MW' Less Than '5'"));
  EXPECT_EQ(request.Count(), 1) << "a later condition needs a junction";
  auto item = std::make_unique<TDBDataSearchItem>();
  item->Junction = "AND";
  item->AddField("MW");
  item->Operator = "Equals To";
  item->Value = "x";
  request.Add(std::move(item));
  int bad = 0;
  EXPECT_FALSE(request.Validate(bad));
  EXPECT_EQ(bad, 2);
  EXPECT_EQ(request.GetText(), "");
}

TEST(DataSearch, ReplaceFindsWordsAndLeavesTheRest) {
  TDBDataNames fields;
  TTestRecord record(fields, {{"NAME", "cat cats Cat"}, {"NOTE", "cat"}});
  TDataReplaceRequest request;
  ASSERT_TRUE(request.SetText("'NAME' Includes 'cat'"));
  request.ReplaceValue = "dog";
  request.WholeWordsOnly = true;
  ASSERT_TRUE(request.Bind(&fields));
  EXPECT_TRUE(request.CreateProcessor()->Search(&record));
  EXPECT_EQ(record.data.ValueByID(1), "dog cats dog");
  EXPECT_EQ(record.data.ValueByID(2), "cat");

  // A prompt that refuses the first and stops after the second.
  TDataReplaceRequest prompted;
  ASSERT_TRUE(prompted.SetText("'Any Field' Includes 'dog'"));
  prompted.ReplaceValue = "";
  prompted.PromptOnReplace = true;
  bool stopped = false;
  prompted.StopFlag = &stopped;
  ASSERT_TRUE(prompted.Bind(&fields));
  auto processor = prompted.CreateProcessor();
  int asked = 0;
  processor->OnPromptReplace = [&](std::string_view, bool& stop, std::string_view, std::string_view) {
    stop = ++asked == 2;
    return asked == 2;
  };
  EXPECT_TRUE(processor->Search(&record));
  EXPECT_EQ(record.data.ValueByID(1), "dog cats ");
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(processor->Search(&record));

  // "<Any value>" sets every replaceable field, and an empty replacement removes the value.
  TDataReplaceRequest any;
  ASSERT_TRUE(any.SetText("'NOTE' Includes '<Any value>'"));
  ASSERT_TRUE(any.Bind(&fields));
  EXPECT_TRUE(any.CreateProcessor()->Search(&record));
  EXPECT_EQ(record.data.ValueByID(2), "");
  EXPECT_EQ(record.data.Count(), 1);
}

TEST(DataSearch, AnEmptyPatternReplacesNothing) {
  TDBDataNames fields;
  TTestRecord record(fields, {{"NAME", "abc"}});
  TDataReplaceRequest request;
  auto item = std::make_unique<TDBDataSearchItem>();
  item->AddField("NAME");
  item->Operator = "Includes";
  request.Add(std::move(item));
  request.ReplaceValue = "x";
  request.CheckOnly = true;
  request.Bind(&fields);
  request.At(0)->Fields.Put("NAME", 1);
  EXPECT_FALSE(request.CreateProcessor()->Search(&record));
  EXPECT_EQ(record.data.ValueByID(1), "abc");
}

TEST(DataSearch, WholeWordsAndNumbersOfTexts) {
  SearchMatch match;
  EXPECT_TRUE(FindWholeWord("cat", "catcat (cat)", match));
  EXPECT_EQ(match.position, 9);
  EXPECT_FALSE(FindWholeWord("", "a b", match));
  const std::vector<TextNumber> numbers = NumbersOfText("mp 12.5C, -3e2;x 7.");
  ASSERT_EQ(numbers.size(), 3u);
  EXPECT_EQ(numbers[0].value, 12.5);
  EXPECT_EQ(numbers[0].position, 4);
  EXPECT_EQ(numbers[1].value, -300);
  EXPECT_EQ(numbers[2].value, 7);
  EXPECT_EQ(numbers[2].length, 2);
}

}  // namespace
}  // namespace ventrolo
