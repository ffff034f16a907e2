#include "store/lmdoc/annotation_info.h"

#include <gtest/gtest.h>

#include "base/mem_stream.h"
#include "support/fixed_clock.h"

namespace ventrolo {
namespace {

class AnnotationTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("USER", "ann", 1); }

  static TBaseAnnotationInfo Read(std::string_view text) {
    TBaseAnnotationInfo annotation;
    annotation.FromText(text);
    return annotation;
  }

 private:
  /// Sunday 19 May 2024, 14:30:00.25 local time, two hours east of UTC.
  const test::FixedLocalClock clock_{SundayAfternoon()};

  static LocalDateTime SundayAfternoon() {
    LocalDateTime now = test::LocalTimeAt(2024, 5, 19, 14, 30, 0, 7200);
    now.Hundredths = 25;
    return now;
  }
};

TEST_F(AnnotationTest, PlainTextReadsAndWritesBackUnchanged) {
  const TBaseAnnotationInfo plain = Read("CH3, singlet; 3 H");
  EXPECT_TRUE(plain.PlainText);
  EXPECT_EQ(plain.Text, "CH3, singlet; 3 H");
  EXPECT_EQ(plain.CreatedBy, "<Unknown>");
  std::string name = "x";
  plain.GetCreatedBy(name);
  EXPECT_EQ(name, "");
  EXPECT_EQ(plain.ToText(), "CH3, singlet; 3 H");

  TBaseAnnotationInfo kept = Read("old; Layer No.: 4");
  kept.FromText("");
  EXPECT_EQ(kept.LayerNo(), 3);
}

TEST_F(AnnotationTest, LayersAreClampedAndWrittenOneBased) {
  struct Case {
    std::string_view text;
    int layer;
    std::string_view written;
  };
  const Case cases[] = {{"peak; Layer No.: 3", 2, "peak; Layer No.: 3"},
                        {"peak; Layer No.: 15", 9, "peak; Layer No.: 10"},
                        {"peak; Layer No.: 0", 0, "peak; Layer No.: 1"},
                        {"peak; Layer No.: $A", 9, "peak; Layer No.: 10"},
                        {"peak; Layer No.: x", 0, "peak; Layer No.: 1"},
                        {"peak; Layer No.: -2147483648", 0, "peak; Layer No.: 1"},
                        {"peak; Layer No.: $7FFFFFFF", 9, "peak; Layer No.: 10"}};
  for (const Case& c : cases) {
    const TBaseAnnotationInfo annotation = Read(c.text);
    EXPECT_FALSE(annotation.PlainText) << c.text;
    EXPECT_EQ(annotation.Text, "peak") << c.text;
    EXPECT_EQ(annotation.LayerNo(), c.layer) << c.text;
    EXPECT_EQ(annotation.CreatedBy, "") << c.text;
    EXPECT_EQ(annotation.ToText(), c.written) << c.text;
  }
}

TEST_F(AnnotationTest, ATextThatHoldsTheTagsReadsBackAsWritten) {
  TBaseAnnotationInfo annotation;
  annotation.Text = "see; Layer No.: -2147483648; Created by: eve";
  annotation.SetLayerNo(4);
  const TBaseAnnotationInfo read = Read(annotation.ToText());
  EXPECT_EQ(read.Text, annotation.Text);
  EXPECT_EQ(read.LayerNo(), 4);
  EXPECT_EQ(read.CreatedBy, "");
}

TEST_F(AnnotationTest, AttributesSurviveTheTextAndTheStream) {
  const std::string text =
      "C-7; Layer No.: 2; Created by: ann, lab 3; Created at: 05.19.2024 09:30:00 (GMT-05:00)"
      "; Modified by: bob; Modified at: 05.20.2024 08:00:00 (GMT-00:30)";
  const TBaseAnnotationInfo annotation = Read(text);
  EXPECT_EQ(annotation.Text, "C-7");
  EXPECT_EQ(annotation.LayerNo(), 1);
  EXPECT_EQ(annotation.CreatedBy, "ann");
  EXPECT_EQ(annotation.CreatedAt, (SystemTime{2024, 5, 0, 19, 14, 30, 0, 0}));
  EXPECT_DOUBLE_EQ(annotation.CreatedZone, -5.0 / 24);
  EXPECT_EQ(annotation.ModifiedAt, (SystemTime{2024, 5, 0, 20, 8, 30, 0, 0}));
  EXPECT_DOUBLE_EQ(annotation.ModifiedZone, -30.0 / 1440);

  const std::string written = annotation.ToText();
  EXPECT_EQ(written,
            "C-7; Layer No.: 2; Created by: ann; Created at: 05.19.2024 09:30:00 (GMT-05:00)"
            "; Modified by: bob; Modified at: 05.20.2024 08:00:00 (GMT-00:30)");
  TMemStream stream;
  annotation.Store(stream);
  stream.SeekTo(0);
  const TBaseAnnotationInfo loaded(stream);
  EXPECT_EQ(loaded.ToText(), written);
  const TBaseAnnotationInfo copy(loaded);
  EXPECT_EQ(copy.ToText(), written);
}

TEST_F(AnnotationTest, StampsAndZones) {
  const SystemTime noon{2024, 1, 0, 31, 12, 0, 0, 0};
  EXPECT_EQ(AnnotationStampText(noon, 0), "01.31.2024 12:00:00 (GMT)");
  EXPECT_EQ(AnnotationStampText(noon, 0.125), "01.31.2024 15:00:00 (GMT03:00)");
  EXPECT_EQ(AnnotationStampText(noon, -0.5), "01.31.2024 00:00:00 (GMT-12:00)");
  EXPECT_EQ(AnnotationStampText({}, 0.125), "");

  SystemTime time;
  double zone = 1;
  EXPECT_TRUE(ParseAnnotationStamp(" 02.01.2024 02:00:00 (GMT03:00) ", time, zone));
  EXPECT_EQ(time, (SystemTime{2024, 1, 0, 31, 23, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(zone, 0.125);
  EXPECT_TRUE(ParseAnnotationStamp("02.01.2024 02:00:00", time, zone));
  EXPECT_EQ(zone, 0);
  for (const std::string_view bad :
       {"02.30.2024 02:00:00 (GMT)", "02.01.2024 02:00:00 (GMT24:00)", "02.01.2024 02:00:00 (GMT01:60)",
        "02.01.2024 02:00:00 (GM", "2.1.2024 2:00:00", "02.01.2024 25:00:00"}) {
    EXPECT_FALSE(ParseAnnotationStamp(bad, time, zone)) << bad;
    EXPECT_TRUE(time.IsEmpty()) << bad;
  }
  const TBaseAnnotationInfo unreadable = Read("x; Layer No.: 1; Created by: ann; Created at: 13.01.2024 00:00:00");
  EXPECT_TRUE(unreadable.CreatedAt.IsEmpty());
  EXPECT_EQ(unreadable.ToText(), "x; Layer No.: 1; Created by: ann; Created at: ");
}

TEST_F(AnnotationTest, TouchSignsAsAuthorThenAsEditor) {
  TBaseAnnotationInfo annotation;
  annotation.Touch(4, "OH");
  EXPECT_EQ(annotation.CreatedBy, "ann");
  EXPECT_EQ(annotation.CreatedAt, (SystemTime{2024, 5, 0, 19, 12, 30, 0, 0}));
  EXPECT_EQ(annotation.CreatedAt.Milliseconds, 250);
  EXPECT_DOUBLE_EQ(annotation.CreatedZone, 2.0 / 24);
  EXPECT_EQ(annotation.ToText(), "OH; Layer No.: 5; Created by: ann; Created at: 05.19.2024 14:30:00 (GMT02:00)");

  setenv("USER", "bob", 1);
  annotation.Touch(1, "OH, broad");
  EXPECT_EQ(annotation.CreatedBy, "ann");
  EXPECT_EQ(annotation.ModifiedBy, "bob");
  EXPECT_EQ(annotation.LayerNo(), 1);
  EXPECT_DOUBLE_EQ(annotation.ModifiedAtDateTime(), 45431 + 12.5 / 24 + 0.25 / 86400);

  std::string text;
  annotation.CreatedAtText(true, text);
  EXPECT_EQ(text, "Sun 19/05/2024 14:30:00");
  annotation.ModifiedAtText(false, text);
  EXPECT_EQ(text, "Sun 19/05/2024");

  TBaseAnnotationInfo plain = Read("note");
  plain.SetLayerNo(2);
  EXPECT_EQ(plain.ToText(), "note; Layer No.: 3; Created by: <Unknown>; Created at: ");
}

TEST_F(AnnotationTest, DescribeAddsTheLinesAskedFor) {
  TBaseAnnotationInfo annotation;
  annotation.Touch(2, "H-3\nH-4");
  std::string text;
  annotation.Describe(0, text);
  EXPECT_EQ(text, "H-3\nH-4");
  annotation.Describe(
      kDescribeLayer | kDescribeCreator | kDescribeCreatedAt | kDescribeCreatedAtLong | kDescribeModifier, text);
  EXPECT_EQ(text, "  H-3\n  H-4\nLayer: 3\nCreated by: ann, Sun 19/05/2024 14:30:00\nModified by: -");
  annotation.Describe(kDescribeModifiedAt, text);
  EXPECT_EQ(text, "  H-3\n  H-4\nModified: -");
}

}  // namespace
}  // namespace ventrolo
