// Printing a schematic in the program as shipped: File -> "&Print..." and "&Print to Fit..." in
// Qt's print dialog, answered for PDF output and read back; the print preview the control opens
// at the next pointer move; "P&rint Setup..." in Qt's page set-up dialog moving the page
// boundaries and kept in the control's profile.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <string>

#include "DrawnByClicks.h"
#include "PdfReadBack.h"
#include "platform/Settings.h"
#include "platform/automation/Hosting.h"

namespace zxtest {
namespace {

class PrintRun : public NewcomerWalk {
 protected:
  // Acts on the modal dialog of the class once it is up, looking every 20 ms.
  template <class Dialog>
  void WhenUp(std::function<void(Dialog&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      timer->stop();
      timer->deleteLater();
      act(*dialog);
    });
    timer->start();
  }
  // The print dialog answered for PDF output into the file.
  void PrintToFile(const QString& file) {
    WhenUp<QPrintDialog>([file](QPrintDialog& dialog) {
      auto* name = dialog.findChild<QLineEdit*>("filename");
      if (!name) {
        ADD_FAILURE() << "the print dialog has no file name";
        dialog.reject();
        return;
      }
      name->setText(file);
      dialog.accept();
    });
  }
  QString Pdf(const char* name) {
    const QString file = QString::fromStdString((TestDir() / name).string());
    QFile::remove(file);
    return file;
  }
  // Two parts, the second beyond the first page's right edge (720 scroll units at 100 %).
  void PlaceTwoPagesWide() {
    SheetCtl()->DoOnViewZoom2(0.25);
    QApplication::processEvents();
    ASSERT_FALSE(PlaceFromMenu("Resistor (simple) (&R)", QPoint(80, 120)).empty());
    ASSERT_FALSE(PlaceFromMenu("Capacitor (&C)", QPoint(300, 120)).empty());
  }
  // The column of the view's grey dashed page edge: the column with the most grey pixels.
  int PageEdgeColumn() {
    const QImage image = SheetPort()->grab().toImage();
    int best = -1, most = 0;
    for (int x = 0; x < image.width(); ++x) {
      int grey = 0;
      for (int y = 0; y < image.height(); ++y)
        if ((image.pixel(x, y) & 0xFFFFFF) == 0x808080) ++grey;
      if (grey > most) most = grey, best = x;
    }
    return best;
  }
};

TEST_F(PrintRun, PrintWritesEachPageOfAWideCircuitAndPrintToFitOne) {
  if (HasFatalFailure()) return;
  PlaceTwoPagesWide();
  if (HasFatalFailure()) return;

  QAction* print = MenuItem("&File", "&Print...");
  ASSERT_NE(print, nullptr);
  const QString pages = Pdf("pages.pdf");
  PrintToFile(pages);
  print->trigger();
  QApplication::processEvents();
  const QByteArray pdf = PdfBytes(pages);
  ASSERT_FALSE(pdf.isEmpty()) << "nothing was printed";
  EXPECT_EQ(PdfPageCount(pdf), 2);
  const std::vector<int> contents = PdfPageContents(pdf);
  ASSERT_FALSE(contents.empty());
  EXPECT_GT(PdfPathOperators(PdfStream(pdf, contents.front())), 20) << "the first page is blank";

  QAction* fit = MenuItem("&File", "&Print to Fit...");
  ASSERT_NE(fit, nullptr);
  const QString fitted = Pdf("fitted.pdf");
  PrintToFile(fitted);
  fit->trigger();
  QApplication::processEvents();
  EXPECT_EQ(PdfPageCount(PdfBytes(fitted)), 1);
}

TEST_F(PrintRun, APendingPreviewOpensQtsPreviewWindowAtTheNextPointerMove) {
  if (HasFatalFailure()) return;
  ASSERT_FALSE(PlaceFromMenu("Resistor (simple) (&R)", QPoint(120, 120)).empty());
  bool shown = false;
  WhenUp<QPrintPreviewDialog>([&shown](QPrintPreviewDialog& dialog) {
    shown = true;
    dialog.resize(700, 800);
    QApplication::processEvents();
    if (const char* dir = std::getenv("ZX_SCREEN_DIR"))
      dialog.grab().save(QString("%1/print-preview.png").arg(dir));
    dialog.reject();
  });
  SheetCtl()->DoPrintOperations("PrintPreview");
  QTest::mouseMove(SheetPort(), QPoint(200, 200));
  QTest::mouseMove(SheetPort(), QPoint(210, 205));
  for (int i = 0; i < 50 && !shown; ++i) QTest::qWait(20);
  EXPECT_TRUE(shown) << "no preview window";
}

TEST_F(PrintRun, PrintSetupInQtsDialogMovesThePageEdgeAndIsKeptInTheProfile) {
  if (HasFatalFailure()) return;
  SheetCtl()->DoOnViewZoom2(0.25);
  QApplication::processEvents();
  // At 25 % a scroll unit is a quarter pixel (no grid dots): the letter page's edge (720) lies
  // 23 units, 5.75 pixels, right of the A4 page's (697).
  const int letterEdge = PageEdgeColumn();
  ASSERT_GT(letterEdge, 0);

  QAction* setup = MenuItem("&File", "P&rint Setup...");
  ASSERT_NE(setup, nullptr);
  bool chosen = false;
  WhenUp<QPageSetupDialog>([&chosen](QPageSetupDialog& dialog) {
    auto* size = dialog.findChild<QComboBox*>("pageSizeCombo");
    if (!size) {
      ADD_FAILURE() << "the page set-up dialog has no page size list";
      dialog.reject();
      return;
    }
    const int a4 = size->findText("A4", Qt::MatchStartsWith);
    if (a4 < 0) {
      ADD_FAILURE() << "no A4 in the page size list";
      dialog.reject();
      return;
    }
    size->setCurrentIndex(a4);
    QApplication::processEvents();
    if (const char* dir = std::getenv("ZX_SCREEN_DIR"))
      dialog.grab().save(QString("%1/page-setup-a4.png").arg(dir));
    chosen = true;
    dialog.accept();
  });
  setup->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(chosen);
  QApplication::processEvents();
  const int a4Edge = PageEdgeColumn();
  EXPECT_NEAR(letterEdge - a4Edge, 5.75, 1.0) << letterEdge << " " << a4Edge;

  // Kept when the program closes.
  form.reset();
  platform::automation::FreeUnusedLibraries();
  const platform::Settings profile = platform::Settings::Profile("Zantrax4.ini");
  EXPECT_EQ(profile.GetInt("Zantrax4", "PrinterPageWidth in Inches/100", 0), 826);
}

}  // namespace
}  // namespace zxtest
