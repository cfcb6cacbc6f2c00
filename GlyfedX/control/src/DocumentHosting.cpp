/*
 * Puts a document, its view and a frame inside a control widget, and keeps track of the active
 * frame in one shared module context. CreateWindowContents has the template make all three, fits
 * the frame inside a one-pixel border and starts the idle timer; DestroyWindow undoes this and
 * also runs from the destructor. The template owns the document, while the frame and view are Qt
 * children that merely point to it, so they must be deleted first.
 */
#include "glyfedx/DocumentHosting.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTimerEvent>

#include <algorithm>

#include "glyfedx/CGlyfedDoc.h"
#include "glyfedx/CGlyfedView.h"
#include "platform/Contexts.h"

namespace glyfedx {

ControlModuleContext& ControlModule() {
  static ControlModuleContext context;
  // The static initialiser adds the reset hook once, on the first call, however often the context
  // is asked for.
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

void SetActiveFrame(CChildFrame* frame) {
  ControlModule().activeFrame = frame;
  if (frame && frame->GetActiveView()) SetActiveSymbolView(frame->GetActiveView());
}

CGlyfedDoc* GetActiveDocument() {
  const CChildFrame* frame = ControlModule().activeFrame;
  const CGlyfedView* view = frame ? frame->GetActiveView() : nullptr;
  return view ? view->GetDocument() : nullptr;
}

// ---- Frame ----------------------------------------------------------------------------------

CChildFrame::CChildFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("CChildFrame");
  ControlModule().frames.push_back(this);
  ControlModule().activeFrame = this;
}

CChildFrame::~CChildFrame() {
  ControlModuleContext& module = ControlModule();
  std::erase(module.frames, this);
  if (module.activeFrame == this) module.activeFrame = nullptr;
}

void CChildFrame::Attach(CGlyfedDoc* doc, CGlyfedView* view) {
  document_ = doc;
  view_ = view;
  if (view_) view_->setGeometry(rect());
  // The constructor made this frame active before it had a view, so it is activated again here to
  // pass the view on.
  if (ControlModule().activeFrame == this) SetActiveFrame(this);
}

void CChildFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (view_) view_->setGeometry(rect());
}

// ---- Template -------------------------------------------------------------------------------

CSingleDocTemplate::CSingleDocTemplate() = default;
CSingleDocTemplate::~CSingleDocTemplate() = default;

CChildFrame* CSingleDocTemplate::OpenNewDocument(QWidget* parent) {
  // The assignment drops the document held before, so no frame may still show it;
  // CreateWindowContents sees to that by opening only while m_pFrameWnd is null.
  document_ = documentMaker ? documentMaker() : std::make_unique<CGlyfedDoc>();
  if (!document_ || !document_->OnNewDocument()) {
    document_.reset();
    return nullptr;
  }
  auto* frame = new CChildFrame(parent);
  auto* view = new CGlyfedView(frame);
  view->SetDocument(document_.get());
  frame->Attach(document_.get(), view);
  view->OnInitialUpdate();
  return frame;
}

void CSingleDocTemplate::CloseDocument(CChildFrame* frame) {
  // The view lets go of the document before the document goes.
  delete frame;
  document_.reset();
}

// ---- Control base ---------------------------------------------------------------------------

CActiveXDocControl::CActiveXDocControl(QWidget* parent) : QWidget(parent) {}

CActiveXDocControl::~CActiveXDocControl() { DestroyWindow(); }

void CActiveXDocControl::SetDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) {
  m_pDocTemplate = std::move(docTemplate);
}

CGlyfedDoc* CActiveXDocControl::GetDocument() const {
  return m_pDocTemplate ? m_pDocTemplate->GetDocument() : nullptr;
}

bool CActiveXDocControl::CreateWindowContents() {
  // With neither template nor frame this gives false; with a frame already there it gives true and
  // opens no second one.
  if (!m_pDocTemplate || m_pFrameWnd) return m_pFrameWnd != nullptr;
  // The thin border.
  setContentsMargins(1, 1, 1, 1);
  m_pFrameWnd = m_pDocTemplate->OpenNewDocument(this);
  if (!m_pFrameWnd) return false;
  m_pFrameWnd->setGeometry(contentsRect());
  m_pFrameWnd->show();
  timerId_ = startTimer(IdleUpdateEvent::kTickMilliseconds);
  return true;
}

void CActiveXDocControl::DestroyWindow() {
  // The timer id and frame pointer are cleared as they are released, so a second call, such as the
  // destructor's after an explicit one, releases nothing twice.
  if (timerId_) killTimer(timerId_);
  timerId_ = 0;
  if (CGlyfedDoc* doc = GetDocument()) doc->SetModifiedFlag(false);
  if (m_pDocTemplate && m_pFrameWnd) m_pDocTemplate->CloseDocument(m_pFrameWnd);
  m_pFrameWnd = nullptr;
}

void CActiveXDocControl::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timerId_) {
    QWidget::timerEvent(event);
    return;
  }
  platform::automation::SendIdleUpdates(*this);
}

void CActiveXDocControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_pFrameWnd) m_pFrameWnd->setGeometry(contentsRect());
}

void CActiveXDocControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Mid));
  // A one-pixel pen draws one pixel beyond the given width and height, so a 300 by 200 widget
  // needs a 299 by 199 rectangle to show its right and bottom edges.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace glyfedx
