// The source property sheet driven through its widgets on a drawn V1-R1-C1 circuit: each
// waveform kind set and read back from V1's deck line, Cancel leaving everything as it was,
// the checks OK makes, the order in which OK takes the sheet back and tells the host, Undo.
#include "skemora/CSrcSheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DrawnRC.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CSrcPg2.h"
#include "skemora/CSrcPg3.h"
#include "skemora/ModelDialogWidgets.h"
#include "skemora/ModelDialogs.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

QPushButton* Button(QDialog& d, QDialogButtonBox::StandardButton which) {
  return static_cast<CPropertiesDialog&>(d).Buttons()->button(which);
}

// The row of the keyword clicked, its value typed and "&Accept New Value" pressed.
void SetValue(CSrcPg3& page, const QString& keyword, const QString& text) {
  QTreeWidget* list = page.ParameterList();
  const QList<QTreeWidgetItem*> rows = list->findItems(keyword, Qt::MatchExactly, 0);
  ASSERT_EQ(rows.size(), 1) << keyword.toStdString();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(rows.front()).center());
  ASSERT_EQ(page.KeywordLabel()->text(), keyword);
  page.ValueEdit()->selectAll();
  QTest::keyClicks(page.ValueEdit(), text);
  if (text.isEmpty()) page.ValueEdit()->clear();
  QTest::mouseClick(page.AcceptButton(), Qt::LeftButton);
}

// A click on a check box's or radio button's indicator (the middle of a wide button is not
// on it).
void Tick(QAbstractButton* button) {
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void ChooseKind(CSrcPg3& page, int kind) { Tick(page.KindButton(kind)); }

// "Edit Table..." pressed and the corner text typed into "Edit Text Field".
void TypeCornerText(CSrcPg3& page, const QString& text) {
  WhenShown([text](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Text Field");
    auto* editor = d.findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    const QStringList lines = text.split('\n');
    for (qsizetype k = 0; k < lines.size(); ++k) {
      if (k > 0) QTest::keyClick(editor, Qt::Key_Return);
      QTest::keyClicks(editor, lines[k]);
    }
    d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  QTest::mouseClick(page.EditTableButton(), Qt::LeftButton);
}

class SourceSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    Behaviors().sourceDialogs = &qt;
    SetModelDialogs(&textDialogs);
  }
  void TearDown() override { SetModelDialogs(nullptr); }

  // The sheet opened on V1 as a double click opens it, acted on, closed by the act.
  void Edit(std::function<void(CSrcSheet&)> act) {
    bool shown = false;
    WhenShown([&](QDialog& d) {
      shown = true;
      auto* sheet = dynamic_cast<CSrcSheet*>(&d);
      ASSERT_NE(sheet, nullptr);
      act(*sheet);
      // A failed expectation must not leave the sheet waiting for a user.
      if (sheet->isVisible()) sheet->done(QDialog::Rejected);
    });
    rc.v->EditModelProperties(nullptr, 0);
    EXPECT_TRUE(shown);
  }

  QtSourceDialogs qt;
  QtModelDialogs textDialogs;
  testing::DrawnRC rc;
};

// Each kind chosen by its button, its values typed row by row, OK: the transient deck's line of
// V1 carries that function.
TEST_F(SourceSheetTest, EachWaveformKindSetThroughTheSheetReachesTheDeckLine) {
  struct Case {
    int kind;
    std::vector<std::pair<const char*, const char*>> values;
    const char* corners;  // piecewise linear only
    const char* line;
  } cases[] = {
      {CTransient::kSinusoidal,
       {{"Vo", "0.5"}, {"Va", "2"}, {"Freq", "1k"}, {"Td", "1m"}, {"Df", "10"}},
       nullptr,
       "V1 in 0 SIN( 0.5 2 1k 1m 10)"},
      {CTransient::kExponential,
       {{"V1", "0"}, {"V2", "1"}, {"Td1", "0"}, {"Tau1", "1m"}, {"Td2", "5m"}, {"Tau2", "2m"}},
       nullptr,
       "V1 in 0 EXP( 0 1 0 1m 5m 2m)"},
      {CTransient::kPulse,
       {{"V1", "0"}, {"V2", "1"}, {"Tr", "1u"}, {"Tf", "1u"}, {"Pw", "10m"}, {"Period", "20m"}},
       nullptr,
       "V1 in 0 PULSE( 0 1 0 1u 1u 10m 20m)"},
      {CTransient::kSFFM,
       {{"Vo", "0"}, {"Va", "1"}, {"Fc", "10k"}, {"Mdi", "5"}, {"Fs", "1k"}},
       nullptr,
       "V1 in 0 SFFM( 0 1 10k 5 1k)"},
      {CTransient::kPiecewiseLinear, {}, "0 0 1m 5 2m 0", "V1 in 0 PWL ( 0 0 1m 5 2m 0)"},
      {CTransient::kConstant, {{"V", "5"}}, nullptr, "V1 in 0 5"},
  };
  for (const Case& c : cases) {
    Edit([&](CSrcSheet& sheet) {
      CSrcPg3& page = *sheet.TransientPage();
      ChooseKind(page, c.kind);
      EXPECT_TRUE(page.KindButton(c.kind)->isChecked());
      for (const auto& [keyword, text] : c.values) SetValue(page, keyword, text);
      if (c.corners) {
        EXPECT_FALSE(page.ValueEdit()->isVisible());
        EXPECT_TRUE(page.EditTableButton()->isVisible());
        TypeCornerText(page, c.corners);
        EXPECT_EQ(page.CornerTextLabel()->text(), c.corners);
      }
      Button(sheet, QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
    EXPECT_EQ(rc.DeckWords("V1"), c.line) << c.line;
    EXPECT_EQ(rc.Source().GetTransientKind(), c.kind) << c.line;
  }
  EXPECT_TRUE(rc.doc.IsModified());
}

// Cancel after switching the kind, typing values, the DC value, the override and the small
// signal inputs: the source's deck line and circuit text are as they were, byte for byte, the
// document unmodified, nothing for Undo, nothing told to the host.
TEST_F(SourceSheetTest, CancelAfterEditsLeavesTheSourceAsItWas) {
  const std::string line = rc.DeckLine("V1");
  const std::string text = rc.doc.WriteCircuitText();
  ASSERT_FALSE(line.empty());
  for (const QDialogButtonBox::StandardButton close :
       {QDialogButtonBox::Cancel, QDialogButtonBox::NoButton}) {
    Edit([&](CSrcSheet& sheet) {
      CSrcPg3& page = *sheet.TransientPage();
      ChooseKind(page, CTransient::kPulse);
      SetValue(page, "V2", "5");
      SetValue(page, "Pw", "3m");
      page.DcEdit()->setText("7");
      Tick(page.OverrideCheck());
      page.PartTitleEdit()->setText("Vin");
      sheet.Pages()->setCurrentIndex(1);
      CSrcPg2& ac = *sheet.SmallSignalPage();
      ac.AcMagnitudeEdit()->setText("1");
      Tick(ac.UseAcCheck());
      if (close == QDialogButtonBox::Cancel)
        Button(sheet, close)->click();
      else
        QTest::keyClick(&sheet, Qt::Key_Escape);
    });
    EXPECT_EQ(rc.DeckLine("V1"), line);
    EXPECT_EQ(rc.doc.WriteCircuitText(), text);
    EXPECT_EQ(rc.v->GetRefName(), "V1");
    EXPECT_FALSE(rc.doc.IsModified());
    EXPECT_TRUE(rc.doc.m_undoStack.empty());
    EXPECT_TRUE(rc.events.sourceChanges.empty());
    EXPECT_TRUE(rc.events.newPartNames.empty());
  }
}

// A corner text that is no list of time and value pairs keeps the sheet open with the message
// naming the corner; mended, OK takes it.
TEST_F(SourceSheetTest, ABadCornerPairRefusesOk) {
  Edit([&](CSrcSheet& sheet) {
    CSrcPg3& page = *sheet.TransientPage();
    ChooseKind(page, CTransient::kPiecewiseLinear);
    struct Refusal {
      const char* text;
      const char* message;
    } refusals[] = {
        {"0 0 1m",
         "Corner 2 of the piecewise linear text has the time \"1m\" but no value: write pairs of "
         "a time and a value."},
        {"0 0 1m abc",
         "Corner 2 of the piecewise linear text has the value \"abc\", which is not a number "
         "such as 1m or 2.5."},
    };
    for (const Refusal& r : refusals) {
      TypeCornerText(page, r.text);
      Messages().Clear();
      Button(sheet, QDialogButtonBox::Ok)->click();
      EXPECT_TRUE(sheet.isVisible()) << r.text;
      ASSERT_EQ(Messages().messages.size(), 1u) << r.text;
      EXPECT_EQ(Messages().Last().text, r.message);
    }
    // A bad text left behind on another kind is refused too: it would be saved with the part.
    ChooseKind(page, CTransient::kPulse);
    Messages().Clear();
    Button(sheet, QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(Messages().messages.size(), 1u);
    ChooseKind(page, CTransient::kPiecewiseLinear);
    TypeCornerText(page, "0 0\n1m 1");
    Messages().Clear();
    Button(sheet, QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(sheet.isVisible());
  });
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(rc.DeckLine("V1"), "V1 in  0 PWL ( 0 0");
}

// The sheet's numeric fields refuse what is no number nor formula of the circuit's parameters:
// a waveform value at "&Accept New Value" and at OK (the row keeps its value), the DC value at
// OK; the small-signal values may be left empty. Nothing reaches the deck.
TEST_F(SourceSheetTest, NumberFieldsRefuseWhatIsNoNumber) {
  const std::string line = rc.DeckLine("V1");
  struct Refusal {
    const char* text;
    const char* pw;
    const char* dc;
  } refusals[] = {
      {"abc",
       "The Pw \"abc\" is not a number such as 1k, 4.7u or 2Meg, nor a formula over the "
       "circuit's parameters.",
       "The DC Value \"abc\" is not a number such as 1k, 4.7u or 2Meg, nor a formula over the "
       "circuit's parameters."},
      {"1kk",
       "The Pw \"1kk\" is not a number such as 1k, 4.7u or 2Meg, nor a formula over the "
       "circuit's parameters.",
       "The DC Value \"1kk\" is not a number such as 1k, 4.7u or 2Meg, nor a formula over the "
       "circuit's parameters."},
      {"",
       "The Pw must be given: a number such as 1k, 4.7u or 2Meg, or a formula over the circuit's "
       "parameters.",
       "The DC Value must be given: a number such as 1k, 4.7u or 2Meg, or a formula over the "
       "circuit's parameters."},
      {"1e400", "The Pw \"1e400\" is too large a number.",
       "The DC Value \"1e400\" is too large a number."},
  };
  for (const Refusal& r : refusals) {
    Edit([&](CSrcSheet& sheet) {
      CSrcPg3& page = *sheet.TransientPage();
      ChooseKind(page, CTransient::kPulse);
      Messages().Clear();
      SetValue(page, "Pw", r.text);
      ASSERT_EQ(Messages().messages.size(), 1u) << r.text;
      EXPECT_EQ(Messages().Last().text, r.pw);
      EXPECT_EQ(page.KeywordLabel()->text(), "Pw") << "the selection stays";
      EXPECT_EQ(page.ParameterList()->currentItem()->text(2), "1");
      Button(sheet, QDialogButtonBox::Ok)->click();
      EXPECT_TRUE(sheet.isVisible());
      EXPECT_EQ(Messages().messages.size(), 2u);
      page.ValueEdit()->setText("1");
      page.DcEdit()->setText(r.text);
      Messages().Clear();
      Button(sheet, QDialogButtonBox::Ok)->click();
      EXPECT_TRUE(sheet.isVisible());
      ASSERT_EQ(Messages().messages.size(), 1u) << r.text;
      EXPECT_EQ(Messages().Last().text, r.dc);
      EXPECT_EQ(page.focusWidget(), page.DcEdit());
      Button(sheet, QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(rc.DeckLine("V1"), line) << r.text;
  }
  // Small-signal values may be left empty; a bad one keeps the sheet open on their page.
  Messages().Clear();
  Edit([&](CSrcSheet& sheet) {
    sheet.Pages()->setCurrentIndex(1);
    CSrcPg2& ac = *sheet.SmallSignalPage();
    ac.AcMagnitudeEdit()->setText("abc");
    Button(sheet, QDialogButtonBox::Ok)->click();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.Pages()->currentIndex(), 1);
    ac.AcMagnitudeEdit()->setText("");
    ac.AcPhaseEdit()->setText("45");
    Button(sheet, QDialogButtonBox::Ok)->click();
  });
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text,
            "The AC Magnitude \"abc\" is not a number such as 1k, 4.7u or 2Meg, nor a formula "
            "over the circuit's parameters.");
  EXPECT_EQ(rc.Source().acPhase.GetText(), "45");
  EXPECT_EQ(rc.DeckLine("V1"), line);
}

// OK takes the title, DC value, waveform, override and (once shown) the small-signal page back,
// renames the part and tells the host the rename and then the source change under its new
// name; the DC mirror value follows. Without a rename only the source change is told; without
// showing the small-signal page its inputs stay.
TEST_F(SourceSheetTest, OkTakesTheSheetBackAndTellsTheHost) {
  Edit([&](CSrcSheet& sheet) {
    EXPECT_EQ(sheet.windowTitle(), "Voltage Source Properties");
    CSrcPg3& page = *sheet.TransientPage();
    EXPECT_EQ(page.PartTitleEdit()->text(), "V1");
    EXPECT_EQ(page.DcUnitLabel()->text(), "V");
    page.PartTitleEdit()->setText("Vin");
    ChooseKind(page, CTransient::kPulse);
    SetValue(page, "V2", "2");
    page.DcEdit()->setText("1.5");
    Tick(page.OverrideCheck());
    sheet.Pages()->setCurrentIndex(1);
    CSrcPg2& ac = *sheet.SmallSignalPage();
    EXPECT_EQ(ac.UnitLabel(0)->text(), "V");
    EXPECT_EQ(ac.OffsetUnitLabel()->text(), "V/A");
    ac.AcMagnitudeEdit()->setText("1");
    ac.AcPhaseEdit()->setText("0");
    Tick(ac.UseAcCheck());
    Button(sheet, QDialogButtonBox::Ok)->click();
  });
  EXPECT_EQ(rc.v->GetRefName(), "Vin");
  EXPECT_EQ(rc.events.newPartNames, std::vector<std::string>{"V1>Vin"});
  EXPECT_EQ(rc.events.sourceChanges, std::vector<std::string>{"Vin"});
  EXPECT_TRUE(rc.doc.IsModified());
  CSourceBehavior& v = rc.Source();
  EXPECT_EQ(v.dcValue.GetText(), "1.5");
  EXPECT_EQ(v.overrideDC, 1);
  EXPECT_EQ(v.FindParamValue(1)->GetText(), "1.5");
  EXPECT_EQ(v.FindParamValue(3)->GetText(), "1");
  EXPECT_EQ(rc.DeckWords("Vin"), "Vin in 0 PULSE( 0 2 0 1u 1u 1 2) AC 1 0");

  rc.events.sourceChanges.clear();
  rc.events.newPartNames.clear();
  Edit([&](CSrcSheet& sheet) {
    CSrcPg3& page = *sheet.TransientPage();
    SetValue(page, "V1", "0.5");
    Button(sheet, QDialogButtonBox::Ok)->click();
  });
  EXPECT_TRUE(rc.events.newPartNames.empty());
  EXPECT_EQ(rc.events.sourceChanges, std::vector<std::string>{"Vin"});
  EXPECT_EQ(v.useAC, 1);
  EXPECT_EQ(rc.DeckWords("Vin"), "Vin in 0 PULSE( 0.5 2 0 1u 1u 1 2) AC 1 0");
}

// OK is one command for Undo, rename and all: Undo puts the source back byte for byte, Redo
// makes the edit again.
TEST_F(SourceSheetTest, UndoPutsTheSourceBackAndRedoMakesTheEditAgain) {
  const std::string line = rc.DeckLine("V1");
  const std::string text = rc.doc.WriteCircuitText();
  Edit([&](CSrcSheet& sheet) {
    CSrcPg3& page = *sheet.TransientPage();
    page.PartTitleEdit()->setText("Vin");
    ChooseKind(page, CTransient::kPulse);
    SetValue(page, "Pw", "10m");
    Button(sheet, QDialogButtonBox::Ok)->click();
  });
  const std::string edited = rc.DeckLine("Vin");
  EXPECT_EQ(rc.DeckWords("Vin"), "Vin in 0 PULSE( 0 1 0 1u 1u 10m 2)");
  ASSERT_EQ(rc.doc.m_undoStack.size(), 1u);
  rc.doc.Undo();
  EXPECT_EQ(rc.v->GetRefName(), "V1");
  EXPECT_EQ(rc.DeckLine("V1"), line);
  EXPECT_EQ(rc.doc.WriteCircuitText(), text);
  rc.doc.Redo();
  EXPECT_EQ(rc.DeckLine("Vin"), edited);

  // OK without a change leaves Undo nothing new.
  Edit([&](CSrcSheet& sheet) { Button(sheet, QDialogButtonBox::Ok)->click(); });
  EXPECT_EQ(rc.doc.m_undoStack.size(), 1u);
  EXPECT_EQ(rc.DeckLine("Vin"), edited);
}

// The page as the user works it: the actual DC value follows the kind without override,
// "&Accept New Value" walks the rows and wraps, long values are cut in the list, the preview is
// drawn again after each value taken, the "?" buttons explain.
TEST_F(SourceSheetTest, ThePageShowsWhatItEdits) {
  Edit([&](CSrcSheet& sheet) {
    CSrcPg3& page = *sheet.TransientPage();
    EXPECT_TRUE(page.KindButton(CTransient::kConstant)->isChecked());
    EXPECT_EQ(page.DcActualLabel()->text(), "1.000000e+000");
    ChooseKind(page, CTransient::kPulse);
    EXPECT_EQ(page.DcActualLabel()->text(), "0.000000e+000");
    QTreeWidget* list = page.ParameterList();
    ASSERT_EQ(list->topLevelItemCount(), 7);
    EXPECT_EQ(list->topLevelItem(5)->text(0), "Pw");
    EXPECT_EQ(list->topLevelItem(5)->text(1), "Pulse Width");
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));

    SetValue(page, "V2", "4.7k");
    // Taken, the selection has moved on; from the last row it goes back to the first.
    EXPECT_EQ(page.KeywordLabel()->text(), "Td");
    SetValue(page, "Period", "2");
    EXPECT_EQ(page.KeywordLabel()->text(), "V1");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(1)).center());
    EXPECT_EQ(page.ActualValueLabel()->text(), "47E-1K") << "the number as the control reads it";

    const QVector<QPoint> before = page.Preview()->Points();
    QApplication::processEvents();
    const int paints = page.Preview()->PaintCount();
    SetValue(page, "Td", "1");
    QApplication::processEvents();
    EXPECT_GT(page.Preview()->PaintCount(), paints);
    EXPECT_NE(page.Preview()->Points(), before);
    EXPECT_EQ(page.Preview()->Labels(),
              (QStringList{"0", "5.000e+000", "0.000e+000", "4.700e+003"}));

    // Enter in the value edit takes the value and moves on; the sheet stays open.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(3)).center());
    page.ValueEdit()->selectAll();
    QTest::keyClicks(page.ValueEdit(), "2u");
    QTest::keyClick(page.ValueEdit(), Qt::Key_Return);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(list->topLevelItem(3)->text(2), "2u");
    EXPECT_EQ(page.KeywordLabel()->text(), "Tf");

    const std::string hundred(100, '7');
    SetValue(page, "Td", QString::fromStdString(hundred));
    EXPECT_EQ(list->topLevelItem(2)->text(2).toStdString(), hundred);
    SetValue(page, "Td", QString::fromStdString(hundred + "7"));
    EXPECT_EQ(list->topLevelItem(2)->text(2).toStdString(), std::string(25, '7') + "...");

    ChooseKind(page, CTransient::kPiecewiseLinear);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Time at Corner, Voltage o...");
    EXPECT_FALSE(page.AcceptButton()->isVisible());

    Messages().Clear();
    QTest::mouseClick(page.OverrideHelpButton(), Qt::LeftButton);
    QTest::mouseClick(page.ActualHelpButton(), Qt::LeftButton);
    EXPECT_EQ(Messages().Texts(),
              (std::vector<std::string>{CSrcPg3::kOverrideHelp, CSrcPg3::kActualHelp}));
    Button(sheet, QDialogButtonBox::Cancel)->click();
  });
}

// "Load From File..." takes a whole text file as the corner text, each 1000-byte piece up to a
// zero byte; the label shows its first 1000 characters. A file that cannot be read changes
// nothing.
TEST_F(SourceSheetTest, LoadFromFileTakesTheFileAsTheCornerText) {
  std::string corners;
  for (int k = 0; corners.size() < 1500; ++k)
    corners += std::to_string(k) + "m " + std::to_string(k % 2) + " ";
  corners += "9 0";
  const std::filesystem::path file = platform::testing::TempDir() + "/corners.txt";
  std::ofstream(file, std::ios::binary) << corners << "\n\n";
  Edit([&](CSrcSheet& sheet) {
    CSrcPg3& page = *sheet.TransientPage();
    ChooseKind(page, CTransient::kPiecewiseLinear);
    page.chooseFile = [] { return QString("/nonexistent/corners.txt"); };
    QTest::mouseClick(page.LoadFileButton(), Qt::LeftButton);
    EXPECT_EQ(page.CornerTextLabel()->text(), "0 0");
    page.chooseFile = [&] { return QString::fromStdString(file.string()); };
    QTest::mouseClick(page.LoadFileButton(), Qt::LeftButton);
    EXPECT_EQ(page.CornerTextLabel()->text().toStdString(), corners.substr(0, 1000));
    Button(sheet, QDialogButtonBox::Ok)->click();
  });
  auto* pwl = dynamic_cast<CTranPWL*>(rc.Source().GetTransient());
  ASSERT_NE(pwl, nullptr);
  EXPECT_EQ(pwl->GetCornerText(), corners);
}

// A corner file whose first corner is no number (found by fuzzing: "0D1111110" overflows to
// one) gives a value at 0 that is none either: the preview draws no line rather than a point
// far off the page.
TEST_F(SourceSheetTest, ACornerFileOfNoNumbersDrawsNoLine) {
  const std::filesystem::path file = platform::testing::TempDir() + "/not_numbers.txt";
  std::ofstream(file, std::ios::binary) << std::string("\n 0f\x01" "0 0D1111110 011ff\x01" "0 0D11");
  Edit([&](CSrcSheet& sheet) {
    CSrcPg3& page = *sheet.TransientPage();
    ChooseKind(page, CTransient::kPiecewiseLinear);
    page.chooseFile = [&] { return QString::fromStdString(file.string()); };
    QTest::mouseClick(page.LoadFileButton(), Qt::LeftButton);
    EXPECT_TRUE(page.CornerTextLabel()->text().contains("0D1111110"));
    EXPECT_TRUE(page.Preview()->Points().isEmpty());
    page.Preview()->repaint();
    Button(sheet, QDialogButtonBox::Cancel)->click();
  });
}

// A pulse of zero width is warned about when the page is left and when the sheet closes; a
// very small width is not. Nothing is refused.
TEST_F(SourceSheetTest, AZeroPulseWidthIsWarnedAbout) {
  for (const char* width : {"0", "1p"}) {
    Messages().Clear();
    Edit([&](CSrcSheet& sheet) {
      CSrcPg3& page = *sheet.TransientPage();
      ChooseKind(page, CTransient::kPulse);
      SetValue(page, "Pw", width);
      sheet.Pages()->setCurrentIndex(1);
      Button(sheet, QDialogButtonBox::Ok)->click();
    });
    const std::vector<std::string> warned(std::string(width) == "0" ? 2 : 0,
                                          CSrcPg3::kZeroPulseWidth);
    EXPECT_EQ(Messages().Texts(), warned) << width;
    EXPECT_EQ(rc.Source().GetParamTextByName("Pw"), width);
  }
}

}  // namespace
}  // namespace skemora
