// The program's help as shipped: "Help Contents..." of the Help menu hands the desktop the help
// page the build put beside the program, or, where the desktop cannot open it, shows it in a
// window of its own; that page holds a topic for every context number and keyword the
// program's F1 and Help buttons ask for, and every way through the menus it tells is there.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "CircuitValuesForm.h"
#include "HelpWindow.h"
#include "RealControlFixture.h"
#include "platform/Files.h"
#include "platform/Help.h"
#include "zantrax/instrument_views/SmScope.h"

namespace zxtest {
namespace {

// A fake xdg-open first on PATH for the life of the object, writing its first argument to a log
// and ending with the status given (3 is xdg-open's own where no program opens the file).
class FakeDesktop {
 public:
  explicit FakeDesktop(const std::filesystem::path& dir, int status = 0)
      : log_(dir / "opened.log") {
    std::filesystem::create_directories(dir);
    std::filesystem::remove(log_);
    const std::filesystem::path script = dir / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << log_.string()
                          << ".part'\nmv '" << log_.string() << ".part' '" << log_.string()
                          << "'\nexit " << status << "\n";
    chmod(script.c_str(), 0755);
    const char* old = std::getenv("PATH");
    old_ = old ? old : "";
    setenv("PATH", (dir.string() + ":" + old_).c_str(), 1);
  }
  ~FakeDesktop() { setenv("PATH", old_.c_str(), 1); }
  // What the desktop was asked to open; empty when nothing came within a few seconds.
  std::string Opened() const {
    std::string text;
    for (int i = 0; i < 100 && !platform::ReadWholeFile(log_.string(), text); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return text;
  }

 private:
  std::filesystem::path log_;
  std::string old_;
};

QAction* HelpMenuItem(QMenuBar* bar, const QString& caption) {
  for (QAction* top : bar->actions())
    if (top->text() == "&Help" && top->menu())
      for (QAction* item : top->menu()->actions())
        if (item->text() == caption) return item;
  return nullptr;
}

using HelpPage = RealProgram;

TEST_F(HelpPage, HelpContentsOpensThePageBesideTheProgram) {
  const std::filesystem::path page =
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "Zantrax5.html";
  ASSERT_TRUE(std::filesystem::is_regular_file(page)) << page;
  EXPECT_EQ(app().m_helpFile, (page.parent_path() / "Zantrax5.hlp").string());

  FakeDesktop desktop(TestDir() / "desktop");
  QAction* contents = HelpMenuItem(form->menuBar(), "Help Contents...");
  ASSERT_NE(contents, nullptr);
  contents->trigger();
  EXPECT_EQ(desktop.Opened(), page.string());
  EXPECT_EQ(platform::testing::Messages().Texts(), std::vector<std::string>{});
}

// A desktop without a browser (its xdg-open ends with 3): Help Contents shows the page in the
// program's own help window, its title the page's, and says nothing; a second request raises
// the same window.
TEST_F(HelpPage, WithoutABrowserHelpContentsShowsThePageInAWindowOfItsOwn) {
  const std::filesystem::path page =
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "Zantrax5.html";
  FakeDesktop desktop(TestDir() / "nobrowser", 3);
  QAction* contents = HelpMenuItem(form->menuBar(), "Help Contents...");
  ASSERT_NE(contents, nullptr);
  contents->trigger();
  EXPECT_EQ(desktop.Opened(), page.string()) << "the desktop was asked first";
  QWidget* window = nullptr;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        window = form->findChild<QWidget*>(zantrax::shell::kHelpWindowName);
        return window && window->isVisible();
      },
      10000))
      << "no help window came";
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Zantrax A/D v5 Help");
  auto* browser = window->findChild<QTextBrowser*>(zantrax::shell::kHelpBrowserName);
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(browser->source().toLocalFile().toStdString(), page.string());
  EXPECT_TRUE(browser->toPlainText().contains("Getting started: an RC low-pass"));
  EXPECT_EQ(platform::testing::Messages().Texts(), std::vector<std::string>{});

  window->close();
  contents->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }, 10000));
  EXPECT_EQ(form->findChildren<QWidget*>(zantrax::shell::kHelpWindowName).size(), 1);
}

// Each topic the program asks for is an anchor of the page, and each link of the page's
// contents leads to one.
TEST_F(HelpPage, ThePageHoldsEveryTopicTheProgramAsksFor) {
  const std::string file = platform::DesktopHelpFile(app().m_helpFile);
  ASSERT_NE(file, app().m_helpFile) << "no help page beside the program";
  const std::string text = ReadWhole(file);
  std::set<std::string> anchors, links;
  const std::regex id(R"re(id="([^"]*)")re"), href(R"re(href="#([^"]*)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it)
    anchors.insert((*it)[1]);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), href); it != std::sregex_iterator();
       ++it)
    links.insert((*it)[1]);
  // The schematic's F1 on an ordinary part and on a port, probe or bus; the Parameters page's and
  // the oscilloscope's F1;
  // the Help buttons of Edit Part Display and of the schematic's Options sheet.
  for (const std::string& topic : {std::string("0"), std::string("280"),
                                  std::to_string(zantrax::kParametersHelpContext),
                                  std::to_string(zantrax::TFrameSmScope::kHelpContext),
                                  std::string("Edit Part Display"),
                                  std::string("Schematic View\u2019s Edit Menu")})
    EXPECT_TRUE(anchors.count(topic)) << "no topic \"" << topic << "\"";
  for (const std::string& link : links) EXPECT_TRUE(anchors.count(link)) << "#" << link;
}

// A menu entry's caption as a user reads it: without its mnemonic marks.
std::string ReadCaption(const QAction* action) {
  return action->text().remove('&').trimmed().toStdString();
}

// The entry of the menu that the words name: the one whose caption they are, else the first
// whose caption begins with them ("Voltage Source (V)", "Edit Part Display..."); none when no
// entry does.
QAction* EntryStartingWith(const QList<QAction*>& entries, const std::string& words) {
  for (QAction* a : entries)
    if (!a->isSeparator() && ReadCaption(a) == words) return a;
  for (QAction* a : entries)
    if (!a->isSeparator() && ReadCaption(a).rfind(words, 0) == 0) return a;
  return nullptr;
}

// Each way through the menus the page tells ("Common Parts → Voltage Source") is a way through
// the schematic's menus of the program as shipped, step by step: a newcomer who follows the
// page finds every entry it names where it says.
TEST_F(HelpPage, EveryMenuPathThePageNamesIsThereInTheSchematicMenus) {
  const std::string file = platform::DesktopHelpFile(app().m_helpFile);
  ASSERT_NE(file, app().m_helpFile) << "no help page beside the program";
  const std::string text = std::regex_replace(ReadWhole(file), std::regex(R"(\s+)"), " ");
  const std::regex path(
      R"re((File|Edit|Common Parts|Simulation|View|Windows|Help)((?:(?:</b>)? &rarr; (?:<b>)?[^<()&]+?)+)(?=</b>|\)| \(|\.|,|<))re");
  const std::regex step(R"re(&rarr; (?:<b>)?([^<()&]+?)\s*(?=</b>|&rarr;|$))re");
  QMenuBar* bar = form->menuBar();
  int paths = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), path);
       it != std::sregex_iterator(); ++it) {
    ++paths;
    const std::string top = (*it)[1], rest = (*it)[2];
    std::string shown = top;
    QAction* at = EntryStartingWith(bar->actions(), top);
    ASSERT_NE(at, nullptr) << "no menu \"" << top << "\"";
    for (auto s = std::sregex_iterator(rest.begin(), rest.end(), step);
         s != std::sregex_iterator(); ++s) {
      const std::string words = (*s)[1];
      shown += " -> " + words;
      QMenu* menu = at ? at->menu() : nullptr;
      at = menu ? EntryStartingWith(menu->actions(), words) : nullptr;
      if (!at) break;
    }
    EXPECT_NE(at, nullptr) << "the page names " << shown << ", which the menus lack";
  }
  EXPECT_GT(paths, 0) << "no menu path found on the page";
}

}  // namespace
}  // namespace zxtest
