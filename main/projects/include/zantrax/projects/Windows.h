#pragma once
// The windows that projects and their documents reach, as interfaces the screen code
// implements: the tabbed circuit window of a project, the text window with its editor, the
// schematic form (a holder of its control's wrapper) and the workspace form's tree.
//
// A document and its window delete each other exactly once: the window's destruction clears
// the document's form and deletes the document; a text document's destruction clears its
// window's document and destroys the window.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zantrax/core/document.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax {

class CTextDoc;
class CCktDoc;

// The rich text editor of a text window, as lines.
class TextEditor {
 public:
  virtual ~TextEditor() = default;
  virtual std::vector<std::string> Lines() const = 0;
  // Replaces every line.
  virtual void SetLines(const std::vector<std::string>& lines) = 0;
  // Appends the text as a new line at the end.
  virtual void AddLine(std::string_view text) = 0;
  virtual void SelectAll() = 0;
  // Deletes the selection.
  virtual void ClearSelection() = 0;
  virtual void CopyToClipboard() = 0;
  virtual void CutToClipboard() = 0;
  virtual void PasteFromClipboard() = 0;
  virtual void Undo() = 0;
  // Prints the text as a print job of that title.
  virtual void Print(std::string_view jobTitle) = 0;
};

// A text window (class "TTextForm").
class TextForm : public CWindow {
 public:
  std::string_view ClassName() const override { return "TTextForm"; }
  virtual TextEditor& Editor() = 0;
  virtual std::string Caption() const = 0;
  virtual CTextDoc* GetDocument() const = 0;
  virtual void SetDocument(CTextDoc* document) = 0;
  // The window's activation: its document becomes the application's active document, the
  // previous one is deactivated, the side panel restored, the tab selected.
  virtual void ActivateForm() = 0;
  // The window's deactivation: its project is deactivated and the application's active
  // document cleared when it is the window's.
  virtual void DeactivateForm() = 0;
  // Destroys the window; its document has been cleared first, so it deletes nothing.
  virtual void Destroy() = 0;
};

// A netlist window (class "TNetlistForm"): the editor of a netlist document's text.
class NetlistForm : public CWindow {
 public:
  std::string_view ClassName() const override { return "TNetlistForm"; }
  virtual TextEditor& Editor() = 0;
  // The editor's whole text, and its replacement.
  virtual std::string GetNetlistText() const = 0;
  virtual void SetNetlistText(std::string_view text) = 0;
  // The window's activation and deactivation, as a text window's.
  virtual void ActivateForm() = 0;
  virtual void DeactivateForm() = 0;
};

// The form of a schematic document (class "TSchematicForm"): the holder of its control's
// wrapper. The screen's form derives from it.
class SchematicForm : public CWindow {
 public:
  explicit SchematicForm(platform::automation::Control* control = nullptr,
                         CWindow* parent = nullptr)
      : m_ctl(control), m_parent(parent) {}
  CWindow* Parent() const override { return m_parent; }
  std::string_view ClassName() const override { return "TSchematicForm"; }
  void SetParentWindow(CWindow* parent) { m_parent = parent; }
  // Activation and deactivation on the document's request.
  virtual void ActivateForm() {}
  virtual void DeactivateForm() {}

  SchematicControl m_ctl;
  CCktDoc* m_document = nullptr;  // not owned

 private:
  CWindow* m_parent;
};

// The tabbed circuit window that shows a project's documents (class "TTabCircuitsForm").
class TabbedWindow : public CWindow {
 public:
  std::string_view ClassName() const override { return "TTabCircuitsForm"; }
  virtual CWindow* CurrentForm() const = 0;
  virtual CWindow* CurrentPageControl() const = 0;
  virtual CWindow* CurrentSheet() const = 0;
  virtual void SetCurrentSheet(CWindow* sheet) = 0;
  virtual bool IsClosing() const = 0;
  virtual void SetClosing(bool closing) = 0;
  // A new tab sheet in the page control holding a new text window.
  virtual TextForm* NewTextSheet(CWindow* pageControl, std::string_view title) = 0;
  // A new schematic tab titled so, with its form and control bound to the document.
  virtual SchematicForm* AddSchematicTab(CCktDoc* document, std::string_view title) = 0;
  virtual void SetSheetCaption(CWindow* sheet, std::string_view caption) = 0;
  // Makes the sheet the active page of its pane and brings its form forward.
  virtual void ActivateTabSheet(CWindow* sheet) = 0;
  // Closes the sheet with its form (the form's destruction deletes its document).
  virtual void CloseSheet(CWindow* sheet) = 0;
  virtual void ShowSheet(CWindow* sheet) = 0;
  virtual CWindow* ActiveFormOfSheet(CWindow* sheet) const = 0;
  virtual CDocument* DocumentOfForm(CWindow* form) const = 0;
  virtual void ChangeActiveForm(CWindow* oldForm, CWindow* newForm) = 0;
  virtual void SetCaption(std::string_view caption) = 0;
};

// The tabbed window a parent walk found, or null.
inline TabbedWindow* AsTabbedWindow(CWindow* window) { return dynamic_cast<TabbedWindow*>(window); }

// The tree view of the workspace form. Nodes are numbered by the tree.
class WorkspaceTree {
 public:
  static constexpr int kNoImage = -2;
  virtual ~WorkspaceTree() = default;
  virtual void Clear() = 0;
  // A node under parent (-1: at the top); image kNoImage leaves the image unset.
  virtual int AddNode(int parent, std::string_view text, int image, int stateIndex) = 0;
  // The first top node, -1 when the tree is empty.
  virtual int FirstNode() const = 0;
  virtual std::vector<int> Children(int node) const = 0;
  virtual std::string Text(int node) const = 0;
  virtual void SetStateIndex(int node, int stateIndex) = 0;
};

}  // namespace zantrax
