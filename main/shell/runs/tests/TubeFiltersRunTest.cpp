// The tube filters of the filter page in the program as it starts for a user, on the templates
// the build wrote: every tube entry of the page's list, each alignment it allows, built by
// "Create" and run on the engine library, once with ideal followers in place of the triodes
// (the alignment's loss at f against the pass band; Bessel and Gaussian against the op-amp code
// whose factors the row takes, built by the page from the same inputs) and once with the
// triodes (each conducting, the gain near the ideal followers'); and code 43's refusal of a
// megohm.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <complex>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StarterProgramFixture.h"
#include "platform/Text.h"
#include "xspice/xspice.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/wizards/FilterValues.h"
#include "zantrax/wizards/FilterWiz.h"
#include "zantrax/wizards/WizardForm.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::FilterChoice;
using zantrax::TFormWizards;
using zantrax::TWizFilter;

constexpr double kTubeK = 2.828e-6, kTubeMu = 100;

// The values the engine sent at the operating point or at an AC run's one frequency, by vector
// name in lower case.
std::map<std::string, std::complex<double>>& TubeSent() {
  static std::map<std::string, std::complex<double>> values;
  return values;
}

bool RunTubeDeck(const std::string& deck) {
  TubeSent().clear();
  DefineSendPoint(nullptr);
  DefineSendDouble(+[](const char* v, double x) { TubeSent()[platform::AsciiLower(v)] = x; });
  DefineSendComplex(+[](const char* v, double re, double im) {
    TubeSent()[platform::AsciiLower(v)] = {re, im};
  });
  const int status = ipc_run_simulation(0, 0, 0, deck.c_str());
  DefineSendDouble(nullptr);
  DefineSendComplex(nullptr);
  return status == 0;
}

double TubeNode(const std::string& node) {
  if (node == "0") return 0;
  for (const std::string& name : {node, "v(" + node + ")"})
    if (const auto it = TubeSent().find(name); it != TubeSent().end()) return it->second.real();
  return std::nan("");
}

// The gain of v(out) at the frequency, in dB, of the deck body with an AC run there.
double GainAt(const std::string& body, double f) {
  std::ostringstream deck;
  deck.precision(12);
  deck << "tube filter\n" << body << ".ac lin 1 " << f << " " << f << "\n.end\n";
  if (!RunTubeDeck(deck.str())) return std::nan("");
  const auto it = TubeSent().find("out");
  const auto v = it != TubeSent().end() ? it : TubeSent().find("v(out)");
  return v == TubeSent().end() ? std::nan("") : 20 * std::log10(std::abs(v->second));
}

// The body with each line passed through the edit (a line of its words, lower case, as the
// words of the deck).
template <class Edit>
std::string EditBody(const std::string& body, Edit edit) {
  std::istringstream lines(body);
  std::string out;
  bool inTriode = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out += edit(line, inTriode) + "\n";
  }
  return out;
}

// The triodes replaced by ideal followers; the coupling capacitors the test names set to 1 F.
std::string IdealFollowers(const std::string& body, int code, bool triodesKept) {
  return EditBody(body, [code, triodesKept](const std::string& line, bool& inTriode) {
    const std::string lower = platform::AsciiLower(line);
    if (!triodesKept) {
      if (lower.rfind(".subckt triode_g", 0) == 0) {
        inTriode = true;
        return line + "\nE1 k 0 g 0 1";
      }
      if (inTriode) {
        if (lower.rfind(".ends", 0) == 0) {
          inTriode = false;
          return line;
        }
        return std::string("* ") + line;
      }
    }
    std::istringstream words(lower);
    std::string name, a, b;
    words >> name >> a >> b;
    const bool oneFarad = name == "cin" || (name == "cout" && code != 40 && code != 42) ||
                          (name == "c2" && code == 38) || (name == "c4" && code == 55);
    return oneFarad ? name + " " + a + " " + b + " 1" : line;
  });
}

// The op-amp code whose factors a tube code's alignment-dependent parts take.
int OpAmpCodeOf(int code) {
  if (code >= 42 && code <= 44) return 17;
  if (code <= 46) return 20;
  if (code <= 49) return 23;
  if (code <= 52) return 24;
  if (code <= 54) return 27;
  if (code <= 56) return 28;
  if (code <= 59) return 31;
  return 33;
}

bool LowPass(int code) {
  for (int c : {37, 38, 39, 42, 43, 44, 47, 48, 49, 50, 51, 52, 57, 58, 59})
    if (c == code) return true;
  return false;
}

int OrderOf(int code) {
  if (code <= 41) return 1;
  if (code <= 46) return 2;
  if (code <= 56) return 3;
  return 4;
}

class TubeFilters : public StarterProgram {
 protected:
  static constexpr int kWizardsTag = 7;
  static constexpr int kFiltersItem = 2;

  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    FailOnMessages();
  }
  TFormWizards* Chooser() { return dynamic_cast<TFormWizards*>(form->SideForm(kWizardsTag)); }
  TWizFilter* OpenFilterPage() {
    QTest::mouseClick(form->LMDSpeedButtonWizard, Qt::LeftButton);
    TFormWizards* chooser = Chooser();
    if (!chooser) return nullptr;
    QTest::mouseClick(chooser->ListItem(kFiltersItem), Qt::LeftButton);
    QTest::mouseClick(chooser->LMDButtonNext, Qt::LeftButton);
    return dynamic_cast<TWizFilter*>(chooser->ShownPage());
  }
  // The side panel closes or shows another page when a schematic opens: "Wizards" shows the
  // filter page again.
  void Reopen(TWizFilter* page) {
    QApplication::processEvents();
    if (form->PageControlTabSheet->width() == 0 ||
        form->PageControlTabSheet->currentWidget() != form->SidePageSheet(kWizardsTag))
      QTest::mouseClick(form->LMDSpeedButtonWizard, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(Chooser()->ShownPage(), page);
    ASSERT_GT(form->PageControlTabSheet->width(), 0);
    ASSERT_EQ(form->PageControlTabSheet->currentWidget(), form->SidePageSheet(kWizardsTag));
  }
  static QToolButton* Toggle(TWizFilter* page, const QString& caption) {
    for (QToolButton* b : page->findChildren<QToolButton*>())
      if (b->text() == caption && b->isCheckable()) return b;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
  }
  static void Press(TWizFilter* page, const QString& caption) {
    QToolButton* b = Toggle(page, caption);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << caption.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  // The list item chosen with the keys, a step at a time.
  static void ChooseItem(TWizFilter* page, int item) {
    QComboBox* list = page->LMDComboBoxFilterType;
    list->setFocus();
    for (int guard = 0; guard < 100 && list->currentIndex() > item; ++guard)
      QTest::keyClick(list, Qt::Key_Up);
    for (int guard = 0; guard < 100 && list->currentIndex() < item; ++guard)
      QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentIndex(), item);
  }
  static void Enter(zantrax::TInputVFrame1* frame, const char* text) {
    frame->LMDEditInputV->setFocus();
    frame->LMDEditInputV->selectAll();
    QTest::keyClicks(frame->LMDEditInputV, text);
    QTest::keyClick(frame->LMDEditInputV, Qt::Key_Return);
  }
  // The base value typed into the frame in front (R1 for low-pass, C1 for high-pass).
  static void EnterBase(TWizFilter* page, const char* r, const char* c) {
    const bool resistor = page->BaseFrameInFront() == page->InputVFrameR1;
    Enter(page->BaseFrameInFront(), resistor ? r : c);
  }
  // "Create": the deck body of the schematic it opened. A template opened before asks about its
  // path, answered OK: the new one takes a title of its own ("F42_1"), the template's name
  // without the counter.
  std::string CreateBody(TWizFilter* page, std::string* title = nullptr) {
    const std::string name = zantrax::FilterTemplateName(FilterChoice);
    const bool again = !opened_.insert(name).second;
    if (again) Messages().Script({platform::Answer::Ok});
    QTest::mouseClick(page->LMDSpeedButton3, Qt::LeftButton);
    QApplication::processEvents();
    if (again) {
      EXPECT_EQ(Messages().messages.size(), 1u);
      if (!Messages().messages.empty()) {
        EXPECT_NE(Messages().Last().text.find("already exists in the workspace"),
                  std::string::npos);
      }
      Messages().Clear();
    }
    zantrax::SchematicForm* schematic = form->app().GetActiveSchematicForm();
    if (!schematic) return {};
    if (title) {
      *title = schematic->m_document->GetTitle();
      if (const std::size_t counter = title->rfind('_'); again && counter != std::string::npos)
        title->resize(counter);
    }
    return std::string(schematic->m_ctl.GetDeckBody(1, 0, 0, 1, 0, 0, 0));
  }
  // The loss at f against the pass-band reference (f/100 low-pass, 100 f high-pass), in dB.
  static double Loss(const std::string& body, bool lowPass, double f) {
    const double reference = lowPass ? f / 100 : 100 * f;
    return GainAt(body, f) - GainAt(body, reference);
  }
  // Each tube entry of the list with the codes it gives.
  std::vector<int> TubeItems(TWizFilter* page) {
    std::vector<int> items;
    for (int i = 0; i < page->LMDComboBoxFilterType->count(); ++i)
      if (page->LMDComboBoxFilterType->itemText(i).contains("tube")) items.push_back(i);
    return items;
  }
  // The code of the list item: its choice gives the item's position, the next click (here
  // "Bw") the code of the buttons it pressed.
  static int CodeOfItem(TWizFilter* page, int item) {
    ChooseItem(page, item);
    Press(page, "Bw");
    return FilterChoice.TypeCode;
  }
  // The first active-filter item of the list that gives the code.
  static int ItemOfCode(TWizFilter* page, int code) {
    QComboBox* list = page->LMDComboBoxFilterType;
    for (int i = 0; i < list->count(); ++i)
      if ((list->itemText(i).contains("Op-Amp") || list->itemText(i).contains("tube")) &&
          CodeOfItem(page, i) == code)
        return i;
    return -1;
  }
  std::set<std::string> opened_;

  // One way to a tube code: a list item, or (item -1) the buttons of a code the list does not
  // hold, the self-bias third-order high-pass of one section (code 54).
  struct Route {
    int item;
    int code;
    std::string name;
  };
  std::vector<Route> Routes(TWizFilter* page) {
    std::vector<Route> routes;
    for (int item : TubeItems(page)) {
      const int code = CodeOfItem(page, item);
      const std::string text = page->LMDComboBoxFilterType->itemText(item).toStdString();
      // A self-bias high-pass filter of the first or third order has no buffered form: the
      // page says there is no circuit and keeps the list's position as the code.
      if (code > 61) {
        EXPECT_NE(text.find("self-bias"), std::string::npos) << text;
        EXPECT_NE(text.find("buffered"), std::string::npos) << text;
        continue;
      }
      EXPECT_GE(code, 37) << text;
      routes.push_back({item, code, text});
    }
    routes.push_back({-1, 54, "buttons Active, Tube, HP, 3rd, Unbuffered"});
    return routes;
  }
  static void SetToggle(TWizFilter* page, const QString& caption, bool on) {
    QToolButton* b = Toggle(page, caption);
    ASSERT_NE(b, nullptr);
    if (b->isChecked() != on) Press(page, caption);
  }
  static void Select(TWizFilter* page, const Route& route) {
    if (route.item >= 0) {
      ChooseItem(page, route.item);
      return;
    }
    for (const char* caption : {"Active", "Tube", "HP", "3rd", "Unbuffered"}) {
      Press(page, caption);
      if (::testing::Test::HasFatalFailure()) return;
    }
    SetToggle(page, "B+/- PS", false);
    SetToggle(page, "2 Sect.", false);
  }

  static std::vector<QString> Alignments(int code) {
    if (OrderOf(code) == 1) return {"Bw"};
    if (OrderOf(code) == 3) return {"Bw", "Bessel", "Gausian"};
    return {"Bw", "Bessel", "Gausian", "L-R"};
  }
};

TEST_F(TubeFilters, EveryTubeEntryAndAlignmentGivesItsResponseWithIdealFollowers) {
  TWizFilter* page = OpenFilterPage();
  ASSERT_NE(page, nullptr);
  Enter(page->TInputVFrameFo, "1k");
  // The op-amp codes' losses at f with Bessel and Gaussian, built by the page: by code and
  // alignment caption.
  std::map<std::pair<int, QString>, double> opAmpLoss;
  std::vector<std::pair<int, std::string>> built;
  for (const Route& route : Routes(page)) {
    const int code = route.code;
    for (const QString& alignment : Alignments(code)) {
      SCOPED_TRACE(route.name + " " + alignment.toStdString());
      Reopen(page);
      Select(page, route);
      EnterBase(page, "10k", "10n");
      Press(page, alignment);
      ASSERT_EQ(FilterChoice.TypeCode, code);
      std::string title;
      const std::string body = CreateBody(page, &title);
      FailOnMessages();
      ASSERT_FALSE(body.empty());
      EXPECT_EQ(title + ".scm", zantrax::FilterTemplateName(FilterChoice));
      built.emplace_back(code, title);
      const double loss = Loss(IdealFollowers(body, code, false), LowPass(code), 1000);
      if (alignment == "Bw") {
        const double within = code == 43 ? 0.25 : code == 48 ? 0.4 : 0.1;
        EXPECT_NEAR(loss, -3.01, within) << body;
      } else if (alignment == "L-R") {
        // Code 43's C0minus correction is approximate in every alignment.
        EXPECT_NEAR(loss, -6.02, code == 43 ? 0.25 : 0.1) << body;
      } else {
        const int opAmp = OpAmpCodeOf(code);
        const auto key = std::make_pair(opAmp, alignment);
        if (!opAmpLoss.count(key)) {
          Reopen(page);
          const int opAmpItem = ItemOfCode(page, opAmp);
          ASSERT_GE(opAmpItem, 0) << opAmp;
          Reopen(page);
          ChooseItem(page, opAmpItem);
          EnterBase(page, "10k", "10n");
          Press(page, alignment);
          ASSERT_EQ(FilterChoice.TypeCode, opAmp);
          opAmpLoss[key] = Loss(CreateBody(page), LowPass(code), 1000);
          FailOnMessages();
        }
        EXPECT_NEAR(loss, opAmpLoss[key], 0.3) << "against code " << opAmp;
      }
    }
  }
  // Every tube template was built, the B ones of the bipolar codes among them.
  std::map<std::string, int> titles;
  for (const auto& [code, title] : built) ++titles[title];
  for (int code = 37; code <= 61; ++code)
    EXPECT_EQ(titles.count("F" + std::to_string(code)), 1u) << code;
  for (int code : {37, 41, 42, 45, 47, 50, 53, 55, 57, 60})
    EXPECT_EQ(titles.count("F" + std::to_string(code) + "B"), 1u) << code;
}

TEST_F(TubeFilters, WithTheTriodesEachConductsAndTheGainStaysNearTheIdealFollowers) {
  TWizFilter* page = OpenFilterPage();
  ASSERT_NE(page, nullptr);
  Enter(page->TInputVFrameFo, "1k");
  for (const Route& route : Routes(page)) {
    const int code = route.code;
    for (const QString& alignment : Alignments(code)) {
      SCOPED_TRACE(route.name + " " + alignment.toStdString());
      Reopen(page);
      Select(page, route);
      EnterBase(page, "100k", "1n");
      Press(page, alignment);
      ASSERT_EQ(FilterChoice.TypeCode, code);
      const std::string body = CreateBody(page);
      FailOnMessages();
      ASSERT_FALSE(body.empty());
      const std::string triodes = IdealFollowers(body, code, true);
      const std::string ideal = IdealFollowers(body, code, false);

      ASSERT_TRUE(RunTubeDeck("tube filter op\n" + triodes + ".op\n.end\n")) << triodes;
      int count = 0;
      std::istringstream lines(triodes);
      for (std::string line; std::getline(lines, line);) {
        std::istringstream words(platform::AsciiLower(line));
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (w.size() != 5 || w[0][0] != 'x' || w[4] != "triode_g") continue;
        ++count;
        const double vpk = TubeNode(w[1]) - TubeNode(w[3]), vgk = TubeNode(w[2]) - TubeNode(w[3]);
        const double i = kTubeK * std::pow(std::max(kTubeMu * vgk + vpk, 0.0), 1.5);
        EXPECT_GE(i, 0.1e-3) << line;
        EXPECT_LE(i, 10e-3) << line;
        EXPECT_LE(vgk, -0.3) << line;
        EXPECT_GE(vpk, 20) << line;
      }
      EXPECT_GE(count, 1) << triodes;
      const double reference = LowPass(code) ? 10 : 100000;
      EXPECT_NEAR(GainAt(triodes, reference), GainAt(ideal, reference), 0.5);
      // The one-section third order is the most sensitive to its follower's gain, mu/(mu+1) at
      // best: after an input follower it loses 1.01 dB at f.
      EXPECT_NEAR(GainAt(triodes, 1000), GainAt(ideal, 1000), code >= 47 && code <= 49 ? 1.1 : 1.0);
    }
  }
}

TEST_F(TubeFilters, CodeFortyThreeWithAMegohmWarnsAndOpensNothing) {
  TWizFilter* page = OpenFilterPage();
  ASSERT_NE(page, nullptr);
  const int item = ItemOfCode(page, 43);
  ASSERT_GE(item, 0);
  ChooseItem(page, item);
  EnterBase(page, "1M", "1n");
  ASSERT_DOUBLE_EQ(page->InputVFrameR1->m_value, 1e6);
  Press(page, "Bw");
  ASSERT_EQ(FilterChoice.TypeCode, 43);
  zantrax::SchematicForm* before = form->app().GetActiveSchematicForm();
  QTest::mouseClick(page->LMDSpeedButton3, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().Last().text, "R1 must be below 1 Meg for this tube filter.");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::Ok);
  EXPECT_EQ(Messages().Last().icon, platform::Icon::Warning);
  Messages().Clear();
  EXPECT_EQ(form->app().GetActiveSchematicForm(), before);
  // Just below a megohm the filter is built.
  EnterBase(page, "999k", "1n");
  Press(page, "Bw");
  std::string title;
  EXPECT_FALSE(CreateBody(page, &title).empty());
  FailOnMessages();
  EXPECT_EQ(title, "F43");
}

}  // namespace
}  // namespace zxtest
