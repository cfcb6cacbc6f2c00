#pragma once
// Hosting the symbol document inside the control's own widget: the control base that owns a
// single-document template and the frame inside its window, the template that makes the
// document, the frame and the view, and the module's frame list with its active frame.
//
// Everything runs on the GUI thread. The control refreshes the command states of every widget
// below it on a 300 ms tick (an IdleUpdateEvent sent to each descendant), since it has no
// message loop of its own.
#include <QEvent>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "platform/automation/IdleUpdate.h"

namespace glyfedx {

class CGlyfedDoc;
class CGlyfedView;
class CChildFrame;
class CglyfedXCtrl;

using platform::automation::IdleUpdateEvent;

// What every control of the module shares: the control that handled the last call, its
// document, the frames of all controls in the order they were made and the active one.
// Reset before every test.
struct ControlModuleContext {
  CglyfedXCtrl* currentControl = nullptr;
  CGlyfedDoc* currentDocument = nullptr;
  std::vector<CChildFrame*> frames;
  CChildFrame* activeFrame = nullptr;
  // The module object has read its settings and installed its dialogs.
  bool initialised = false;
  void Reset() { *this = ControlModuleContext(); }
};
ControlModuleContext& ControlModule();

// Makes the frame the module's active one; its view becomes the active symbol view.
void SetActiveFrame(CChildFrame* frame);
// The document of the active view of the module's active frame; null without one.
CGlyfedDoc* GetActiveDocument();

// The frame inside the control's window: it holds the one view, which fills it.
class CChildFrame : public QWidget {
  Q_OBJECT
 public:
  // Appended to the module's frame list and made the active frame.
  explicit CChildFrame(QWidget* parent = nullptr);
  // Removed from the list; the active frame is cleared when it was this one.
  ~CChildFrame() override;

  void Attach(CGlyfedDoc* doc, CGlyfedView* view);
  CGlyfedView* GetActiveView() const { return view_; }
  CGlyfedDoc* GetDocument() const { return document_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CGlyfedDoc* document_ = nullptr;
  CGlyfedView* view_ = nullptr;
};

// One template of CGlyfedDoc, CChildFrame and CGlyfedView: a new untitled document with its
// frame and view. The template owns the document.
class CSingleDocTemplate {
 public:
  // Makes the document (bound to its control); a plain CGlyfedDoc when unset.
  std::function<std::unique_ptr<CGlyfedDoc>()> documentMaker;

  CSingleDocTemplate();
  ~CSingleDocTemplate();
  CSingleDocTemplate(const CSingleDocTemplate&) = delete;
  CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

  // The new document's frame, a child of parent, with its view initially updated.
  CChildFrame* OpenNewDocument(QWidget* parent);
  CGlyfedDoc* GetDocument() const { return document_.get(); }
  // The frame (with its view) first, then the document.
  void CloseDocument(CChildFrame* frame);

 private:
  std::unique_ptr<CGlyfedDoc> document_;
};

class CActiveXDocControl : public QWidget {
  Q_OBJECT
 public:
  explicit CActiveXDocControl(QWidget* parent = nullptr);
  // Destroys the window (see DestroyWindow).
  ~CActiveXDocControl() override;

  void SetDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
  CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }
  // The window's creation: a new untitled document through the template, its frame shown as a
  // child of this window inside a thin border, and the tick.
  bool CreateWindowContents();
  // The window's destruction: the document has no path, so its modified flag is cleared and
  // nothing is written; frame, view and document go.
  void DestroyWindow();
  CChildFrame* GetFrame() const { return m_pFrameWnd; }
  CGlyfedDoc* GetDocument() const;

 protected:
  void timerEvent(QTimerEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
  CChildFrame* m_pFrameWnd = nullptr;
  int timerId_ = 0;
};

}  // namespace glyfedx
