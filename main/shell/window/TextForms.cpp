/*
 * Runs the netlist and text windows: it batches lines added to their editors, loads and saves the
 * text, and moves the application's active window, document and menus as a form is activated or
 * left. Added lines wait in a buffer until a queued call, a timer or the next use of the editor
 * puts them in. Activation records the tabbed window, deactivates the document active before,
 * stores the new one and then activates its project; deactivation clears what still belongs to the
 * form's document. A form owns its document, and its destructor cuts the links between window,
 * form and document before deleting it.
 */
#include "TextForms.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "ShellDialogs.h"
#include "appClass.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "zantrax/core/objdef.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/NetlistDoc.h"
#include "zantrax/projects/TextDoc.h"

namespace zantrax {

namespace {

// The length travels with the pointer, so the view need not end in a null character.
QString TextFormsQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Gives null for no document, for a document without a parent and for a parent of another kind;
// the static_cast rests on the IsCircuitProject test before it.
CCircuitProject* TextFormsProjectOf(CDocument* document) {
  if (!document) return nullptr;
  CElementInList* parent = document->GetParent();
  return parent && parent->IsCircuitProject() ? static_cast<CCircuitProject*>(parent) : nullptr;
}

// Steps 1 to 3 of both windows' activation; the window their document is shown in.
TTabCircuitsForm* BeginActivation(QWidget* form, CDocument* document) {
  TTabCircuitsForm* window = WindowOf(form);
  // The callers return early for a document that is already active, but only after this step, so
  // the window in use and the run controls are brought up to date even then. Without a window the
  // one recorded before stays.
  if (window) shell::App->m_activeProjectForm = window;
  ShowRunControlsFor(TextFormsProjectOf(document));
  return window;
}

// The last steps: the project activated, the side page chosen for the kind, the tab in front.
void FinishActivation(TTabCircuitsForm* window, shell::MenuKind kind, CDocument* document) {
  CCircuitProject* project = TextFormsProjectOf(document);
  // A document that has no circuit project as parent falls back on the project of the window's
  // active form, which the callers have set to their own form by now.
  if (!project && window) project = shell::App->FindProjectOfForm(window->m_activeForm);
  if (project) project->Activate(true);
  shell::App->ShowSidePageOnActivation(kind, document ? document->m_sidePanelTag : -1);
  if (window && document)
    if (auto* sheet = dynamic_cast<TTabSheet*>(document->GetTabSheet()))
      window->ActivateTabSheet(sheet);
}

void Deactivation(TTabCircuitsForm* window, CDocument* document) {
  if (!shell::App) return;
  if (!shell::App->m_keepMenus) shell::App->UpdateMainMenu();
  CCircuitProject* project = TextFormsProjectOf(document);
  if (!project && window) project = shell::App->FindProjectOfForm(window->m_activeForm);
  if (project) project->Deactivate();
  // Cleared only while this document is still the active one, so a deactivation that comes late
  // does not wipe out another document's activation.
  if (document && AppActiveDocument() == document) SetAppActiveDocument(nullptr);
}

}  // namespace

// ---- The editor as lines.

std::vector<std::string> RichEditLines::Lines() const {
  // The method is const for its callers, but waiting lines must reach the editor before its blocks
  // are read, hence the cast.
  const_cast<RichEditLines*>(this)->TakeAddedLines();
  std::vector<std::string> lines;
  // One block is one line. A QTextDocument has at least one block, so an empty editor gives a list
  // with one empty string, not an empty list.
  for (QTextBlock b = m_edit->document()->begin(); b.isValid(); b = b.next())
    lines.push_back(b.text().toStdString());
  return lines;
}

void RichEditLines::SetLines(const std::vector<std::string>& lines) {
  // Waiting lines are taken in so that the new text replaces them too; left in the buffer, they
  // would turn up after it.
  TakeAddedLines();
  QStringList text;
  for (const std::string& line : lines) text << TextFormsQ(line);
  m_edit->setPlainText(text.join('\n'));
}

void RichEditLines::AddLine(std::string_view text) {
  if (m_added.empty()) {
    using namespace std::chrono;
    const auto since = duration_cast<milliseconds>(steady_clock::now() - m_lastTaken).count();
    // Both calls below use m_edit as context object, so Qt drops a pending one when the editor is
    // destroyed.
    const auto take = [this] { TakeAddedLinesIfShown(); };
    if (since >= kTakeLinesMs)
      QMetaObject::invokeMethod(m_edit, take, Qt::QueuedConnection);
    else
      QTimer::singleShot(static_cast<int>(kTakeLinesMs - since), m_edit, take);
  }
  m_added.emplace_back(text);
}

void RichEditLines::TakeAddedLinesIfShown() {
  // For a hidden editor the buffer stays filled, so AddLine schedules nothing more; the Show event
  // seen by TextWindowBase::eventFilter takes the lines in.
  if (m_edit->isVisible()) TakeAddedLines();
}

void RichEditLines::TakeAddedLines() {
  if (m_added.empty()) return;
  m_lastTaken = std::chrono::steady_clock::now();
  std::vector<std::string> added;
  // The buffer is emptied before the editor changes, so a textChanged handler that leads back here
  // finds nothing to add and no line goes in twice.
  added.swap(m_added);
  std::size_t k = 0;
  // In an empty editor the first line becomes the whole text and k moves past it: of three added
  // lines one is set here and the loop appends two, while a single line is finished at the return
  // below.
  if (m_edit->document()->isEmpty()) m_edit->setPlainText(TextFormsQ(added[k++]));
  if (k == added.size()) return;
  // Each line is appended as QTextEdit::append appends it, inside one edit of the document, so
  // that the document is laid out once; the view then ends where the last append leaves it.
  QScrollBar* bar = m_edit->verticalScrollBar();
  // This must be read before anything is appended, because appending moves the end. A read-only
  // editor follows new text when its scroll bar is at the bottom, an editable one when the cursor
  // is at the end of the text.
  const bool atBottom =
      m_edit->isReadOnly() ? bar->value() >= bar->maximum() : m_edit->textCursor().atEnd();
  QTextCursor edit(m_edit->document());
  edit.beginEditBlock();
  for (; k < added.size(); ++k) m_edit->append(TextFormsQ(added[k]));
  edit.endEditBlock();
  if (atBottom) bar->setValue(bar->maximum());
}

void RichEditLines::SelectAll() {
  TakeAddedLines();
  m_edit->selectAll();
}
void RichEditLines::ClearSelection() {
  TakeAddedLines();
  // Deletes the selected text instead of merely dropping the selection. textCursor() returns a
  // copy, but the removal acts on the document itself; with nothing selected it changes nothing.
  m_edit->textCursor().removeSelectedText();
}
void RichEditLines::CopyToClipboard() {
  TakeAddedLines();
  m_edit->copy();
}
void RichEditLines::CutToClipboard() {
  TakeAddedLines();
  m_edit->cut();
}
void RichEditLines::PasteFromClipboard() {
  TakeAddedLines();
  m_edit->paste();
}
void RichEditLines::Undo() {
  TakeAddedLines();
  m_edit->undo();
}
void RichEditLines::Print(std::string_view jobTitle) {
  TakeAddedLines();
  // No print dialog comes up: a QPrinter built this way starts from the system's default printer.
  QPrinter printer;
  printer.setDocName(TextFormsQ(jobTitle));
  m_edit->print(&printer);
}

// ---- What both windows share.

TextWindowBase::TextWindowBase(const char* caption)
    : RichEdit(new QTextEdit(this)), m_lines(RichEdit) {
  setWindowTitle(caption);
  RichEdit->setObjectName("RichEdit");
  RichEdit->setAcceptRichText(false);
  RichEdit->setLineWrapMode(QTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(RichEdit);
  // Any change of the text sets the mark, lines added by the program included, unless ReplaceText
  // has raised m_changingText.
  connect(RichEdit, &QTextEdit::textChanged, this, [this] {
    if (!m_changingText) m_modified = true;
  });
  // Two filters are needed: mouse presses and drops arrive at the viewport, while key, input
  // method and show events arrive at the editor itself.
  RichEdit->viewport()->installEventFilter(this);
  RichEdit->installEventFilter(this);
}

bool TextWindowBase::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == RichEdit && type == QEvent::Show) m_lines.TakeAddedLines();
  // What the user types or clicks lands in the text with every added line in it.
  if ((watched == RichEdit && (type == QEvent::KeyPress || type == QEvent::InputMethod)) ||
      (watched == RichEdit->viewport() &&
       (type == QEvent::MouseButtonPress || type == QEvent::Drop)))
    m_lines.TakeAddedLines();
  // The form is made active before the editor handles the press. The event is then passed on, so
  // the same click also places the cursor.
  if (watched == RichEdit->viewport() && type == QEvent::MouseButtonPress) RichEditMouseDown();
  return QWidget::eventFilter(watched, event);
}

std::string TextWindowBase::WholeText() const {
  m_lines.TakeAddedLines();
  std::string text;
  bool first = true;
  // Line ends go between blocks and not after the last: blocks a and b give a, CR LF, b, and an
  // empty editor gives an empty string.
  for (QTextBlock b = RichEdit->document()->begin(); b.isValid(); b = b.next()) {
    if (!first) text += kCrLf;
    first = false;
    text += b.text().toStdString();
  }
  return text;
}

void TextWindowBase::ReplaceText(std::string_view text) {
  // A text the program puts in is no change of the user's.
  m_lines.TakeAddedLines();
  // setPlainText emits textChanged before it returns, so the flag covers just this call. It only
  // keeps the mark from being set; a text already marked as modified stays marked.
  m_changingText = true;
  QString t = TextFormsQ(text);
  t.replace("\r\n", "\n");
  RichEdit->setPlainText(t);
  m_changingText = false;
}

bool TextWindowBase::FormCloseQuery() {
  // Taking in waiting lines can itself set m_modified, so it has to come before the test.
  m_lines.TakeAddedLines();
  if (!m_modified || !m_askOnClose) return true;
  switch (platform::ShowMessage(ModifiedQuestion(), "Confirm", platform::Buttons::YesNoCancel,
                                platform::Icon::Question)) {
    case platform::Answer::Cancel:
      return false;
    case platform::Answer::Yes:
      // The window goes only with its text saved.
      if (!SaveForClose()) return false;
      m_modified = false;
      return true;
    default:
      m_modified = false;
      return true;
  }
}

void TextWindowBase::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

bool TextWindowBase::SaveThrough(const std::string& filter, const std::string& extension,
                                 const std::string& fileName, const std::string& title) {
  std::optional<std::string> chosen =
      shell::GetDialogs().SaveFile({filter, extension, fileName, title, true});
  if (!chosen || chosen->empty()) return false;
  std::error_code ec;
  // With an error_code the check does not throw. A path that cannot be examined counts as absent,
  // so no question is asked and the write below reports its own failure.
  if (std::filesystem::exists(std::filesystem::path(*chosen), ec) &&
      platform::ShowMessage(kFileExistsContinue, "Warning", platform::Buttons::YesNo,
                            platform::Icon::Warning) != platform::Answer::Yes)
    return false;
  // Done after the dialogs, so that lines added while one was open reach the file too.
  m_lines.TakeAddedLines();
  std::string bytes;
  // Unlike in WholeText, the last block gets a line end as well, so an empty editor is saved as a
  // single CR LF.
  for (QTextBlock b = RichEdit->document()->begin(); b.isValid(); b = b.next())
    bytes += b.text().toStdString() + std::string(kCrLf);
  std::string error;
  if (!platform::AtomicWriteFile(*chosen, bytes, &error)) {
    platform::ShowMessage("Could not save the file " + *chosen + ": " + error, "Error",
                          platform::Buttons::Ok, platform::Icon::Error);
    return false;
  }
  return true;
}

// ---- The text window.

TTextForm::TTextForm() : TextWindowBase("TextForm") {
  setObjectName("TextForm");
  // Goes in through ReplaceText, so a new window does not start out as modified.
  ReplaceText("RichEdit");
}

TTextForm::~TTextForm() {
  if (TTabCircuitsForm* window = WindowOf(this); window && window->m_activeForm == this) {
    window->m_activeForm = nullptr;
    window->m_currentSheet = nullptr;
  }
  if (CTextDoc* doc = m_document) {
    // The order matters: the form forgets the document and the document forgets the form before it
    // is deleted, so neither reaches the other during the deletion. The application's active
    // document is cleared first as well, or it would be left dangling.
    m_document = nullptr;
    doc->SetForm(nullptr);
    if (shell::App && AppActiveDocument() == doc) SetAppActiveDocument(nullptr);
    DeleteElement(doc);
  }
}

void TTextForm::Destroy() {
  TTabCircuitsForm* window = WindowOf(this);
  TTabSheet* sheet = nullptr;
  // Finds the nearest enclosing tab sheet. A form in a tab is closed through its window, so that
  // the tab goes with it; any other form deletes itself, and the caller must not touch it
  // afterwards.
  for (QWidget* p = parentWidget(); p && !sheet; p = p->parentWidget())
    sheet = dynamic_cast<TTabSheet*>(p);
  if (window && sheet)
    window->CloseSheet(sheet);
  else
    delete this;
}

void TTextForm::ActivateTextForm(bool force) {
  if (!shell::App) return;
  TTabCircuitsForm* window = BeginActivation(this, m_document);
  // Without force, an active document needs nothing further; a form without a document goes on in
  // either case.
  if (m_document && AppActiveDocument() == m_document && !force) return;
  // The previous document is deactivated before the new one is stored, so it is still the active
  // document while it does so.
  if (AppActiveDocument() && AppActiveDocument() != m_document) AppActiveDocument()->Deactivate();
  if (window) window->m_activeForm = this;
  SetAppActiveDocument(m_document);
  shell::App->UseTextMenu();
  shell::App->ShowTextSideButtons();
  FinishActivation(window, shell::MenuKind::Text, m_document);
}

void TTextForm::DeactivateTextForm() { Deactivation(WindowOf(this), m_document); }

bool TTextForm::SaveText() {
  return SaveThrough("Text (*.txt)|*.txt", "txt", "", "Save Text File");
}

void TTextForm::RichEditMouseDown() {
  if (!shell::App) return;
  auto* inUse = dynamic_cast<TTabCircuitsForm*>(shell::App->m_activeProjectForm);
  CWindow* active = inUse ? inUse->m_activeForm : nullptr;
  if (active == this) return;
  // The active form is that of the window in use, but the change is asked of this form's own
  // window; the two differ when a click moves from one project window to another.
  if (TTabCircuitsForm* own = WindowOf(this)) own->ChangeActiveForm(active, this);
}

// ---- The netlist window.

TNetlistForm::TNetlistForm() : TextWindowBase("NetlistForm") {
  setObjectName("NetlistForm");
}

TNetlistForm::~TNetlistForm() {
  if (TTabCircuitsForm* window = WindowOf(this); window && window->m_activeForm == this) {
    window->m_activeForm = nullptr;
    window->m_currentSheet = nullptr;
  }
  if (CDocument* doc = m_document) {
    m_document = nullptr;
    doc->SetForm(nullptr);
    if (shell::App && AppActiveDocument() == doc) SetAppActiveDocument(nullptr);
    // A netlist document lets its project and a live run go itself.
    if (CCircuitProject* project = TextFormsProjectOf(doc);
        project && project->GetNetlistDocument() == doc && !dynamic_cast<CNetlistDoc*>(doc))
      project->SetNetlistDoc(nullptr);
    DeleteElement(doc);
  }
}

void TNetlistForm::ActivateNetlistForm(bool force) {
  if (!shell::App) return;
  TTabCircuitsForm* window = BeginActivation(this, m_document);
  // Same order of steps as in ActivateTextForm, with the netlist menu and side buttons.
  if (m_document && AppActiveDocument() == m_document && !force) return;
  if (AppActiveDocument() && AppActiveDocument() != m_document) AppActiveDocument()->Deactivate();
  if (window) window->m_activeForm = this;
  SetAppActiveDocument(m_document);
  shell::App->UseNetlistMenu();
  shell::App->ShowNetlistSideButtons();
  FinishActivation(window, shell::MenuKind::Netlist, m_document);
}

void TNetlistForm::DeactivateNetlistForm() { Deactivation(WindowOf(this), m_document); }

void TNetlistForm::FormShow() {
  // This runs at every show, so an editor that already has text is left alone and the user's edits
  // survive a change of tab.
  if (!RichEdit->document()->isEmpty()) return;
  if (auto* netlist = dynamic_cast<CNetlistDoc*>(m_document)) {
    // The text given to a new document, else the one its project text stored.
    CString text = netlist->m_initialText;
    if (CCircuitProject* project = netlist->GetProject(); text.empty() && project)
      text = project->m_netlistText;
    if (!text.empty()) SetNetlistText(text);
  } else if (auto* source = dynamic_cast<NetlistTextSource*>(m_document)) {
    const CString text = source->StoredNetlistText();
    if (!text.empty()) SetNetlistText(text);
  }
}

void TNetlistForm::showEvent(QShowEvent* event) {
  TextWindowBase::showEvent(event);
  FormShow();
}

bool TNetlistForm::SaveNetlist(bool saveAs) {
  std::string title = m_document ? std::string(m_document->GetTitle()) : std::string();
  // A netlist document's own name takes the place of the document title. The saveAs flag changes
  // the dialog title only; both ways ask for a file.
  if (auto* netlist = dynamic_cast<CNetlistDoc*>(m_document)) title = netlist->m_netlistName;
  return SaveThrough("Netlist (*.cir)|*.cir|All Files (*.*)|*.*||", "cir", "*.cir",
                     (saveAs ? "Save As " : "Save ") + title);
}

void TNetlistForm::RichEditMouseDown() {
  if (!shell::App) return;
  auto* inUse = dynamic_cast<TTabCircuitsForm*>(shell::App->m_activeProjectForm);
  CWindow* active = inUse ? inUse->m_activeForm : nullptr;
  if (active == this) return;
  if (TTabCircuitsForm* own = WindowOf(this)) own->ChangeActiveForm(active, this);
}

}  // namespace zantrax
