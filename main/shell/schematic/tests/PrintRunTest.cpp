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

// The fitted page read back as a picture (pdftoppm, 100 dots an inch): its frame is the zone
// bands above and left of the page and the page's right and bottom lines; inside it, what the
// frame's lines reach is the title box in the lower right corner alone, and the three parts
// stand clear of the frame and of the title box.
TEST_F(PrintRun, PrintToFitDrawsTheCircuitInsideTheBorderAndClearOfTheTitleBox) {
  if (HasFatalFailure()) return;
  PlaceTwoPagesWide();
  if (HasFatalFailure()) return;
  // A third part below the second: fitted to the page's corners alone, it would stand where
  // the title box does.
  ASSERT_FALSE(PlaceFromMenu("Capacitor (&C)", QPoint(300, 430)).empty());
  // The border and the title box shown, as the schematic menu's "Schematic Border" and
  // "TitleBox" show them.
  for (const char* name : {"SchematicBorder1", "TitleBox1"}) {
    QAction* shown = nullptr;
    for (QAction* a : form->findChildren<QAction*>())
      if (a->objectName() == name) shown = a;
    ASSERT_NE(shown, nullptr) << name;
    if (!shown->isChecked()) shown->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(shown->isChecked()) << name;
  }
  QAction* fit = MenuItem("&File", "&Print to Fit...");
  ASSERT_NE(fit, nullptr);
  const QString fitted = Pdf("fitted_border.pdf");
  PrintToFile(fitted);
  fit->trigger();
  QApplication::processEvents();
  ASSERT_EQ(PdfPageCount(PdfBytes(fitted)), 1);
  const QString stem = QString::fromStdString((TestDir() / "fitted_border").string());
  QFile::remove(stem + ".png");
  const std::string command = "pdftoppm -r 100 -png -singlefile '" + fitted.toStdString() +
                              "' '" + stem.toStdString() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const QImage page(stem + ".png");
  ASSERT_FALSE(page.isNull());
  if (const char* dir = std::getenv("ZX_SCREEN_DIR")) page.save(QString("%1/print-to-fit.png").arg(dir));
  const int w = page.width(), h = page.height();
  std::vector<std::vector<char>> dark(h, std::vector<char>(w, 0));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dark[y][x] = qGray(page.pixel(x, y)) < 160;

  // The frame's lines: rows and columns dark over most of the page, in runs of touching ones.
  const auto lines = [&](bool rows) {
    std::vector<std::pair<int, int>> runs;
    const int n = rows ? h : w, across = rows ? w : h;
    for (int i = 0; i < n; ++i) {
      int count = 0;
      for (int j = 0; j < across; ++j) count += rows ? dark[i][j] : dark[j][i];
      if (count * 10 < across * 6) continue;
      if (!runs.empty() && runs.back().second == i - 1)
        runs.back().second = i;
      else
        runs.emplace_back(i, i);
    }
    return runs;
  };
  const auto rows = lines(true), columns = lines(false);
  ASSERT_GE(rows.size(), 3u) << "the bands' two lines and the bottom line";
  ASSERT_GE(columns.size(), 3u) << "the bands' two lines and the right line";
  const QRect inner(QPoint(columns[1].second + 1, rows[1].second + 1),
                    QPoint(columns.back().first - 1, rows.back().first - 1));
  ASSERT_GT(inner.width(), w / 2);
  ASSERT_GT(inner.height(), h / 2);
  // Nothing lies outside the frame.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (dark[y][x] && (y < rows.front().first - 1 || y > rows.back().second + 1 ||
                         x < columns.front().first - 1 || x > columns.back().second + 1))
        FAIL() << "ink outside the frame at " << x << "," << y;

  // What the frame's ink reaches, from its bottom line.
  std::vector<std::vector<char>> frame(h, std::vector<char>(w, 0));
  std::vector<QPoint> stack{QPoint(w / 2, rows.back().first)};
  frame[stack[0].y()][stack[0].x()] = 1;
  while (!stack.empty()) {
    const QPoint p = stack.back();
    stack.pop_back();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = p.x() + dx, y = p.y() + dy;
        if (x < 0 || y < 0 || x >= w || y >= h || frame[y][x] || !dark[y][x]) continue;
        frame[y][x] = 1;
        stack.emplace_back(x, y);
      }
  }
  // Inside the frame: the ink its lines reach, and the drawings apart from them.
  const QRect clear = inner.adjusted(2, 2, -2, -2);
  QRect joined;
  std::vector<QRect> apart;
  std::vector<std::vector<char>> seen = frame;
  for (int y = clear.top(); y <= clear.bottom(); ++y)
    for (int x = clear.left(); x <= clear.right(); ++x) {
      if (!dark[y][x]) continue;
      if (frame[y][x]) {
        joined |= QRect(x, y, 1, 1);
        continue;
      }
      if (seen[y][x]) continue;
      QRect box(x, y, 1, 1);
      std::vector<QPoint> todo{QPoint(x, y)};
      seen[y][x] = 1;
      while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        box |= QRect(p, QSize(1, 1));
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int qx = p.x() + dx, qy = p.y() + dy;
            if (qx < clear.left() || qy < clear.top() || qx > clear.right() ||
                qy > clear.bottom() || seen[qy][qx] || !dark[qy][qx])
              continue;
            seen[qy][qx] = 1;
            todo.emplace_back(qx, qy);
          }
      }
      apart.push_back(box);
    }
  // The title box: the largest drawing in the lower right corner, and what the frame's lines
  // reach there when it stands on them. They reach nothing else inside: no part lies on a band.
  const auto inCorner = [&](const QRect& box) {
    return box.right() >= clear.right() - w / 20 && box.bottom() >= clear.bottom() - h / 20;
  };
  QRect title;
  for (const QRect& box : apart)
    if (inCorner(box) && box.width() * box.height() > title.width() * title.height()) title = box;
  if (!joined.isEmpty()) {
    EXPECT_TRUE(inCorner(joined)) << "a part touches the border";
    EXPECT_GT(joined.left(), inner.left() + inner.width() / 4) << "a part touches the left band";
    EXPECT_GT(joined.top(), inner.top() + inner.height() / 4) << "a part touches the top band";
    title |= joined;
  }
  ASSERT_FALSE(title.isEmpty()) << "no title box";
  QRect parts;
  for (const QRect& box : apart)
    if (!title.contains(box)) parts |= box;
  ASSERT_FALSE(parts.isEmpty()) << "no part inside the border";
  EXPECT_FALSE(parts.intersects(title)) << "the parts reach into the title box";
  EXPECT_GT(parts.width(), inner.width() / 3) << "the circuit is fitted to the page";
  EXPECT_GT(parts.left(), inner.left()) << "a part touches the left band";
  EXPECT_GT(parts.top(), inner.top()) << "a part touches the top band";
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
