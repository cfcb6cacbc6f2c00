/*
 * Shows a document's table in a Qt view: a filler writes the document into a grid of lines and
 * slots, the model reads that grid through the window, and the view draws it. A change to the grid
 * therefore has to be followed by a model reset or a repaint. Lines are the view's rows and slots
 * its columns, unless the table is transposed and the two swap. Saving, printing and copying take
 * their text from the grid, not from the view. The window also makes its document the active one
 * and withdraws it on deactivation or destruction.
 */
#include "zantrax/graphs/ui/TableWindow.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTextEdit>
#include <QTextOption>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "zantrax/graphs/PlotDataFiles.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/Windows.h"

namespace zantrax {

namespace {

constexpr const char* kFileExists = "This file already exists.  Continue with save?";

GraphApplication* Application() { return GraphsUiContext::Get().app; }

// The application object, where there is one, holds the active document, otherwise the free
// functions do. SetActiveDoc chooses by the same test, so what one writes the other reads.
CDocument* ActiveDoc() {
  GraphApplication* app = Application();
  return app ? app->ActiveDocument() : GetActiveDocument();
}

void SetActiveDoc(CDocument* document) {
  if (GraphApplication* app = Application())
    app->SetActiveDocument(document);
  else
    SetActiveDocument(document);
}

QString Q(const CString& text) { return QString::fromStdString(std::string(text)); }

// "desc|mask|desc|mask||" as Qt's "desc (mask);;desc (mask)".
QString QtFilter(const std::string& filter) {
  // "Text|*.txt|All (*.*)|*.*||" becomes "Text (*.txt);;All (*.*)": a description that already has
  // a parenthesis is taken as it is, and the empty part before the closing bar ends the loop.
  QStringList parts = Q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    out << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + parts[i + 1] + ")");
  }
  return out.join(";;");
}

class QtTableDialogs final : public TableDialogs {
 public:
  std::optional<std::string> SaveFile(const std::string& title, const std::string& filter,
                                      const std::string& extension,
                                      const std::string& fileName,
                                      bool callerAsksToReplace) override {
    QFileDialog dialog(QApplication::activeWindow(), Q(title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Without this the user would be asked twice about an existing file, once by Qt and once by
    // the caller.
    if (callerAsksToReplace) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(QtFilter(filter));
    dialog.setDefaultSuffix(Q(extension));
    // A name with a star, such as the "*.txt" from SaveTable, is a pattern and cannot be
    // preselected as a file.
    if (fileName.find('*') == std::string::npos) dialog.selectFile(Q(fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
  }
  bool SetUpPrinter(QPrinter& printer) override {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
  }
  std::optional<QFont> ChooseFont(const QFont& font) override {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, QApplication::activeWindow());
    return ok ? std::optional<QFont>(chosen) : std::nullopt;
  }
};

// The file's name without its folder and its last extension.
std::string StripFileExtension(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

}  // namespace

// The preview may call paint several times, for instance after a change of page layout. Capturing
// it by reference holds because exec() does not return until the dialog is closed.
bool TableDialogs::PreviewPrint(QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
  QPrintPreviewDialog dialog(&printer, QApplication::activeWindow());
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                   [&paint](QPrinter* target) { paint(target); });
  return dialog.exec() == QDialog::Accepted;
}

TableDialogs& GetTableDialogs() {
  // Built on the first call and kept to the end of the program. An installed object goes before it
  // and is looked up at each call, so it can be exchanged while the program runs.
  static QtTableDialogs qt;
  TableDialogs* installed = GraphsUiContext::Get().tableDialogs;
  return installed ? *installed : qt;
}

// Overrides in base only what the record sets: an empty face name, a height of 0 or a weight of 0
// keeps base's own. Italic and underline have no such unset value and are taken over in each case.
QFont FontOf(const LogFont& font, const QFont& base) {
  QFont out = base;
  if (font.faceName[0]) out.setFamily(QString::fromLatin1(font.faceName));
  // The sign is dropped, so heights of -13 and 13 both give 13 pixels.
  if (font.height != 0) out.setPixelSize(std::abs(font.height));
  if (font.weight > 0) out.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
  out.setItalic(font.italic != 0);
  out.setUnderline(font.underline != 0);
  return out;
}

void StoreFont(const QFont& font, LogFont& out) {
  const QByteArray face = font.family().toLatin1();
  // A face name longer than the array is cut, and the terminating zero is still written.
  std::snprintf(out.faceName, sizeof out.faceName, "%s", face.constData());
  // A font sized in points reports -1 as its pixel size; QFontInfo then supplies the size in
  // pixels of the font really used. An 18-pixel font is stored as -18, which FontOf turns back
  // into 18.
  out.height = font.pixelSize() > 0 ? -font.pixelSize() : -QFontInfo(font).pixelSize();
  out.weight = font.bold() ? 700 : 400;
  out.italic = font.italic() ? 1 : 0;
  out.underline = font.underline() ? 1 : 0;
}

// ---- The model.

int TableModel::rowCount(const QModelIndex& parent) const {
  // Qt also asks for the rows beneath a cell; a flat table must answer 0 there.
  if (parent.isValid()) return 0;
  return m_window.Transposed() ? m_window.Grid().Slots() : m_window.Grid().Lines();
}

int TableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return m_window.Transposed() ? m_window.Grid().Lines() : m_window.Grid().Slots();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return m_window.CellAt(index.row(), index.column());
  if (role == Qt::BackgroundRole) {
    // Fixed lines and slots are counted in the grid's terms, so the view's row and column are
    // turned back first. With one fixed line, a plain table shades its first row and a transposed
    // one its first column.
    const TableGrid& grid = m_window.Grid();
    const bool transposed = m_window.Transposed();
    const int line = transposed ? index.column() : index.row();
    const int slot = transposed ? index.row() : index.column();
    if (line < grid.fixedLines || slot < grid.fixedSlots) return QApplication::palette().button();
  }
  return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Empty text replaces the section numbers that Qt's default would return.
QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  (void)section;
  (void)orientation;
  if (role == Qt::DisplayRole) return QString();
  return {};
}

// Runs after the grid has changed: the view fetches counts and texts anew and drops its selection
// and current cell.
void TableModel::Reset() {
  beginResetModel();
  endResetModel();
}

// ---- The window.

TableWindow::TableWindow(QWidget* parent) : QWidget(parent) {
  setObjectName("TableForm");
  setWindowTitle("Table");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_ctrl = new QTableView(this);
  m_ctrl->setObjectName("m_ctrl");
  m_model = new TableModel(*this);
  m_model->setParent(this);
  m_ctrl->setModel(m_model);
  m_ctrl->verticalHeader()->hide();
  m_ctrl->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_ctrl->verticalHeader()->setDefaultSectionSize(m_ctrl->fontMetrics().height() + 6);
  // The header row only carries the column sizing.
  m_ctrl->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  m_ctrl->horizontalHeader()->setFixedHeight(6);
  m_ctrl->horizontalHeader()->setDefaultSectionSize(64);
  m_ctrl->setShowGrid(true);
  m_ctrl->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_ctrl->setSelectionBehavior(QAbstractItemView::SelectItems);
  m_ctrl->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_ctrl->setWordWrap(false);
  // Mouse presses arrive at the viewport but focus at the view itself, so eventFilter has to watch
  // both.
  m_ctrl->viewport()->installEventFilter(this);
  m_ctrl->installEventFilter(this);
  layout->addWidget(m_ctrl);
  // A work area for printing: BuildRichText fills it and PrintTable reads the lines back.
  RichEdit = new QTextEdit(this);
  RichEdit->setObjectName("RichEdit");
  RichEdit->setReadOnly(true);
  RichEdit->hide();
  m_grid.Clear();
  ApplyGridLayout();
}

TableWindow::~TableWindow() {
  // The flag makes a Destroy() that comes back from the document return at once instead of
  // deleting twice. m_doc is cleared before the document is told, so a call arriving here
  // meanwhile finds none.
  m_destroying = true;
  CGraphDoc* doc = m_doc;
  m_doc = nullptr;
  m_dockedIn = nullptr;
  if (doc) {
    if (ActiveDoc() == doc) SetActiveDoc(nullptr);
    // Only a document that still names this window as one of its forms is destroyed along with it.
    if (doc->m_tableForm == this || doc->m_form == this) doc->DestroyFromWindow(this);
  }
}

// Deletes the window but spares the document, since the destructor finds m_doc null. The window
// must have been created with new, and the caller may not touch it afterwards.
void TableWindow::Destroy() {
  if (m_destroying) return;
  m_doc = nullptr;
  delete this;
}

void TableWindow::StoreTitleText(const CString& text) {
  m_titleText = text;
  setWindowTitle(Q(text));
  if (!m_doc) return;
  if (TabbedWindow* tabbed = AsTabbedWindow(m_doc->GetProjectForm()))
    if (CWindow* sheet = m_doc->GetTabSheet()) tabbed->SetSheetCaption(sheet, text);
}

void TableWindow::Repaint() { m_ctrl->viewport()->update(); }

// CellText takes the slot first, then the line. In a transposed table the view's row is the slot,
// so the arguments pass in their own order; otherwise they are swapped.
QString TableWindow::CellAt(int row, int column) const {
  return Transposed() ? Q(m_grid.CellText(row, column)) : Q(m_grid.CellText(column, row));
}

// ---- Fills.

void TableWindow::ShowGrid() {
  // The reset comes first: it gives the header its new number of sections, which the fitting then
  // resizes.
  m_model->Reset();
  ApplyGridLayout();
}

void TableWindow::ApplyGridLayout() {
  FitColumns();
  m_ctrl->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

// The first column is at least kFirstColumnWidth wide, even if the document's default is smaller.
// A default of 0 or less counts as 1.
int TableWindow::ColumnMinimum(int column) const {
  const int standard = m_doc ? std::max(1, m_doc->m_defaultColWidth) : 64;
  return column == 0 ? std::max(standard, kFirstColumnWidth) : standard;
}

// The ceiling never falls below the floor: with a default width larger than the character limit,
// the default wins.
int TableWindow::ColumnMaximum(int column) const {
  return std::max(ColumnMinimum(column),
                  kWidestColumnChars * m_ctrl->fontMetrics().averageCharWidth());
}

int TableWindow::ContentWidth(int column, int from, int to) const {
  // The delegate is asked for its own size hint with the view's style and font, so the result
  // includes the margins it draws around the text.
  QStyleOptionViewItem option;
  option.initFrom(m_ctrl);
  option.font = m_ctrl->font();
  option.fontMetrics = m_ctrl->fontMetrics();
  option.features = QStyleOptionViewItem::HasDisplay;
  option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  QAbstractItemDelegate* delegate = m_ctrl->itemDelegate();
  const int rows = to - from;
  const int measured = std::min(rows, kMeasuredRows);
  int width = 0;
  // At most kMeasuredRows rows are measured, which bounds the cost on long tables. With 1000 rows
  // and 5 measured, the steps are 0, 249, 499, 749 and 999. The product is formed in long long so
  // that it cannot overflow an int.
  for (int k = 0; k < measured; ++k) {
    // Even steps from the first row to the last one.
    const long long step =
        measured > 1 ? static_cast<long long>(k) * (rows - 1) / (measured - 1) : 0;
    const QModelIndex index = m_model->index(from + static_cast<int>(step), column);
    width = std::max(width, delegate->sizeHint(option, index).width());
  }
  // The grid line takes a pixel of the column.
  return width + (m_ctrl->showGrid() ? 1 : 0);
}

// With the stored widths gone, FitAppendedRows treats each column as new and measures from row 0.
// Widths the user has dragged are lost here too. Column 1 stands for the columns after the first,
// which share one minimum.
void TableWindow::FitColumns() {
  m_columnWidths.clear();
  m_otherColumnsWidth = ColumnMinimum(1);
  FitAppendedRows(0);
}

void TableWindow::FitAppendedRows(int firstRow) {
  QHeaderView* header = m_ctrl->horizontalHeader();
  const int columns = m_model->columnCount();
  // The grid holds spare lines past the last one filled; they show nothing to measure.
  int rows = m_model->rowCount();
  // lastLine is an index, hence the 1: with 500 lines in the grid and lastLine at 119, 120 rows
  // are measured. In a transposed table the lines are columns, so this limit does not apply to
  // rows.
  if (!Transposed() && m_filler.lastLine > 0) rows = std::min(rows, m_filler.lastLine + 1);
  const int measured = std::min(columns, kMeasuredColumns);
  // Columns measured before take the new rows' texts; new ones all of theirs.
  for (int c = 0; c < measured; ++c) {
    const bool known = c < static_cast<int>(m_columnWidths.size());
    const int from = known ? firstRow : 0;
    const int fitted = from < rows ? std::min(ContentWidth(c, from, rows), ColumnMaximum(c)) : 0;
    if (!known) m_columnWidths.push_back(ColumnMinimum(c));
    // A stored width only grows. With a ceiling of 200 and a stored width of 80, texts needing 300
    // make it 200, while texts needing 70 leave it at 80.
    int& width = m_columnWidths[static_cast<std::size_t>(c)];
    width = std::max(width, fitted);
    // The widest measured column after the first also serves the columns past kMeasuredColumns,
    // which are not measured themselves.
    if (c > 0) m_otherColumnsWidth = std::max(m_otherColumnsWidth, width);
  }
  // The default first: setting it resizes every section; the measured ones then take theirs.
  header->setDefaultSectionSize(columns > measured ? m_otherColumnsWidth : ColumnMinimum(1));
  for (int c = 0; c < measured; ++c)
    header->resizeSection(c, m_columnWidths[static_cast<std::size_t>(c)]);
}

QSize TableWindow::sizeHint() const {
  const QHeaderView* header = m_ctrl->horizontalHeader();
  int width = 2 * m_ctrl->frameWidth() + m_ctrl->verticalScrollBar()->sizeHint().width();
  // Stopping at 2000 saves adding up thousands of columns.
  for (int c = 0; c < header->count() && width < 2000; ++c) width += header->sectionSize(c);
  const int rowHeight = m_ctrl->verticalHeader()->defaultSectionSize();
  // The height allows for 12 to 25 rows: a table of 3 rows asks for 12, one of 4000 for 25.
  int height = 2 * m_ctrl->frameWidth() + header->height() +
               m_ctrl->horizontalScrollBar()->sizeHint().height() +
               rowHeight * std::clamp(m_model->rowCount(), 12, 25);
  if (const QScreen* shown = screen()) {
    const QSize room = shown->availableSize() * 3 / 4;
    width = std::min(width, room.width());
    height = std::min(height, room.height());
  }
  // The minimum of 360 is applied last and so goes before the screen limit.
  return {std::max(width, 360), height};
}

void TableWindow::FillGrid() {
  if (!m_doc) {
    m_grid.Clear();
    // The filler is renewed together with the grid, because FitAppendedRows would otherwise go by
    // the lastLine of the earlier fill.
    m_filler = TableFiller();
  } else {
    m_filler.Fill(m_doc, m_grid);
  }
  ShowGrid();
}

bool TableWindow::AppendLines() {
  const int before = m_grid.Lines();
  const int slotsBefore = m_grid.Slots();
  const bool added = m_filler.Append(m_doc, m_grid);
  // Another slot count or a shorter grid is more than an append, so the widths are measured from
  // the start again.
  if (m_grid.Slots() != slotsBefore || m_grid.Lines() < before) {
    ShowGrid();
  } else {
    // Only lines at the end changed: rows (or columns) are announced, nothing is rebuilt; the
    // columns keep their widths, widened for the new texts.
    m_model->Reset();
    // In a transposed table the count of lines is a count of columns and no row to start from, so
    // measuring begins at row 0.
    FitAppendedRows(Transposed() ? 0 : before);
  }
  return added;
}

void TableWindow::FillListingGrid() {
  m_filler.FillListing(m_doc, m_grid);
  ShowGrid();
}

void TableWindow::SetCell(int slot, int line, const CString& text) {
  const int slots = m_grid.Slots();
  m_grid.SetText(slot, line, text);
  // A changed slot count means other columns, which the view learns of only through a reset;
  // otherwise the viewport is just redrawn.
  if (m_grid.Slots() != slots)
    ShowGrid();
  else
    Repaint();
}

void TableWindow::DeleteSlot(int slot) {
  if (slot < 0 || slot >= m_grid.Slots()) return;
  // Painting is held back between the removal and the reset, while the view still counts the
  // removed slot.
  m_ctrl->setUpdatesEnabled(false);
  m_grid.RemoveSlot(slot);
  m_model->Reset();
  m_ctrl->setUpdatesEnabled(true);
  Repaint();
}

void TableWindow::Transpose() {
  if (!m_doc) return;
  m_doc->m_transposed = !m_doc->m_transposed;
  // A listing and a plot table come from different filler calls, so the kind is asked before
  // refilling. Either fill also measures the columns again for the new orientation.
  if (TableFiller::ShowsListing(m_doc))
    FillListingGrid();
  else
    FillGrid();
}

// ---- Commands.

void TableWindow::SaveTable(bool saveAs) {
  // saveAs changes only the dialog's title; both commands ask for a file.
  const std::string title =
      std::string(saveAs ? "Save As " : "Save ") + (m_doc ? std::string(m_doc->GetTitle()) : "");
  const std::optional<std::string> chosen =
      GetTableDialogs().SaveFile(title, kPlotFileFilter, "txt", "*.txt", true);
  if (!chosen || chosen->empty()) return;
  const std::string& path = *chosen;
  std::error_code error;
  // If the check itself fails, exists() returns false instead of throwing, and the write that
  // follows reports the trouble.
  if (std::filesystem::exists(path, error) &&
      platform::ShowMessage(kFileExists, "Warning", platform::Buttons::YesNo,
                            platform::Icon::Warning) != platform::Answer::Yes)
    return;
  std::string reason;
  if (!platform::AtomicWriteFile(path, m_grid.FileText(), &reason)) {
    platform::ShowMessage("The table could not be saved to " + path + ": " + reason, "Error",
                          platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  // The document takes its new path and title only after a successful write: "/data/run1.txt"
  // gives the title "run1". Without a document the file is still written.
  if (!m_doc) return;
  m_doc->SetPathName(path);
  m_doc->SetTitle(StripFileExtension(path));
}

void TableWindow::BuildRichText() {
  QStringList lines;
  for (const CString& row : m_grid.RowTexts(Transposed())) lines << Q(row);
  QTextOption option = RichEdit->document()->defaultTextOption();
  QList<QTextOption::Tab> tabs;
  qreal at = 0;
  // Cells are parted by tabs, so each column but the last puts a stop at its right edge: widths of
  // 100, 64 and 80 give stops at 100 and 164.
  for (int c = 0; c + 1 < m_model->columnCount(); ++c) {
    at += m_ctrl->horizontalHeader()->sectionSize(c);
    tabs << QTextOption::Tab(at, QTextOption::LeftTab);
  }
  option.setTabs(tabs);
  RichEdit->clear();
  RichEdit->document()->setDefaultTextOption(option);
  RichEdit->setPlainText(lines.join('\n'));
}

void TableWindow::PrintTable() {
  BuildRichText();
  QPrinter printer;
  printer.setDocName(windowTitle());
  if (!GetTableDialogs().SetUpPrinter(printer)) return;
  QPainter painter;
  if (!painter.begin(&printer)) {
    platform::ShowMessage("The table could not be printed.", "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
    return;
  }
  QFont font = m_ctrl->font();
  if (m_doc && m_doc->m_tableFont) font = FontOf(*m_doc->m_tableFont, font);
  painter.setFont(font);
  const QFontMetrics metrics = painter.fontMetrics();
  const int height = std::max(1, metrics.boundingRect("String Grid Printout").height());
  // One line's height stays free at the top. A page 1000 high with lines of 20 takes 49 lines,
  // drawn from y = 20 to y = 980. The lower bounds of 1 keep the divisions below from dividing by
  // zero.
  const int perPage = std::max(1, painter.viewport().height() / height - 1);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  // On paper the tab stops are evenly spaced, each as wide as a number in scientific notation; the
  // stops set in RichEdit do not carry over to this option.
  option.setTabStopDistance(metrics.horizontalAdvance("-0.000000e+00 "));
  const QStringList lines = RichEdit->toPlainText().split('\n');
  const qreal width = painter.viewport().width();
  for (int i = 0; i < lines.size(); ++i) {
    if (i > 0 && i % perPage == 0) printer.newPage();
    const int y = (i % perPage) * height + height;
    painter.drawText(QRectF(1, y, width - 1, height), lines[i], option);
  }
  painter.end();
  m_printed = lines;
}

void TableWindow::CopyToClipboard() {
  // The lines come from the grid itself: a long table does not pass through the work area.
  QStringList lines;
  for (const CString& row : m_grid.RowTexts(Transposed())) lines << Q(row);
  // The target program picks between tab-separated text and an HTML table. Cells are escaped, so a
  // text such as "<b>" arrives as written and not as markup.
  QString html = "<table>";
  for (const QString& line : lines) {
    html += "<tr>";
    for (const QString& cell : line.split('\t')) html += "<td>" + cell.toHtmlEscaped() + "</td>";
    html += "</tr>";
  }
  html += "</table>";
  auto* data = new QMimeData;
  data->setText(lines.join('\n'));
  data->setHtml(html);
  // The clipboard takes ownership of data, so it is not deleted here.
  QApplication::clipboard()->setMimeData(data);
}

void TableWindow::EditSettings() {
  if (!m_doc) return;
  TTableSettingsForm form(this);
  form.SetNumberFormat(m_doc->m_numberFormat == 1 ? 1 : 0);
  form.EditSigDigits->setValue(m_doc->m_sigDigits);
  form.m_font = m_ctrl->font();
  form.CheckBoxFixedIndexColumn->setChecked(m_doc->m_fixedIndexColumn);
  form.LMDSpinEditColWidth->setValue(m_doc->m_defaultColWidth);
  form.CheckBoxResetColumnWidth->setChecked(false);
  // exec() runs an event loop in which the document can go away, hence the second test of m_doc.
  if (form.exec() != QDialog::Accepted || !m_doc) return;
  // The spin box ends at 20, so the narrower type loses nothing.
  m_doc->m_sigDigits = static_cast<std::int16_t>(form.EditSigDigits->value());
  if (GraphApplication* app = Application()) app->SetSignificantDigits(m_doc->m_sigDigits);
  m_doc->m_numberFormat = static_cast<std::int16_t>(form.NumberFormat());
  m_doc->m_fixedIndexColumn = form.CheckBoxFixedIndexColumn->isChecked();
  m_doc->m_defaultColWidth = form.LMDSpinEditColWidth->value();
  QHeaderView* header = m_ctrl->horizontalHeader();
  if (form.CheckBoxResetColumnWidth->isChecked()) {
    header->setDefaultSectionSize(m_doc->m_defaultColWidth);
    for (int c = 0; c < header->count(); ++c) header->resizeSection(c, m_doc->m_defaultColWidth);
  }
  // The font is set before the refill, which measures the columns with it. The document keeps it
  // only if it has a font record.
  m_ctrl->setFont(form.m_font);
  if (m_doc->m_tableFont) StoreFont(form.m_font, *m_doc->m_tableFont);
  if (TableFiller::ShowsListing(m_doc))
    FillListingGrid();
  else
    FillGrid();
}

void TableWindow::UpdateTitle() {
  if (!m_doc) return;
  // The title is composed anew only with both a project and a parent result; otherwise the
  // document's present title is shown.
  if (m_doc->GetProject() && m_doc->GetSimResParent()) m_doc->MakeFormTitle();
  setWindowTitle(Q(m_doc->GetTitle()));
}

// ---- Activation.

void TableWindow::Activate(bool force) {
  if (!m_doc) return;
  GraphApplication* app = Application();
  CCircuitProject* project = m_doc->GetProject();
  if (project)
    if (AppServices* services = App(); services && services->GetWorkspace())
      services->GetWorkspace()->SetActiveProject(project, false);
  TabbedWindow* projectForm = AsTabbedWindow(m_doc->GetProjectForm());
  if (projectForm && app && app->ActiveProjectForm() != projectForm)
    app->SetActiveProjectForm(projectForm);
  // The window becomes its tabbed window's active form, which activates it again.
  if (projectForm && projectForm->CurrentForm() != this && !m_activating) {
    // ChangeActiveForm comes back into Activate, and the flag keeps that inner call from switching
    // again. Once the switch has succeeded the inner call has done the steps below, so the outer
    // one returns; if another form stayed current, the outer call carries on itself.
    m_activating = true;
    projectForm->ChangeActiveForm(projectForm->CurrentForm(), this);
    m_activating = false;
    if (projectForm->CurrentForm() == this) return;
  }
  if (project) project->UpdateMainWindowState();
  // force repeats the remaining steps for a document that is already active.
  if (ActiveDoc() == m_doc && !force) return;
  if (CDocument* other = ActiveDoc(); other && other != m_doc) other->Deactivate();
  SetActiveDoc(m_doc);
  if (app) app->UseTableMenu();
  if (project) project->Activate(true);
  if (app) app->ShowTableControls(this, m_doc->m_sidePanelTag);
  if (projectForm)
    if (CWindow* sheet = m_doc->GetTabSheet()) projectForm->ActivateTabSheet(sheet);
}

void TableWindow::Deactivate() {
  if (GraphApplication* app = Application()) app->UpdateMainMenu();
  if (CCircuitProject* project = m_doc ? m_doc->GetProject() : nullptr) project->Deactivate();
  // Cleared only while it is still this window's document, so a late call does not unset one
  // activated since.
  if (m_doc && ActiveDoc() == m_doc) SetActiveDoc(nullptr);
}

void TableWindow::MakeActiveView() {
  if (!m_doc) return;
  GraphApplication* app = Application();
  TabbedWindow* active = app ? app->ActiveProjectForm() : nullptr;
  // The old form is that of the active tabbed window, which need not be the one holding this
  // table.
  CWindow* oldForm = active ? active->CurrentForm() : nullptr;
  if (oldForm == this) return;
  if (TabbedWindow* own = AsTabbedWindow(m_doc->GetProjectForm()))
    own->ChangeActiveForm(oldForm, this);
}

void TableWindow::showEvent(QShowEvent* event) {
  if (m_doc && m_doc->m_tableFont && m_doc->m_tableFont->faceName[0]) {
    const QFont font = FontOf(*m_doc->m_tableFont, m_ctrl->font());
    // Without the comparison each showing would fit the columns again and undo widths the user has
    // dragged.
    if (font != m_ctrl->font()) {
      m_ctrl->setFont(font);
      // The texts take another width in the document's font.
      FitColumns();
    }
  }
  QWidget::showEvent(event);
}

void TableWindow::mousePressEvent(QMouseEvent* event) {
  MakeActiveView();
  QWidget::mousePressEvent(event);
}

bool TableWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)
    MakeActiveView();
  // The base class returns false, so the event is only observed and still reaches the table.
  return QWidget::eventFilter(watched, event);
}

}  // namespace zantrax
