// The "Tube Circuits (Basic)" page of the program as it starts for a user, on the templates the
// build wrote and a copy of the starter parts database: the page in the chooser, its topology
// list, diagram pages and level group, Create opening the chosen template unchanged, the
// generic triode alone on the engine, and every one of the 39 templates run on the engine:
// each triode conducting with its grid below its cathode, the property rising from level to
// level, the common cathode stage's gain as the triode law gives it, the follower's gain near
// one and the phase splitters' outputs equal and opposite.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <cmath>
#include <complex>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "StarterProgramFixture.h"
#include "platform/Text.h"
#include "xspice/xspice.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/wizards/TubeCirWiz.h"
#include "zantrax/wizards/WizardForm.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::kTubeTopologies;
using zantrax::kTubeTopologyCount;
using zantrax::TFormWizards;
using zantrax::TWizTubeCir;

constexpr int kTubeWizardsTag = 7;
constexpr int kTubeEntry = 4;
constexpr double kK = 2.828e-6, kMu = 100;

// The values the engine sent at the operating point or at the one frequency of an AC run, by
// vector name in lower case.
std::map<std::string, std::complex<double>>& Sent() {
  static std::map<std::string, std::complex<double>> values;
  return values;
}

// The deck run on the engine library; false when the run failed.
bool RunDeck(const std::string& deck) {
  Sent().clear();
  DefineSendPoint(nullptr);
  DefineSendDouble(+[](const char* v, double x) { Sent()[platform::AsciiLower(v)] = x; });
  DefineSendComplex(+[](const char* v, double re, double im) {
    Sent()[platform::AsciiLower(v)] = {re, im};
  });
  const int status = ipc_run_simulation(0, 0, 0, deck.c_str());
  DefineSendDouble(nullptr);
  DefineSendComplex(nullptr);
  return status == 0;
}

std::complex<double> Value(const std::string& vector) {
  for (const std::string& name : {vector, "v(" + vector + ")"})
    if (const auto it = Sent().find(name); it != Sent().end()) return it->second;
  return {std::nan(""), std::nan("")};
}

// A resistance as the deck writes it ("4.7k", "1Meg", "330").
double Ohms(std::string text) {
  text = platform::AsciiLower(text);
  std::size_t used = 0;
  const double number = std::stod(text, &used);
  const std::string suffix = text.substr(used);
  if (suffix.rfind("meg", 0) == 0) return number * 1e6;
  if (suffix.rfind("k", 0) == 0) return number * 1e3;
  return number;
}

// The plate current of the generic triode at the voltages.
double TriodeCurrent(double vgk, double vpk) {
  return kK * std::pow(std::max(kMu * vgk + vpk, 0.0), 1.5);
}

class TubeCircuits : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    FailOnMessages();
  }

  TFormWizards* Chooser() { return dynamic_cast<TFormWizards*>(form->SideForm(kTubeWizardsTag)); }
  static void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  }
  // "Wizards", "Tube Circuits (Basic)" and "&Next >": the page shown.
  TWizTubeCir* TubePage() {
    QTest::mouseClick(form->LMDSpeedButtonWizard, Qt::LeftButton);
    TFormWizards* chooser = Chooser();
    if (!chooser) return nullptr;
    QTest::mouseClick(chooser->ListItem(kTubeEntry), Qt::LeftButton);
    QTest::mouseClick(chooser->LMDButtonNext, Qt::LeftButton);
    return dynamic_cast<TWizTubeCir*>(chooser->ShownPage());
  }
  // The topology chosen from the keyboard, as a user steps through the closed list.
  static void Choose(TWizTubeCir* page, int topology) {
    page->LMDComboBox1->setFocus();
    for (int guard = 0; guard < 20 && page->LMDComboBox1->currentIndex() > topology; ++guard)
      QTest::keyClick(page->LMDComboBox1, Qt::Key_Up);
    for (int guard = 0; guard < 20 && page->LMDComboBox1->currentIndex() < topology; ++guard)
      QTest::keyClick(page->LMDComboBox1, Qt::Key_Down);
    ASSERT_EQ(page->LMDComboBox1->currentIndex(), topology);
  }
  static QRadioButton* Level(TWizTubeCir* page, const char* caption) {
    for (QRadioButton* r : page->LMDRadioGroupType->findChildren<QRadioButton*>())
      if (r->text() == QLatin1String(caption)) return r;
    ADD_FAILURE() << "no " << caption;
    return nullptr;
  }
  // "Create": the schematic it opened (the active one).
  zantrax::SchematicForm* Create(TWizTubeCir* page) {
    Click(page->LMDSpeedButton2);
    return form->app().GetActiveSchematicForm();
  }
  // The deck body of the form's control.
  static std::string Body(zantrax::SchematicForm& schematic) {
    return std::string(schematic.m_ctl.GetDeckBody(1, 0, 0, 1, 0, 0, 0));
  }
  // The element lines of the body outside its subcircuits, by reference name in lower case,
  // each as its words.
  static std::map<std::string, std::vector<std::string>> Elements(const std::string& body) {
    std::map<std::string, std::vector<std::string>> elements;
    std::istringstream lines(body);
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::string lower = platform::AsciiLower(line);
      if (lower.rfind(".subckt", 0) == 0) inside = true;
      if (lower.rfind(".ends", 0) == 0) {
        inside = false;
        continue;
      }
      std::istringstream words(lower);
      std::vector<std::string> all;
      for (std::string w; words >> w;) all.push_back(w);
      if (inside || all.empty() || all[0][0] == '*' || all[0][0] == '.' || all[0][0] == '+')
        continue;
      elements[all[0]] = all;
    }
    return elements;
  }
};

TEST_F(TubeCircuits, ThePageStartsOnTheMorcantFollowerItsOutputImpedanceLow) {
  TWizTubeCir* page = TubePage();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(Chooser()->m_pages[zantrax::WizardsForm::kWizTubeCir].get(), page);
  EXPECT_EQ(page->LMDComboBox1->currentText(), "Morcant Cathode Follower");
  EXPECT_EQ(page->Notebook1->currentIndex(), 0);
  EXPECT_EQ(page->LMDRadioGroupType->title(), "Output Impedance");
  EXPECT_TRUE(Level(page, "Low")->isChecked());
  EXPECT_FALSE(Level(page, "Med.")->isChecked());
  EXPECT_FALSE(Level(page, "High")->isChecked());
  const char* texts[] = {"Morcant Cathode Follower",  "Cascode Amplifier",
                         "Cathode Follower",          "Common Cathode Amplifier",
                         "Cross-Coupled Phase Splitter", "Differential Amplifier",
                         "Grounded Cathode Amplifier", "Grounded Grid Amplifier",
                         "Long-Tail Phase Splitter",  "Plate Follower",
                         "Split-Load Phase Splitter", "SRPP/Totem Pole Amplifier",
                         "White Cathode Follower"};
  ASSERT_EQ(page->LMDComboBox1->count(), 13);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(page->LMDComboBox1->itemText(i), texts[i]) << i;
  EXPECT_EQ(page->Notebook1->count(), 13);
  // The three levels side by side.
  const QRadioButton* low = Level(page, "Low");
  const QRadioButton* high = Level(page, "High");
  EXPECT_EQ(low->y(), high->y());
  EXPECT_LT(low->x(), high->x());
}

TEST_F(TubeCircuits, ATopologyShowsItsDiagramAndPropertyAndTheLevelStays) {
  TWizTubeCir* page = TubePage();
  ASSERT_NE(page, nullptr);
  Choose(page, 10);
  EXPECT_EQ(page->LMDComboBox1->currentText(), "Split-Load Phase Splitter");
  EXPECT_EQ(page->LMDRadioGroupType->title(), "Current Consumed");
  EXPECT_EQ(page->Notebook1->currentIndex(), 10);
  Click(Level(page, "High"));
  Choose(page, 1);
  EXPECT_EQ(page->LMDRadioGroupType->title(), "Gain");
  EXPECT_EQ(page->Notebook1->currentIndex(), 1);
  EXPECT_TRUE(Level(page, "High")->isChecked());
  EXPECT_EQ(page->Level(), 2);
}

TEST_F(TubeCircuits, CreateOpensTheLongTailMedTemplateFromItsFolderAndWritesNothing) {
  TWizTubeCir* page = TubePage();
  ASSERT_NE(page, nullptr);
  Choose(page, 8);
  Click(Level(page, "Med."));
  zantrax::SchematicForm* schematic = Create(page);
  ASSERT_NE(schematic, nullptr);
  FailOnMessages();
  EXPECT_EQ(schematic->m_document->GetTitle(), "Long-Tail Phase splitter Med");
  EXPECT_NE(schematic->m_document->GetPathName().find(
                "Basic Tube Circuits/Long-Tail Phase splitter Med.scm"),
            std::string::npos)
      << schematic->m_document->GetPathName();
  EXPECT_TRUE(Chooser()->ReleaseAllowed);
  // No value was written: the circuit is the template as the build wrote it, unmodified.
  EXPECT_EQ(schematic->m_ctl.IsModified(), 0);
  const auto elements = Elements(Body(*schematic));
  ASSERT_TRUE(elements.count("ra1")) << Body(*schematic);
  EXPECT_EQ(elements.at("ra1")[3], "47k");
  EXPECT_EQ(elements.at("rt")[3], "33k");
}

TEST_F(TubeCircuits, EveryTopologyAndLevelNamesATemplateTheBuildWrote) {
  const std::filesystem::path folder =
      std::filesystem::path(form->app().m_wizardDir) / "Basic Tube Circuits";
  const char* levels[] = {" Low.scm", " Med.scm", " High.scm"};
  for (int t = 0; t < kTubeTopologyCount; ++t)
    for (int l = 0; l < 3; ++l) {
      const std::string name = zantrax::TubeTemplateName(t, l);
      EXPECT_EQ(name, std::string(kTubeTopologies[t].fileBase) + levels[l]);
      EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
    }
  EXPECT_EQ(zantrax::TubeTemplateName(8, 1), "Long-Tail Phase splitter Med.scm");
  EXPECT_EQ(zantrax::TubeTemplateName(0, 0), "Morcant CF Low.scm");
  EXPECT_EQ(zantrax::TubeTemplateName(13, 0), "");
  EXPECT_EQ(zantrax::TubeTemplateName(0, 3), "");
}

// The subcircuit text of the triode as the control writes it into a template's deck.
std::string TriodeText(const std::string& body) {
  std::istringstream lines(body);
  std::string text;
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string lower = platform::AsciiLower(line);
    if (lower.rfind(".subckt triode_g", 0) == 0) inside = true;
    if (inside) text += line + "\n";
    if (inside && lower.rfind(".ends", 0) == 0) break;
  }
  return text;
}

TEST_F(TubeCircuits, TheTriodeAloneFollowsItsLaw) {
  TWizTubeCir* page = TubePage();
  ASSERT_NE(page, nullptr);
  zantrax::SchematicForm* schematic = Create(page);
  ASSERT_NE(schematic, nullptr);
  const std::string triode = TriodeText(Body(*schematic));
  ASSERT_FALSE(triode.empty()) << Body(*schematic);
  const struct {
    double vgk, vpk, amperes;
  } cases[] = {{-1, 150, 1.000e-3}, {-0.5, 200, 5.195e-3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vpk);
    const std::string deck = "triode\nVg g 0 " + std::to_string(c.vgk) + "\nVp p 0 " +
                             std::to_string(c.vpk) + "\nX1 p g 0 triode_g\n" + triode +
                             ".op\n.end\n";
    ASSERT_TRUE(RunDeck(deck)) << deck;
    // The source's branch current, named after the source.
    EXPECT_NEAR(-Value("vp").real(), c.amperes, c.amperes * 1e-3) << deck;
  }
}

enum class Property { Gain, OutputImpedance, Current };

Property PropertyOf(int topology) {
  const std::string caption = kTubeTopologies[topology].property;
  return caption == "Gain" ? Property::Gain
                           : caption == "Output Impedance" ? Property::OutputImpedance
                                                           : Property::Current;
}

// Each of the 39 templates opened by Create and run on the engine: the operating point of its
// triodes, its property at the three levels and what its topology promises.
TEST_F(TubeCircuits, EveryTemplateBiasesItsTriodesAndItsPropertyRisesWithTheLevel) {
  TWizTubeCir* page = TubePage();
  ASSERT_NE(page, nullptr);
  const char* levels[] = {"Low", "Med.", "High"};
  for (int t = 0; t < kTubeTopologyCount; ++t) {
    double property[3] = {};
    for (int l = 0; l < 3; ++l) {
      const std::string name = zantrax::TubeTemplateName(t, l);
      SCOPED_TRACE(name);
      // The side panel closes or shows another page when a schematic opens: "Wizards" shows
      // the tube page again.
      QApplication::processEvents();
      if (form->PageControlTabSheet->width() == 0 ||
          form->PageControlTabSheet->currentWidget() != form->SidePageSheet(kTubeWizardsTag))
        Click(form->LMDSpeedButtonWizard);
      ASSERT_EQ(Chooser()->ShownPage(), page);
      ASSERT_EQ(form->PageControlTabSheet->currentWidget(), form->SidePageSheet(kTubeWizardsTag));
      Choose(page, t);
      Click(Level(page, levels[l]));
      ASSERT_EQ(page->Level(), l);
      zantrax::SchematicForm* schematic = Create(page);
      ASSERT_NE(schematic, nullptr);
      FailOnMessages();
      const std::string body = Body(*schematic);
      const auto elements = Elements(body);

      // The supply's current through a meter of its own in series with it.
      std::string metered;
      {
        std::istringstream lines(body);
        for (std::string line; std::getline(lines, line);) {
          if (platform::AsciiLower(line).rfind("v_bplus ", 0) == 0) {
            const std::size_t net = line.find("bplus", 8);
            line.replace(net, 5, "bplus_meter");
            line += "\nVmeter bplus_meter bplus 0";
          }
          metered += line + "\n";
        }
      }
      ASSERT_TRUE(RunDeck("tube op\n" + metered + ".op\n.end\n")) << metered;
      auto v = [](const std::string& node) { return node == "0" ? 0.0 : Value(node).real(); };
      int triodes = 0;
      double gm = 0, ra = 0;
      for (const auto& [ref, words] : elements) {
        if (words.back() != "triode_g") continue;
        ++triodes;
        const double vpk = v(words[1]) - v(words[3]), vgk = v(words[2]) - v(words[3]);
        const double i = TriodeCurrent(vgk, vpk);
        EXPECT_GE(i, 0.1e-3) << ref;
        EXPECT_LE(i, 10e-3) << ref;
        EXPECT_LE(vgk, -0.3) << ref;
        EXPECT_GE(vpk, 20) << ref;
        const double x = kMu * vgk + vpk;
        gm = 1.5 * kK * kMu * std::sqrt(std::max(x, 0.0));
        ra = kMu / gm;
      }
      EXPECT_GE(triodes, 1) << body;
      const double supply = Value("vmeter").real();


      const Property kind = PropertyOf(t);
      // The gain at 1 kHz; the output impedance with the input at rest and a 1 mA test current
      // into out, well above the coupling capacitor's corner.
      auto ac = [&body](bool impedance) {
        std::string deck = "tube ac\n";
        std::istringstream lines(body);
        for (std::string line; std::getline(lines, line);) {
          if (impedance && platform::AsciiLower(line).rfind("v_in ", 0) == 0) {
            const std::size_t at = platform::AsciiLower(line).find(" ac 1");
            EXPECT_NE(at, std::string::npos) << line;
            if (at != std::string::npos) line.replace(at, 5, " AC 0");
          }
          deck += line + "\n";
        }
        deck += impedance ? "Itest 0 out DC 0 AC 1m\n.ac lin 1 100k 100k\n" : ".ac lin 1 1k 1k\n";
        EXPECT_TRUE(RunDeck(deck + ".end\n")) << deck;
      };
      ac(false);
      const std::complex<double> out = Value("out"), out2 = Value("out2");
      if (kind == Property::OutputImpedance) ac(true);
      property[l] = kind == Property::Gain              ? std::abs(out)
                    : kind == Property::OutputImpedance ? std::abs(Value("out")) / 1e-3
                                                        : supply;
      const std::string base = kTubeTopologies[t].fileBase;
      if (base == "Common Cathode" && l == 1) {
        const double rl = Ohms(elements.at("rl")[3]);
        const double r = 1 / (1 / Ohms(elements.at("ra")[3]) + 1 / rl);
        const double rk = Ohms(elements.at("rk")[3]);
        const double expected = kMu * r / (ra + r + (kMu + 1) * rk);
        EXPECT_NEAR(std::abs(out), expected, 0.05 * expected);
      }
      if (base == "Cathode Follower") {
        EXPECT_GE(std::abs(out), 0.9);
        EXPECT_LE(std::abs(out), 1.0);
      }
      if (base.find("Phase") != std::string::npos) {
        EXPECT_NEAR(std::abs(out2) / std::abs(out), 1.0, 0.1);
        const double apart = std::abs(std::arg(out2 / out)) * 180 / M_PI;
        EXPECT_NEAR(apart, 180, 10);
      }
    }
    SCOPED_TRACE(kTubeTopologies[t].listText);
    EXPECT_GE(property[1], 1.25 * property[0]);
    EXPECT_GE(property[2], 1.25 * property[1]);
  }
}

}  // namespace
}  // namespace zxtest
