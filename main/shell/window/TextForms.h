#pragma once
// The netlist window (`TNetlistForm`) and the text window (`TTextForm`): a rich edit in a tab
// of the tabbed circuit window, bound to one document. Each activates its kind in the main
// window when it becomes the active form and asks before losing unsaved changes.
//
// Saving: the editor's text goes to the chosen file through an atomic save, with CR LF line
// ends. Yes to the close question closes only after the save succeeded.
#include <QWidget>
#include <chrono>
#include <string>
#include <string_view>

#include "Schematic_Graph.h"
#include "zantrax/core/CString.h"
#include "zantrax/projects/Windows.h"

class QTextEdit;

namespace zantrax {

class CTextDoc;

// A netlist document as its window sees it (the netlist document double until that document
// exists): a document that keeps a copy of its netlist text.
class NetlistTextSource {
 public:
  virtual ~NetlistTextSource() = default;
  virtual CString StoredNetlistText() const = 0;
};
class PlainNetlistDoc final : public CDocument, public NetlistTextSource {
 public:
  CString StoredNetlistText() const override { return m_netlistText; }
  CString m_netlistText;
};

inline constexpr const char* kNetlistModified =
    "Netlist document has been modified.  Save Changes?";
inline constexpr const char* kTextModified = "Text document has been modified.  Save Changes?";
inline constexpr const char* kFileExistsContinue = "This file already exists.  Continue with save?";

// The rich edit of both windows, as lines. Lines added come together in the editor once the
// event loop next runs (a run's idle pump), and while lines keep coming at most once every
// kTakeLinesMs: laying out the document once for them costs much less than once per line or per
// pump. A window not on screen (the log behind the schematic) takes them when it is shown.
// Every other use of the editor, through these lines or the window, takes them in first, so the
// text, its order and the view are what adding each at once gives.
class RichEditLines final : public TextEditor {
 public:
  static constexpr int kTakeLinesMs = 200;
  explicit RichEditLines(QTextEdit* edit) : m_edit(edit) {}
  std::vector<std::string> Lines() const override;
  void SetLines(const std::vector<std::string>& lines) override;
  void AddLine(std::string_view text) override;
  void SelectAll() override;
  void ClearSelection() override;
  void CopyToClipboard() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  void Undo() override;
  void Print(std::string_view jobTitle) override;
  // Puts the lines added since the last time into the editor.
  void TakeAddedLines();
  // The same, for the editor on screen only.
  void TakeAddedLinesIfShown();

 private:
  QTextEdit* m_edit;
  std::vector<std::string> m_added;
  std::chrono::steady_clock::time_point m_lastTaken;  // lines last put into the editor
};

// What both windows share: the rich edit, the modified and ask-on-close marks, the close
// question and the save.
class TextWindowBase : public QWidget {
 public:
  explicit TextWindowBase(const char* caption);
  QTextEdit* RichEdit = nullptr;
  TextEditor& EditorLines() { return m_lines; }
  bool m_modified = false;
  bool m_askOnClose = false;
  // The close question; true when the window may close.
  bool FormCloseQuery();
  // The whole text of the editor.
  std::string WholeText() const;
  void ReplaceText(std::string_view text);

 protected:
  // Writes the text to a file chosen in the dialog; false when nothing was written.
  bool SaveThrough(const std::string& filter, const std::string& extension,
                   const std::string& fileName, const std::string& title);
  virtual bool SaveForClose() = 0;
  virtual const char* ModifiedQuestion() const = 0;
  virtual void RichEditMouseDown() = 0;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool m_changingText = false;
  mutable RichEditLines m_lines;
};

class TTextForm final : public TextWindowBase, public TextForm {
 public:
  TTextForm();
  ~TTextForm() override;
  CWindow* Parent() const override { return ChainParent(this); }
  TextEditor& Editor() override { return EditorLines(); }
  std::string Caption() const override { return windowTitle().toStdString(); }
  CTextDoc* GetDocument() const override { return m_document; }
  void SetDocument(CTextDoc* document) override { m_document = document; }
  void ActivateForm() override { ActivateTextForm(true); }
  void DeactivateForm() override { DeactivateTextForm(); }
  void Destroy() override;
  void SetText(std::string_view text) { ReplaceText(text); }
  void ActivateTextForm(bool force);
  void DeactivateTextForm();
  // The save dialog "Save Text File"; false when nothing was saved.
  bool SaveText();

 protected:
  bool SaveForClose() override { return SaveText(); }
  const char* ModifiedQuestion() const override { return kTextModified; }
  void RichEditMouseDown() override;

 private:
  CTextDoc* m_document = nullptr;
};

class TNetlistForm final : public TextWindowBase, public NetlistForm {
 public:
  TNetlistForm();
  ~TNetlistForm() override;
  CWindow* Parent() const override { return ChainParent(this); }
  TextEditor& Editor() override { return EditorLines(); }
  std::string GetNetlistText() const override { return WholeText(); }
  void SetNetlistText(std::string_view text) override { ReplaceText(text); }
  void ActivateForm() override { ActivateNetlistForm(true); }
  void DeactivateForm() override { DeactivateNetlistForm(); }
  void ActivateNetlistForm(bool force);
  void DeactivateNetlistForm();
  // Shows the document's netlist text (a netlist document's initial text) in an empty
  // editor.
  void FormShow();
  // The save dialog "Save <title>" ("Save As <title>"); false when nothing was saved.
  bool SaveNetlist(bool saveAs);
  CDocument* m_document = nullptr;  // owned: deleted with the window

 protected:
  bool SaveForClose() override { return SaveNetlist(false); }
  const char* ModifiedQuestion() const override { return kNetlistModified; }
  void RichEditMouseDown() override;
  void showEvent(QShowEvent* event) override;
};

}  // namespace zantrax
