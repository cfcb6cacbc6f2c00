// The filter page's op-amp filters in the program as it starts for a user, on the templates the
// build wrote and a copy of the starter parts database: the buttons a user presses, "Create"
// opening F<code>.scm or F<code>B.scm with the computed values written into its parts, and each
// code's AC response on the engine at the design frequency for every alignment the page allows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <complex>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"
#include "TSchematicForm.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/wizards/FilterValues.h"
#include "zantrax/wizards/FilterWiz.h"
#include "zantrax/wizards/WizardForm.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::FilterAlignment;
using zantrax::TWizFilter;

// The buttons of one op-amp filter code.
struct OpAmpFilterCase {
  int code;
  bool highPass;
  int order;
  bool inverting, equalValued, twoSections;
};

constexpr OpAmpFilterCase kOpAmpFilterCases[] = {
    {13, false, 1, false, false, false}, {14, false, 1, true, false, false},
    {15, true, 1, false, false, false},  {16, true, 1, true, false, false},
    {17, false, 2, false, false, false}, {18, false, 2, false, true, false},
    {19, false, 2, true, false, false},  {20, true, 2, false, false, false},
    {21, true, 2, false, true, false},   {22, true, 2, true, false, false},
    {23, false, 3, false, false, false}, {24, false, 3, false, false, true},
    {25, false, 3, false, true, true},   {26, false, 3, true, false, true},
    {27, true, 3, false, false, false},  {28, true, 3, false, false, true},
    {29, true, 3, false, true, true},    {30, true, 3, true, false, true},
    {31, false, 4, false, false, true},  {32, false, 4, false, true, true},
    {33, true, 4, false, false, true},   {34, true, 4, false, true, true},
    {35, false, 4, true, false, true},   {36, true, 4, true, false, true},
};

// The value of a written text: a number and its multiplier.
double ValueOf(const std::string& text) {
  static const std::pair<const char*, double> kSuffixes[] = {
      {"Meg", 1e6}, {"T", 1e12}, {"G", 1e9}, {"k", 1e3}, {"m", 1e-3},
      {"u", 1e-6},  {"n", 1e-9}, {"p", 1e-12}, {"f", 1e-15}};
  std::size_t digits = 0;
  const double number = std::stod(text, &digits);
  const std::string suffix = text.substr(digits);
  if (suffix.empty()) return number;
  for (const auto& [name, scale] : kSuffixes)
    if (suffix == name) return number * scale;
  ADD_FAILURE() << "no multiplier " << suffix;
  return std::nan("");
}

// The gain dividers of the equal-part sections: the resistor from -IN to ground, the one from
// -IN to the output.
std::vector<std::pair<zantrax::FilterPart, zantrax::FilterPart>> GainDividers(int code) {
  using P = zantrax::FilterPart;
  switch (code) {
    case 18:
    case 21: return {{P::R3, P::R4}};
    case 25:
    case 29: return {{P::R4, P::R5}};
    case 32:
    case 34: return {{P::R3, P::R4}, {P::R7, P::R8}};
    default: return {};
  }
}

class OpAmpFilterPage : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    FailOnMessages();
  }

  // "Wizards", "Filters (Passive && Active)" and "&Next >": the filter page.
  TWizFilter* FilterPage() {
    QTest::mouseClick(form->LMDSpeedButtonWizard, Qt::LeftButton);
    auto* chooser = dynamic_cast<zantrax::TFormWizards*>(form->SideForm(7));
    if (!chooser) return nullptr;
    QTest::mouseClick(chooser->ListItem(2), Qt::LeftButton);
    QTest::mouseClick(chooser->LMDButtonNext, Qt::LeftButton);
    return dynamic_cast<TWizFilter*>(chooser->ShownPage());
  }
  static void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << button->text().toStdString();
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  }
  // A button of a group pressed; a toggle set as asked.
  static void Press(QToolButton* button) {
    if (!button->isChecked()) Click(button);
    EXPECT_TRUE(button->isChecked()) << button->text().toStdString();
  }
  static void Set(QToolButton* button, bool pressed) {
    if (button->isChecked() != pressed) Click(button);
    EXPECT_EQ(button->isChecked(), pressed) << button->text().toStdString();
  }
  // Text typed into the frame's edit over what it shows, then Enter.
  static void Enter(zantrax::TInputVFrame1* frame, const char* text) {
    frame->LMDEditInputV->setFocus();
    frame->LMDEditInputV->selectAll();
    QTest::keyClicks(frame->LMDEditInputV, text);
    QTest::keyClick(frame->LMDEditInputV, Qt::Key_Return);
  }
  static QToolButton* AlignmentButton(TWizFilter* page, FilterAlignment a) {
    switch (a) {
      case FilterAlignment::Bessel: return page->LMDSpeedButtonBS;
      case FilterAlignment::Gaussian: return page->LMDSpeedButtonG;
      case FilterAlignment::LinkwitzRiley: return page->LMDSpeedButtonLR;
      case FilterAlignment::Butterworth: break;
    }
    return page->LMDSpeedButtonBW;
  }
  // The buttons of the case, as a user presses them.
  static void Choose(TWizFilter* page, const OpAmpFilterCase& c, FilterAlignment alignment,
                     bool buffered) {
    Press(page->SpdBtnActive);
    Press(c.highPass ? page->SpdBtnHP : page->SpdBtnLp);
    QToolButton* orders[] = {page->SpdBtn1st, page->SpdBtn2nd, page->SpdBtn3rd, page->SpdBtn4th};
    Press(orders[c.order - 1]);
    Press(c.inverting ? page->SpdBtnMinus : page->SpdBtnPlus);
    if (c.order > 1 && !c.inverting) Set(page->SpdBtnEqualC, c.equalValued);
    if (c.order == 3 && !c.inverting && !c.equalValued) Set(page->SpdBtn2Sect, c.twoSections);
    Press(AlignmentButton(page, alignment));
    Press(buffered ? page->SpdBtnBuf : page->SpdBtnUnBuf);
  }
  zantrax::SchematicForm* Create(TWizFilter* page) {
    Click(page->LMDSpeedButton3);
    return form->app().GetActiveSchematicForm();
  }
  // The deck body's element lines of the form's control, by reference name.
  static std::map<std::string, std::vector<std::string>> DeckWords(zantrax::SchematicForm& s) {
    std::map<std::string, std::vector<std::string>> lines;
    std::istringstream body(std::string(s.m_ctl.GetDeckBody(1, 0, 0, 1, 0, 0, 0)));
    for (std::string line; std::getline(body, line);) {
      std::istringstream words(line);
      std::vector<std::string> all;
      for (std::string w; words >> w;) all.push_back(w);
      if (!all.empty() && all[0][0] != '*' && all[0][0] != '.') lines[all[0]] = all;
    }
    return lines;
  }
  // Each non-empty text of the page's computation is the value of its part in the deck.
  static void ExpectWritten(zantrax::SchematicForm& s, const zantrax::FilterValueTexts& texts) {
    const auto lines = DeckWords(s);
    for (int i = 0; i < zantrax::kFilterPartCount; ++i) {
      const auto part = static_cast<zantrax::FilterPart>(i);
      if (texts[part].empty()) continue;
      const auto line = lines.find(zantrax::FilterPartName(part));
      ASSERT_NE(line, lines.end()) << zantrax::FilterPartName(part);
      ASSERT_GE(line->second.size(), 4u);
      EXPECT_EQ(line->second[3], texts[part]) << zantrax::FilterPartName(part);
    }
  }
  // v(out) / v(in) of the schematic's AC run at f on the engine, every message a failure.
  std::complex<double> Response(zantrax::SchematicForm& s, double f) {
    FailOnMessages();
    zantrax::CCircuitProject* project = s.m_document->GetProject();
    auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    if (!simIF) return {std::nan(""), 0};
    simIF->SetEngine(&engine);
    simIF->DisableAllSimulations();
    simIF->SetACEnabled(true);
    zantrax::CSimulation* ac = simIF->GetAnalysis(2);
    ac->SetParamByKeyword("step_by", "lin");
    ac->SetParamByKeyword("numsteps", "1");
    ac->SetParamByKeyword("start", std::to_string(f));
    ac->SetParamByKeyword("stop", std::to_string(f));
    form->RunBatchClick();
    FailOnMessages();
    zantrax::CSimulationResult* r = simIF->FindSimulationResult(2);
    const auto value = [r](const char* node) -> std::complex<double> {
      zantrax::TQVSignal* v = r ? r->FindSignal(node) : nullptr;
      if (!v || v->GetLength() == 0) return {std::nan(""), 0};
      return {v->GetReal(v->GetLength() - 1), v->GetImag(v->GetLength() - 1)};
    };
    return value("v(out)") / value("v(in)");
  }
  PassedOnEngine engine;
};

TEST_F(OpAmpFilterPage, ActiveSecondOrderCreatesF17WithItsTextsAndBufferedF17B) {
  TWizFilter* page = FilterPage();
  ASSERT_NE(page, nullptr);
  Click(page->SpdBtnActive);
  Click(page->SpdBtn2nd);
  EXPECT_EQ(page->Label4->text(), "&R1");
  ASSERT_DOUBLE_EQ(page->InputVFrameR1->m_value, 10000);
  zantrax::SchematicForm* plain = Create(page);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(zantrax::FilterChoice.TypeCode, 17);
  EXPECT_EQ(plain->m_document->GetTitle(), "F17");
  EXPECT_NE(plain->m_document->GetPathName().find("Filters/F17.scm"), std::string::npos);
  const std::map<std::string, std::string> expected = {
      {"R1", "10k"}, {"R2", "10k"}, {"C1", "22.5079n"}, {"C2", "11.254n"}};
  const auto lines = DeckWords(*plain);
  for (const auto& [ref, text] : expected) {
    ASSERT_TRUE(lines.count(ref)) << ref;
    EXPECT_EQ(lines.at(ref)[3], text) << ref;
  }
  FailOnMessages();

  Click(page->SpdBtnBuf);
  zantrax::SchematicForm* buffered = Create(page);
  ASSERT_NE(buffered, nullptr);
  ASSERT_NE(buffered, plain);
  EXPECT_EQ(zantrax::FilterChoice.TypeCode, 17);
  EXPECT_EQ(buffered->m_document->GetTitle(), "F17B");
  EXPECT_NE(buffered->m_document->GetPathName().find("Filters/F17B.scm"), std::string::npos);
  const auto bufferedLines = DeckWords(*buffered);
  for (const auto& [ref, text] : expected) {
    ASSERT_TRUE(bufferedLines.count(ref)) << ref;
    EXPECT_EQ(bufferedLines.at(ref)[3], text) << ref;
  }
  // The follower after the filter: a second op-amp.
  EXPECT_EQ(lines.count("XU2"), 0u);
  EXPECT_EQ(bufferedLines.count("XU2"), 1u);
  FailOnMessages();
}

// A run's graph goes below its schematic on a later display tick; a circuit the user opened
// before that tick stays the one in use, and the next run is its own.
TEST_F(OpAmpFilterPage, GraphMovedOnTheDisplayTickLeavesTheCircuitOpenedSinceInUse) {
  TWizFilter* page = FilterPage();
  ASSERT_NE(page, nullptr);
  const OpAmpFilterCase& f17 = kOpAmpFilterCases[17 - 13];
  Choose(page, f17, FilterAlignment::Butterworth, false);
  zantrax::SchematicForm* plain = Create(page);
  ASSERT_NE(plain, nullptr);
  ASSERT_FALSE(std::isnan(Response(*plain, 1000).real()));
  Choose(page, f17, FilterAlignment::Butterworth, true);
  zantrax::SchematicForm* buffered = Create(page);
  ASSERT_NE(buffered, nullptr);
  ASSERT_NE(buffered, plain);
  ASSERT_TRUE(form->app().m_tabMovesPending) << "the run left no graph to move";
  ASSERT_TRUE(QTest::qWaitFor([this] { return !form->app().m_tabMovesPending; }, 5000));
  EXPECT_EQ(form->app().GetActiveSchematicForm(), buffered);
  EXPECT_EQ(form->app().GetActiveCktDoc(), buffered->m_document);
  Response(*buffered, 1000);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(
      buffered->m_document->GetProject()->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  EXPECT_NE(simIF->FindSimulationResult(2), nullptr) << "the run was another project's";
  FailOnMessages();
}

TEST_F(OpAmpFilterPage, HighPassAsksForC1AndTakesTheFramesTenNanofarads) {
  TWizFilter* page = FilterPage();
  ASSERT_NE(page, nullptr);
  Click(page->SpdBtnActive);
  Click(page->SpdBtn2nd);
  Click(page->SpdBtnHP);
  EXPECT_EQ(page->Label4->text(), "&C1");
  EXPECT_EQ(page->BaseFrameInFront(), page->TInputVFrameC1);
  Enter(page->TInputVFrameC1, "10n");
  ASSERT_DOUBLE_EQ(page->TInputVFrameC1->m_value, 10e-9);
  zantrax::SchematicForm* schematic = Create(page);
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(zantrax::FilterChoice.TypeCode, 20);
  EXPECT_DOUBLE_EQ(zantrax::FilterChoice.C, 10e-9);
  EXPECT_EQ(schematic->m_document->GetTitle(), "F20");
  const auto lines = DeckWords(*schematic);
  const std::map<std::string, std::string> expected = {
      {"C1", "10n"}, {"C2", "10n"}, {"R1", "11.254k"}, {"R2", "22.5079k"}};
  for (const auto& [ref, text] : expected) {
    ASSERT_TRUE(lines.count(ref)) << ref;
    EXPECT_EQ(lines.at(ref)[3], text) << ref;
  }
  FailOnMessages();
}

// Every op-amp code in both templates and every alignment the page allows, R 10 kOhm, C 10 nF,
// f 1 kHz, against the passband gain (the product of the sections' 1 + k): Butterworth -3.01 dB
// at f, Linkwitz-Riley -6.02 dB, Bessel and Gaussian n 45 degrees behind the passband's phase
// for low-pass and ahead of it for high-pass; the buffered template the unbuffered response.
// Each run is the active schematic's, among the earlier ones of the project.
class OpAmpFilterCodes : public OpAmpFilterPage,
                         public ::testing::WithParamInterface<OpAmpFilterCase> {
 protected:
  void SetUp() override {
    // The database copy is named after the test, "<name>/F<code>": its folder first.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(TestDir() / name.substr(0, name.find('/')));
    OpAmpFilterPage::SetUp();
  }
};

TEST_P(OpAmpFilterCodes, BothTemplatesMeetEachAlignmentsResponseAtTheDesignFrequency) {
  const OpAmpFilterCase& c = GetParam();
  std::vector<FilterAlignment> alignments = {FilterAlignment::Butterworth};
  if (c.order > 1) {
    alignments.push_back(FilterAlignment::Bessel);
    alignments.push_back(FilterAlignment::Gaussian);
  }
  if (c.order == 2 || c.order == 4) alignments.push_back(FilterAlignment::LinkwitzRiley);
  TWizFilter* page = FilterPage();
  ASSERT_NE(page, nullptr);
  bool opened = false;
  for (FilterAlignment alignment : alignments) {
    SCOPED_TRACE(::testing::Message() << "alignment " << static_cast<int>(alignment));
    std::complex<double> responses[2];
    for (const bool buffered : {false, true}) {
      SCOPED_TRACE(buffered ? "buffered" : "unbuffered");
      Choose(page, c, alignment, buffered);
      if (c.highPass) Enter(page->TInputVFrameC1, "10n");
      // A template opened before is opened again under a new title.
      if (opened) Messages().Script({platform::Answer::Ok});
      zantrax::SchematicForm* schematic = Create(page);
      Messages().Clear();
      ASSERT_NE(schematic, nullptr);
      ASSERT_EQ(zantrax::FilterChoice.TypeCode, c.code);
      const std::string title = "F" + std::to_string(c.code) + (buffered ? "B" : "");
      ASSERT_EQ(schematic->m_document->GetTitle().substr(0, title.size() + 1),
                opened ? title + "_" : title);
      const zantrax::FilterValueTexts texts = zantrax::ComputeFilterValues(page->Inputs());
      ExpectWritten(*schematic, texts);
      // The passband gain: the equal-part sections' 1 + k, from the resistors written.
      double gain = 1;
      for (const auto& [toGround, feedback] : GainDividers(c.code))
        gain *= 1 + ValueOf(texts[feedback]) / ValueOf(texts[toGround]);
      const std::complex<double> h = Response(*schematic, 1000);
      ASSERT_FALSE(std::isnan(h.real()));
      responses[buffered] = h;
      const double db = 20 * std::log10(std::abs(h) / gain);
      if (alignment == FilterAlignment::Butterworth) {
        EXPECT_NEAR(db, -3.01, 0.2);
      }
      if (alignment == FilterAlignment::LinkwitzRiley) {
        EXPECT_NEAR(db, -6.02, 0.2);
      }
      if (alignment == FilterAlignment::Bessel || alignment == FilterAlignment::Gaussian) {
        const double passband = c.inverting ? 180 : 0;
        const double expected = passband + (c.highPass ? 45.0 : -45.0) * c.order;
        const double phase = std::arg(h) * 180 / M_PI;
        EXPECT_NEAR(std::remainder(phase - expected, 360.0), 0, 4) << phase;
      }
    }
    opened = true;
    EXPECT_NEAR(20 * std::log10(std::abs(responses[1]) / std::abs(responses[0])), 0, 0.05);
  }
  FailOnMessages();
}

std::string OpAmpFilterCodeName(const ::testing::TestParamInfo<OpAmpFilterCase>& info) {
  return "F" + std::to_string(info.param.code);
}

INSTANTIATE_TEST_SUITE_P(Codes, OpAmpFilterCodes, ::testing::ValuesIn(kOpAmpFilterCases),
                         OpAmpFilterCodeName);

TEST_F(OpAmpFilterPage, FourthOrderInvertingLowPassOnFourPointSevenKiloohmsAtThreeHundredHertz) {
  TWizFilter* page = FilterPage();
  ASSERT_NE(page, nullptr);
  Choose(page, kOpAmpFilterCases[35 - 13], FilterAlignment::Butterworth, false);
  Enter(page->InputVFrameR1, "4.7k");
  Enter(page->TInputVFrameFo, "0.3");  // in the frame's kHz
  ASSERT_DOUBLE_EQ(page->TInputVFrameFo->m_value, 300);
  zantrax::SchematicForm* schematic = Create(page);
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->m_document->GetTitle(), "F35");
  EXPECT_DOUBLE_EQ(zantrax::FilterChoice.R, 4700);
  ExpectWritten(*schematic, zantrax::ComputeFilterValues(page->Inputs()));
  const std::complex<double> h = Response(*schematic, 300);
  EXPECT_NEAR(20 * std::log10(std::abs(h)), -3.01, 0.2);
}

}  // namespace
}  // namespace zxtest
