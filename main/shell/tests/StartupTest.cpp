/*
 * Builds the main window under its own QApplication, without showing it, and checks its caption,
 * size and the application title.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "MainFormUnit.h"

TEST(Startup, MainWindowCaptionAndSize) {
  int argc = 1;
  char name[] = "zantrax_shell_tests";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  zantrax::TMainForm form;
  EXPECT_EQ(form.windowTitle(), "Zantrax A/D v5");
  EXPECT_EQ(form.size(), QSize(943, 659));
  EXPECT_STREQ(zantrax::kApplicationTitle, "Zantrax A/D Ver.5.1.0");
}
