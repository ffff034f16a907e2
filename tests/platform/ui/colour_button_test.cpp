// The colour button and its selector: the custom colours kept as one 64-byte value, the values written on the
// swatch, and what the pointer and the buttons do in the selector.
#include "platform/ui/colour_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <cstdlib>

#include "base/settings.h"
#include "platform/ui/application.h"
#include "platform/ui/system_colours.h"

namespace ventrolo::test {
namespace {

using ui::ColourButton;
using ui::ColourSelector;

constexpr std::string_view kSubKey = "Tests\\Colours";

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}
void Release(QWidget* widget, Qt::MouseButton button, QPoint at) {
  SendMouse(widget, QEvent::MouseButtonRelease, button, at);
}
void Move(QWidget* widget, QPoint at) { SendMouse(widget, QEvent::MouseMove, Qt::NoButton, at); }
void Wait(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

std::string Bytes(std::initializer_list<std::uint32_t> colours) {
  std::string bytes;
  for (const std::uint32_t colour : colours) {
    for (int b = 0; b < 4; ++b) bytes += static_cast<char>((colour >> (8 * b)) & 0xFF);
  }
  return bytes;
}

TEST(CustomColours, TheStoredValueFillsWhatItCoversAndAnythingElseIsWhite) {
  const TColor face = ui::SystemColour(ui::kColourButtonFace).value_or(0);
  UserRegDeleteValue(std::string(kSubKey), ui::kCustomColoursValue);
  ui::TCustomColours colours = ui::LoadCustomColours(kSubKey);
  EXPECT_EQ(colours[0], face) << "without a value the first is the button face";
  for (std::size_t i = 1; i < colours.size(); ++i) EXPECT_EQ(colours[i], 0xFFFFFFu) << i;

  struct Case {
    std::string bytes;
    TColor first;
    TColor second;
  };
  for (const Case& c :
       {Case{Bytes({0x0000FF}), 0x0000FF, 0xFFFFFF}, Case{Bytes({0x112233, 0x445566}), 0x112233, 0x445566},
        Case{std::string(65, '\0'), 0xFFFFFF, 0xFFFFFF}}) {
    UserRegWriteBinary(std::string(kSubKey), ui::kCustomColoursValue, c.bytes);
    colours = ui::LoadCustomColours(kSubKey);
    EXPECT_EQ(colours[0], c.first) << c.bytes.size();
    EXPECT_EQ(colours[1], c.second) << c.bytes.size();
    EXPECT_EQ(colours[15], 0xFFFFFFu) << c.bytes.size();
  }
  // A value of another kind counts as there: all white.
  UserRegWriteStr(std::string(kSubKey), ui::kCustomColoursValue, "red");
  EXPECT_EQ(ui::LoadCustomColours(kSubKey)[0], 0xFFFFFFu);

  colours.fill(0);
  colours[3] = 0x00A0B0C0;
  ui::SaveCustomColours(colours, kSubKey);
  std::string stored;
  ASSERT_TRUE(UserRegReadBinary(std::string(kSubKey), ui::kCustomColoursValue, stored));
  ASSERT_EQ(stored.size(), 64u);
  EXPECT_EQ(stored.substr(12, 4), Bytes({0x00A0B0C0}));
  EXPECT_EQ(ui::LoadCustomColours(kSubKey), colours);
}

TEST(RgbLabel, TheValuesAreWrittenInTheComplementAtTheLargestSizeThatFits) {
  EXPECT_EQ(ui::RgbLabelText(RGBColor(255, 128, 0)), "255:128:0");
  EXPECT_EQ(ui::ComplementColour(RGBColor(255, 0, 0)), RGBColor(0, 255, 255));
  EXPECT_EQ(ui::ComplementColour(0x10FFFFFF), 0u) << "flag bits are no colour";
  // A text 4 pixels wide for each half-point, measured at 8 points (16 half-points).
  const auto widthAt = [](int halfPoints) { return 4 * halfPoints; };
  struct Case {
    int available;
    std::optional<int> size;
  };
  for (const Case& c : {Case{200, 16}, Case{64, 16}, Case{63, 15}, Case{50, 12}, Case{48, 12}, Case{47, std::nullopt},
                        Case{0, std::nullopt}}) {
    EXPECT_EQ(ui::RgbLabelSize(widthAt, 16, c.available), c.size) << c.available;
  }
  // The estimate can start too large when the text does not grow with the size; it still comes down.
  int measured = 0;
  const auto stubborn = [&measured](int halfPoints) {
    ++measured;
    return halfPoints >= 14 ? 100 : 10;
  };
  EXPECT_EQ(ui::RgbLabelSize(stubborn, 16, 90), 13);
}

class WithApplication : public ::testing::Test {
 protected:
  WithApplication() { ui::Application::Initialize(); }
};

class ColourSelectorTest : public WithApplication {
 protected:
  /// 200 greys: cells 200 to 255 lie beyond the palette.
  static std::vector<ui::PanelColour> Greys() {
    std::vector<ui::PanelColour> colours;
    for (int i = 0; i < 200; ++i) {
      const auto v = static_cast<std::uint8_t>(i);
      colours.push_back({RGBColor(v, v, v), "grey " + std::to_string(i)});
    }
    colours[1] = {RGBColor(255, 128, 0), "Orange"};
    return colours;
  }
  ColourSelector::Events Recording() {
    ColourSelector::Events events;
    events.chosen = [this](std::optional<TColor> colour) { chosen.push_back(colour); };
    return events;
  }
  static QPoint CentreOf(int index, int top) {
    return {index % ColourSelector::kColumns * ColourSelector::kCell + ColourSelector::kCell / 2,
            top + index / ColourSelector::kColumns * ColourSelector::kCell + ColourSelector::kCell / 2};
  }
  std::vector<std::optional<TColor>> chosen;
};

TEST_F(ColourSelectorTest, TheMixedRowStandsForDifferingColoursOnlyWhereItIsOffered) {
  ColourSelector withRow(nullptr, Greys(), std::nullopt, "(mixed)", Recording());
  EXPECT_EQ(withRow.Selected(), ui::kSelectorMixedRow);
  EXPECT_EQ(withRow.IndexAt({5, 2}), ui::kSelectorMixedRow);
  Release(&withRow, Qt::LeftButton, QPoint(5, 2));
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], std::nullopt) << "the mixed row reports no colour";

  ColourSelector without(nullptr, Greys(), std::nullopt, QString(), Recording());
  EXPECT_EQ(without.Selected(), ui::kSelectorNone);
  Release(&without, Qt::LeftButton, QPoint(5, 2));
  EXPECT_EQ(chosen.size(), 1u) << "nothing selected, nothing chosen";
}

TEST_F(ColourSelectorTest, PointingSelectsACellOfThePaletteAndOnlyTheLeftButtonChoosesIt) {
  ColourSelector selector(nullptr, Greys(), RGBColor(7, 7, 7), QString(), Recording());
  EXPECT_EQ(selector.Selected(), 7);
  Move(&selector, CentreOf(1, 0));
  EXPECT_EQ(selector.Selected(), 1);
  // A cell beyond the palette keeps the selection where it was; a release there takes that colour.
  Move(&selector, CentreOf(230, 0));
  EXPECT_EQ(selector.IndexAt(CentreOf(230, 0)), 230);
  EXPECT_EQ(selector.Selected(), 1);
  Release(&selector, Qt::RightButton, CentreOf(230, 0));
  EXPECT_TRUE(chosen.empty()) << "the right button has no meaning for this owner";
  Release(&selector, Qt::LeftButton, CentreOf(230, 0));
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], RGBColor(255, 128, 0));
  // Leaving gives back the colour the selector opened with.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&selector, &leave);
  EXPECT_EQ(selector.Selected(), 7);
  EXPECT_EQ(ColourSelector::ShareText('r', 255), QStringLiteral("r:100%"));
  EXPECT_EQ(ColourSelector::ShareText('g', 128), QStringLiteral("g:50%"));
  EXPECT_EQ(ColourSelector::ShareText('b', 0), QStringLiteral("b:0%"));
}

TEST_F(ColourSelectorTest, ALookAtTheSelector) {
  const char* folder = std::getenv("VENTROLO_SCREENSHOTS");
  if (folder == nullptr) GTEST_SKIP() << "VENTROLO_SCREENSHOTS names no folder";
  ColourSelector selector(nullptr, Greys(), RGBColor(255, 128, 0), "(mixed)", Recording());
  selector.show();
  Wait(50);
  EXPECT_TRUE(selector.grab().save(QString::fromStdString(std::string(folder) + "/colour_selector.png")));
  ColourButton button(nullptr, true);
  button.resize(90, 26);
  button.SetColour(RGBColor(255, 0, 0));
  button.show();
  Wait(50);
  EXPECT_TRUE(button.grab().save(QString::fromStdString(std::string(folder) + "/colour_button_rgb.png")));
}

TEST_F(ColourSelectorTest, TheSelectedCellBlinks) {
  ColourSelector selector(nullptr, Greys(), RGBColor(7, 7, 7), QString(), Recording());
  const bool first = selector.FrameShown();
  Wait(ColourSelector::kBlinkMs + 60);
  EXPECT_NE(selector.FrameShown(), first);
}

using ColourButtonTest = WithApplication;

TEST_F(ColourButtonTest, DifferingColoursMakeTheSelectorOfferTheMixedRowForGood) {
  ColourButton button;
  button.SetPalette({{0x0000FF, "Red"}, {0x00FF00, "Green"}});
  button.SetColour(0x0000FF);
  emit button.menu()->aboutToShow();
  ASSERT_NE(button.OpenSelector(), nullptr);
  EXPECT_EQ(button.OpenSelector()->IndexAt({5, 2}), 0) << "no mixed row yet";
  button.SetColour(std::nullopt, "(mixed)");
  button.SetColour(0x00FF00);
  EXPECT_TRUE(button.AllowsMixed());
  emit button.menu()->aboutToShow();
  EXPECT_EQ(button.OpenSelector()->IndexAt({5, 2}), ui::kSelectorMixedRow);
  int reports = 0;
  button.OnChosen([&reports](TColor) { ++reports; });
  Move(button.OpenSelector(), {5, 2});
  Release(button.OpenSelector(), Qt::LeftButton, {5, 2});
  EXPECT_EQ(button.Colour(), std::nullopt);
  EXPECT_EQ(reports, 0) << "each object keeps its own colour: nothing to change";
}

TEST_F(ColourButtonTest, ARightClickRunsTheColourDialogWithTheStoredCustomColours) {
  UserRegDeleteValue("", ui::kCustomColoursValue);
  ColourButton button;
  button.resize(60, 24);
  button.SetColour(0x0000FF);
  std::optional<TColor> reported;
  button.OnChosen([&reported](TColor colour) { reported = colour; });
  QColor firstCustom;
  QTimer::singleShot(0, [&firstCustom] {
    auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    firstCustom = QColorDialog::customColor(0);
    dialog->setCurrentColor(QColor(0, 128, 0));
    dialog->accept();
  });
  SendMouse(&button, QEvent::MouseButtonPress, Qt::RightButton, {10, 10});
  Release(&button, Qt::RightButton, {10, 10});
  EXPECT_EQ(reported, RGBColor(0, 128, 0));
  EXPECT_EQ(firstCustom, ui::ToQColor(ui::SystemColour(ui::kColourButtonFace).value_or(0)));
  std::string stored;
  ASSERT_TRUE(UserRegReadBinary("", ui::kCustomColoursValue, stored));
  EXPECT_EQ(stored.size(), 64u);
}

}  // namespace
}  // namespace ventrolo::test
