#pragma once
// The base of every document of the main program (projects, the workspace, schematics,
// netlists, texts, graphs): path, title, file name, the window that shows it, and the
// operations through which the main window's commands reach whatever document is active.
//
// Windows are reached through CWindow, which the screen code implements. A document's form
// sits in a fixed nesting that the tabbed window builds: form -> form display
// ("TLMDFormDisplay") -> tab sheet ("TTabSheet") -> page control ("TPageControl") -> panel
// ("TPanel") -> panel ("TPanel") -> the tabbed window ("TTabCircuitsForm"). The parent walks
// below check that nesting by class name; a break in it is a failed internal check, never a
// user error.
//
// Ownership: a document never owns its form; each document class and its form settle who
// deletes whom. The parent of a document is the project that owns it.
#include <string_view>

#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

// A window component as the document base sees it. The screen code implements it for its
// forms, panels, sheets and the tabbed window.
class CWindow {
 public:
  virtual ~CWindow() = default;
  // The component this one is docked in; null for a top-level window.
  virtual CWindow* Parent() const = 0;
  // The component's class name ("TTabSheet", "TSchematicForm", ...).
  virtual std::string_view ClassName() const = 0;
  bool ClassNameIs(std::string_view name) const { return ClassName() == name; }
};

class CDocument : public CElementInList {
 public:
  CDocument() = default;
  CDocument(const CDocument&) = delete;
  // Clears the application's active document when it is this one.
  ~CDocument() override;

  bool IsGraphDoc() const override { return false; }

  // The main window's commands; the base does nothing.
  virtual void Open() {}
  virtual void SaveAs() {}
  virtual void Print() {}
  virtual void Copy() {}
  virtual void Cut() {}
  virtual void Paste() {}
  virtual void Undo() {}
  virtual CWindow* GetForm() { return m_form; }
  virtual void SetForm(CWindow* form) { m_form = form; }
  virtual void SetTitle(std::string_view title) { m_title = title; }
  virtual bool IsEmpty() { return false; }
  // No document class answers true: a table window's document is a graph document.
  virtual bool IsTableDoc() const { return false; }
  virtual bool IsSchematicDoc() const { return false; }
  virtual bool IsTextDoc() const { return false; }
  // The tabbed window ("TTabCircuitsForm") that shows the document; null without a form.
  virtual CWindow* GetProjectForm();
  // The page control holding the document's tab sheet; null without a form.
  virtual CWindow* GetPageControl();
  // The tab sheet holding the form's display; null without a form or for a form that is
  // not docked in a tab.
  virtual CWindow* GetTabSheet();
  virtual void Activate() {}
  virtual void Deactivate() {}

  void SetPathName(std::string_view path) { m_pathName = path; }
  void SetFileName(std::string_view name) { m_fileName = name; }
  const CString& GetPathName() const { return m_pathName; }
  const CString& GetTitle() const { return m_title; }
  const CString& GetFileName() const { return m_fileName; }

  CWindow* m_form = nullptr;  // not owned
  CString m_pathName;
  CString m_title;
  CString m_fileName;
  // The file's time stamp when it was last opened or saved; -1.0 before that.
  double m_fileTime = -1.0;
  // Set while the tabbed window moves the form to another tab: the old form's destruction
  // must not delete the document then.
  bool m_moving = false;
  // Tag of the side-panel button last pressed while this document was active; -1 none.
  int m_sidePanelTag = -1;
  // The form is open; written into the project text as "isOpenForm".
  bool m_formOpen = false;
};

// The document whose form is active (not owned); null when none is. The application sets
// it on form activation; a document's destruction clears it when it points there.
CDocument* GetActiveDocument();
void SetActiveDocument(CDocument* document);

}  // namespace zantrax
