// Part names and values in the program as it starts for a user: starter parts placed from the
// Common Parts menu draw their reference names and values beside their symbols, in texts a
// newcomer can read at the opening zoom, and the tool bar's Names and Values buttons hide and
// show them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "MainMenus.h"
#include "PaintedTexts.h"
#include "StarterProgramFixture.h"

namespace zxtest {
namespace {

class PartTextsDrawn : public StarterProgram {
 protected:
  void SetUp() override { StartActive(true); }

  // The Common Parts item chosen from the menu bar and its part dropped by a click at the
  // point; the part's reference name as the parts list holds it (in lower case), empty when
  // nothing was placed.
  std::string PlaceFromMenu(const char* caption, QPoint at) {
    QAction* item = zantrax::shell::FindMenuItem(form->MainMenuBar->actions(), caption);
    if (!item) {
      ADD_FAILURE() << "no menu item " << caption;
      return {};
    }
    const int before = Ctl()->GetPartsListCount();
    item->trigger();
    QApplication::processEvents();
    ClickAt(at, QPoint(5, 3));
    if (Ctl()->GetPartsListCount() != before + 1) return {};
    return std::string(Ctl()->GetPartRefname(static_cast<std::int16_t>(before)));
  }
  std::vector<PaintedText> Painted() {
    QApplication::processEvents();
    return PaintedTextsOf(Port());
  }
  void Press(const char* button) {
    auto* b = form->TabSheetSchematic->findChild<QToolButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
};

// Each part's name and value are drawn near where it was dropped, apart from each other, the
// name over the value for a part lying across and beside it for a source standing up, and tall
// enough to read at the zoom the schematic opens with.
TEST_F(PartTextsDrawn, APartFromTheMenuDrawsItsNameAndValueBesideItsSymbol) {
  struct Case {
    const char* caption;
    const char* name;
    const char* value;
    bool across;  // the symbol lies across: the name above the value, else beside the symbol
  };
  const Case cases[] = {
      {"Resistor (simple) (&R)", "R1", "1k", true},  {"Capacitor (&C)", "C1", "1u", true},
      {"Inductor (&L)", "L1", "1m", true},           {"Voltage Source (&V)", "V1", "5.00", false},
      {"Current Source (&I)", "I1", "1.00m", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const QPoint at(100 + 130 * n++, 150);
    ASSERT_TRUE(platform::IEquals(PlaceFromMenu(c.caption, at), c.name));
    const std::vector<PaintedText> texts = Painted();
    const PaintedText* name = FindPainted(texts, c.name);
    const PaintedText* value = FindPainted(texts, c.value);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(value, nullptr);
    const QRectF near(at.x() - 60, at.y() - 60, 120, 120);
    EXPECT_TRUE(near.contains(name->box)) << name->box.x() << "," << name->box.y();
    EXPECT_TRUE(near.contains(value->box)) << value->box.x() << "," << value->box.y();
    EXPECT_FALSE(name->box.intersects(value->box));
    if (c.across) {
      EXPECT_LE(name->box.bottom(), value->box.top());
    } else {
      // Right of the source's pins, which stand on the vertical through the drop point.
      EXPECT_GT(name->box.left(), at.x());
      EXPECT_GT(value->box.left(), at.x());
    }
    EXPECT_GE(name->box.height(), 8.0);
    EXPECT_GE(value->box.height(), 8.0);
  }
}

// Names off hides every reference name and keeps the values; Values off hides the values too;
// each pressed again brings its texts back.
TEST_F(PartTextsDrawn, TheNamesAndValuesButtonsHideAndShowThePartsTexts) {
  ASSERT_FALSE(PlaceFromMenu("Resistor (simple) (&R)", {150, 150}).empty());
  ASSERT_FALSE(PlaceFromMenu("Capacitor (&C)", {350, 150}).empty());
  const auto shown = [this](const char* text) { return FindPainted(Painted(), text) != nullptr; };
  ASSERT_TRUE(shown("R1") && shown("1k") && shown("C1") && shown("1u"));

  Press("LMDSpdBtnShowPartName");
  EXPECT_FALSE(shown("R1"));
  EXPECT_FALSE(shown("C1"));
  EXPECT_TRUE(shown("1k"));
  EXPECT_TRUE(shown("1u"));

  Press("LMDSpdBtnShowPartValue");
  EXPECT_FALSE(shown("1k"));
  EXPECT_FALSE(shown("1u"));
  EXPECT_FALSE(shown("R1"));

  Press("LMDSpdBtnShowPartName");
  EXPECT_TRUE(shown("R1"));
  EXPECT_TRUE(shown("C1"));
  EXPECT_FALSE(shown("1k"));
  Press("LMDSpdBtnShowPartValue");
  EXPECT_TRUE(shown("1k"));
  EXPECT_TRUE(shown("1u"));
}

// A capacitor turned a quarter either way while it is placed (Ctrl+R, Ctrl+Alt+R) still draws
// its name and value, the name reading from below.
TEST_F(PartTextsDrawn, ATurnedPartsNameReadsFromBelow) {
  struct Case {
    Qt::KeyboardModifiers keys;
    QPoint at;
  };
  const Case cases[] = {{Qt::ControlModifier, {200, 160}},
                        {Qt::ControlModifier | Qt::AltModifier, {400, 160}}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    QAction* item = zantrax::shell::FindMenuItem(form->MainMenuBar->actions(), "Capacitor (&C)");
    ASSERT_NE(item, nullptr);
    item->trigger();
    QApplication::processEvents();
    QTest::mouseMove(Port(), c.at + QPoint(-36, -24));
    QTest::mouseMove(Port(), c.at);
    QTest::keyClick(Port(), Qt::Key_R, c.keys);
    QTest::mouseClick(Port(), Qt::LeftButton, {}, c.at);
    QApplication::processEvents();
    const std::string name = "C" + std::to_string(++n);
    const std::vector<PaintedText> texts = Painted();
    const PaintedText* drawn = FindPainted(texts, name);
    ASSERT_NE(drawn, nullptr);
    EXPECT_NEAR(drawn->direction.y(), -1.0, 1e-9) << drawn->direction.x();
    EXPECT_TRUE(QRectF(c.at.x() - 60, c.at.y() - 60, 120, 120).contains(drawn->box));
    int values = 0;
    for (const PaintedText& t : texts) values += t.text == "1u";
    EXPECT_EQ(values, n);
  }
}

}  // namespace
}  // namespace zxtest
