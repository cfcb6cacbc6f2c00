#include "skemora/CParseElement.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CParseTree.h"
#include "skemora/KeywordTable.h"
#include "skemora/SexprTokens.h"

namespace skemora {

CParseElement::CParseElement() : class_(ElementClasses().data()) {}

CParseElement::~CParseElement() {
  CParseElement* child = firstChild_;
  CParseElement* next = next_;
  firstChild_ = lastChild_ = next_ = nullptr;
  DeleteElementChain(child);
  DeleteElementChain(next);
}

void DeleteElementChain(CParseElement* element) {
  std::vector<CParseElement*> work;
  if (element) work.push_back(element);
  while (!work.empty()) {
    CParseElement* e = work.back();
    work.pop_back();
    if (e->firstChild_) work.push_back(e->firstChild_);
    if (e->next_) work.push_back(e->next_);
    e->firstChild_ = e->lastChild_ = e->next_ = nullptr;
    delete e;
  }
}

bool CParseElement::IsKindOf(std::string_view className) const {
  const ElementClassInfo* info = class_;
  // The class table is shallow (at most four levels); a missing base ends the walk.
  for (int guard = 0; info && guard < 16; ++guard) {
    if (className == info->name) return true;
    if (!*info->base) return false;
    info = FindElementClass(info->base);
  }
  return false;
}

void CParseElement::AppendChild(CParseElement* child) {
  if (!child) return;
  if (!firstChild_)
    firstChild_ = child;
  else
    lastChild_->next_ = child;
  lastChild_ = child;
  while (lastChild_->next_) lastChild_ = lastChild_->next_;
}

int CParseElement::ChildCount() const {
  int n = 0;
  for (const CParseElement* c = firstChild_; c; c = c->next_) ++n;
  return n;
}

platform::ArchiveObject* CParseElement::Build(CCktDoc*, bool) { return nullptr; }

void CParseElement::ReadChildren(std::string_view text, long& pos) { ReadGenerically(text, pos); }

void CParseElement::ReadGenerically(std::string_view text, long& pos) {
  // Lists read by the generic reader are kept on this stack rather than the call stack, so
  // nesting depth costs heap, not stack. Lists of keywords without element class are read
  // the same way and then dropped. An element of a class builds its children in turn, so the
  // element classes nested here count toward the depth limit of the recursing readers; the
  // lists of unknown keywords, which build nothing, do not.
  struct Open {
    CParseElement* element;
    bool discard;
    std::unique_ptr<CParseTree::DepthGuard> guard;
  };
  std::vector<Open> stack;
  CParseElement* current = this;
  bool discardCurrent = false;
  std::unique_ptr<CParseTree::DepthGuard> currentGuard;
  const long len = static_cast<long>(text.size());
  try {
    for (;;) {
      SkipSpace(text, pos);
      if (pos >= len)
        throw ParseError(std::string("the text ends inside a list read as ") + current->ClassName(),
                         pos);
      const char c = text[static_cast<std::size_t>(pos)];
      if (c == '(') {
        CParseElement* child = CParseTree::CreateElementIn(current->tree_, text, pos);
        const bool discard = &child->GetRuntimeClass() == &kNoElementClass;
        if (!discard) current->AppendChild(child);
        if (child->HasGenericReader()) {
          std::unique_ptr<CParseTree::DepthGuard> guard;
          if (!discard && &child->GetRuntimeClass() != &kGenericElementClass)
            guard = std::make_unique<CParseTree::DepthGuard>(current->tree_, pos);
          stack.push_back({current, discardCurrent, std::move(currentGuard)});
          current = child;
          discardCurrent = discard;
          currentGuard = std::move(guard);
        } else {
          try {
            CParseTree::DepthGuard guard(current->tree_, pos);
            child->ReadChildren(text, pos);
          } catch (...) {
            if (discard) DeleteElementChain(child);
            throw;
          }
          if (discard) DeleteElementChain(child);
        }
        continue;
      }
      if (c == ')') {
        ++pos;
        if (discardCurrent) DeleteElementChain(current);
        currentGuard.reset();
        if (stack.empty()) return;
        current = stack.back().element;
        discardCurrent = stack.back().discard;
        currentGuard = std::move(stack.back().guard);
        stack.pop_back();
        continue;
      }
      ++pos;
    }
  } catch (...) {
    if (discardCurrent && current != this) DeleteElementChain(current);
    for (const Open& open : stack)
      if (open.discard && open.element != this) DeleteElementChain(open.element);
    throw;
  }
}

void DropBuilt::operator()(platform::ArchiveObject* object) const {
  if (!object) return;
  if (doc && doc->m_pCurrentPart &&
      static_cast<platform::ArchiveObject*>(doc->m_pCurrentPart) == object)
    doc->m_pCurrentPart = nullptr;
  delete object;
}

}  // namespace skemora
