#include "zantrax/core/document.h"

#include "platform/Assert.h"
#include "zantrax/core/CoreContext.h"

namespace zantrax {

namespace {

// The parent of node when it exists and has the class; otherwise the check fails with the
// text the nesting's builder would recognise, and null comes back.
CWindow* Step(CWindow* node, std::string_view className, const char* check, int line) {
  CWindow* parent = node->Parent();
  if (!parent) {
    platform::AssertFailed("false", __FILE__, line);
    return nullptr;
  }
  if (!parent->ClassNameIs(className)) {
    platform::AssertFailed(check, __FILE__, line);
    return nullptr;
  }
  return parent;
}

}  // namespace

CDocument::~CDocument() {
  if (GetActiveDocument() == this) SetActiveDocument(nullptr);
}

CWindow* CDocument::GetProjectForm() {
  if (!m_form || !m_form->Parent()) return nullptr;
  CWindow* fd = m_form->Parent();
  if (!fd->ClassNameIs("TLMDFormDisplay")) {
    platform::AssertFailed("m_form->Parent->ClassNameIs(\"TLMDFormDisplay\")", __FILE__, __LINE__);
    return nullptr;
  }
  CWindow* ts = Step(fd, "TTabSheet", "fd->Parent->ClassNameIs(\"TTabSheet\")", __LINE__);
  if (!ts) return nullptr;
  CWindow* pc = Step(ts, "TPageControl", "ts->Parent->ClassNameIs(\"TPageControl\")", __LINE__);
  if (!pc) return nullptr;
  CWindow* panel1 = Step(pc, "TPanel", "pc->Parent->ClassNameIs(\"TPanel\")", __LINE__);
  if (!panel1) return nullptr;
  CWindow* panel2 = Step(panel1, "TPanel", "panel1->Parent->ClassNameIs(\"TPanel\")", __LINE__);
  if (!panel2) return nullptr;
  return Step(panel2, "TTabCircuitsForm", "panel2->Parent->ClassNameIs(\"TTabCircuitsForm\")",
              __LINE__);
}

CWindow* CDocument::GetPageControl() {
  if (!m_form || !m_form->Parent()) return nullptr;
  CWindow* fd = m_form->Parent();
  if (!fd->ClassNameIs("TLMDFormDisplay")) {
    platform::AssertFailed("m_form->Parent->ClassNameIs(\"TLMDFormDisplay\")", __FILE__, __LINE__);
    return nullptr;
  }
  CWindow* ts = Step(fd, "TTabSheet", "fd->Parent->ClassNameIs(\"TTabSheet\")", __LINE__);
  if (!ts) return nullptr;
  return Step(ts, "TPageControl", "ts->Parent->ClassNameIs(\"TPageControl\")", __LINE__);
}

CWindow* CDocument::GetTabSheet() {
  if (!m_form || !m_form->Parent()) return nullptr;
  CWindow* fd = m_form->Parent();
  // A form shown outside a tab is not an error.
  if (!fd->ClassNameIs("TLMDFormDisplay")) return nullptr;
  return Step(fd, "TTabSheet", "fd->Parent->ClassNameIs(\"TTabSheet\")", __LINE__);
}

CDocument* GetActiveDocument() { return CoreContext::Get().activeDocument; }
void SetActiveDocument(CDocument* document) { CoreContext::Get().activeDocument = document; }

}  // namespace zantrax
