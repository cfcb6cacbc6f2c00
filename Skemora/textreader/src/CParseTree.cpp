/*
 * Turns the text's nested lists into a chain of elements and runs their builds. ReadText lets
 * CreateElement choose the root's class from its keyword; the root's own reader then consumes the
 * rest of the list from the position left behind. The finished root hangs on root_, which the
 * build methods walk in order and the tree frees. Errors while reading reach the caller as
 * exceptions, while a failed build mostly ends in a message box.
 */
#include "skemora/CParseTree.h"

#include <exception>
#include <new>

#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CElementInList.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/DrawingRebuild.h"
#include "skemora/KeywordTable.h"
#include "skemora/ReaderContext.h"
#include "skemora/SexprTokens.h"

namespace skemora {

CParseTree::CParseTree() = default;

CParseTree::~CParseTree() { SetRoot(nullptr); }

void CParseTree::SetRoot(CParseElement* root) {
  CParseElement* old = root_;
  root_ = root;
  DeleteElementChain(old);
}

CParseElement* CParseTree::CreateElement(std::string_view text, long& pos) {
  return CreateElementIn(this, text, pos);
}

// Leaves pos just after the keyword, where the element's reader goes on: for "(Part R1" the search
// finds index 0, reading starts at 1 and the keyword looked up is "part". The caller owns the
// element, which hangs in no list yet.
CParseElement* CParseTree::CreateElementIn(CParseTree* tree, std::string_view text, long& pos) {
  // A negative position (the "no list found" index of the callers) searches from the start;
  // one beyond the end is a read past the end.
  const long from = pos < 0 ? 0 : pos;
  CheckPosition(text, from);
  const std::size_t open = text.find('(', static_cast<std::size_t>(from));
  pos = open == std::string_view::npos ? 0 : static_cast<long>(open) + 1;
  SkipSpace(text, pos);
  char lastChar = '\0';
  const std::string keyword =
      std::string(platform::Trim(platform::AsciiLower(ReadParseToken(text, pos, lastChar))));

  const ElementClassInfo* cls = LookUpKeyword(keyword);
  // An unknown keyword gets the generic class and stays in the tree. One the table maps to
  // kNoElementClass gets a plain element, which the readers recognise by the address of its class
  // and drop.
  if (!cls) cls = &kGenericElementClass;
  CParseElement* element = nullptr;
  if (cls != &kNoElementClass)
    if (ElementFactory factory = FindElementFactory(cls->name)) element = factory();
  if (!element) element = new CParseElement;
  element->class_ = cls;
  element->tree_ = tree;
  element->quoted_ = 0;
  // The flag lives in the reader context, not in the element, so it stays set even if this list is
  // dropped.
  if (keyword == "bus") TextReaderContext().busSeen = true;
  return element;
}

// The old tree goes first, so a text that fails to read leaves the tree empty. Until the last line
// the new root belongs to this method, which has to delete it on each early way out.
void CParseTree::ReadText(std::string_view text) {
  SetRoot(nullptr);
  const std::size_t first = text.find('(');
  if (first == std::string_view::npos) throw ParseError("the text holds no list", 0);
  long pos = static_cast<long>(first);
  CParseElement* root = CreateElement(text, pos);
  try {
    if (root->HasGenericReader()) {
      root->ReadChildren(text, pos);
    } else {
      DepthGuard guard(this, pos);
      root->ReadChildren(text, pos);
    }
  } catch (...) {
    DeleteElementChain(root);
    throw;
  }
  // A root whose keyword has no element class is no error: its text is consumed and root_ stays
  // null, so the build methods find nothing to walk.
  if (&root->GetRuntimeClass() == &kNoElementClass) {
    DeleteElementChain(root);
    return;
  }
  root_ = root;
}

CParseTree::DepthGuard::DepthGuard(CParseTree* tree, long pos) : tree_(tree) {
  if (!tree_) return;
  // The throw comes before the count goes up. A constructor that throws runs no destructor, so
  // counting first would leave the depth one too high for good.
  if (tree_->readerDepth_ >= kMaxReaderDepth)
    throw ParseError("the lists of the text are nested too deeply", pos);
  ++tree_->readerDepth_;
}

CParseTree::DepthGuard::~DepthGuard() {
  if (tree_) --tree_->readerDepth_;
}

void CParseTree::BuildAll(CCktDoc* doc, bool flag) {
  for (CParseElement* e = root_; e; e = e->Next()) {
    try {
      e->Build(doc, flag);
    } catch (const std::exception&) {
      platform::ShowMessage("Couldn't build schematic.", kApplicationCaption);
      return;
    }
  }
}

// Returns false without a document or after a reported failure. Objects placed before the failure
// stay in the document, as nothing is rolled back.
bool CParseTree::BuildAllForInsert(CCktDoc* doc, bool flag) {
  if (!doc) return false;
  try {
    for (CParseElement* e = root_; e; e = e->Next()) {
      platform::ArchiveObject* built = e->BuildForInsert(doc, flag);
      if (!built) continue;
      if (auto* part = dynamic_cast<CPart*>(built); part && part->IsPart()) {
        doc->AddPart(part, false);
      } else if (auto* label = dynamic_cast<CLetter*>(built)) {
        doc->AddLetter(label);
      } else {
        DisposeUnclaimedIn(*doc, *e, built);
      }
    }
  } catch (const std::bad_alloc&) {
    // bad_alloc is itself a std::exception, so this handler has to stand before the general one to
    // reach the caller.
    throw;
  } catch (const std::exception&) {
    platform::ShowMessage("Couldn't build circuit.", kApplicationCaption);
    return false;
  }
  return true;
}

// Returns the first object that accept takes, which ends the walk, so later elements are not
// built. A rejected object is deleted only if disposable agrees.
template <class Accept, class Disposable>
platform::ArchiveObject* CParseTree::BuildFirst(CCktDoc* doc, const char* failure, Accept accept,
                                                Disposable disposable) {
  if (!doc) return nullptr;
  try {
    for (CParseElement* e = root_; e; e = e->Next()) {
      platform::ArchiveObject* built = e->Build(doc, false);
      if (!built) continue;
      if (accept(*built)) return built;
      if (disposable(*built)) delete built;
    }
  } catch (const std::exception&) {
    platform::ShowMessage(failure, kApplicationCaption);
  }
  return nullptr;
}

platform::ArchiveObject* CParseTree::BuildPartTemplate(CCktDoc* doc) {
  return BuildFirst(
      doc, "Couldn't build circuit.",
      [](const platform::ArchiveObject& built) {
        return built.GetRuntimeClass().name == "CPartTemplate";
      },
      [](const platform::ArchiveObject&) { return false; });
}

platform::ArchiveObject* CParseTree::BuildSourceBehavior(CCktDoc* doc) {
  // A behaviour that is no source is a new object of this build's: it is deleted.
  const auto asElement = [](const platform::ArchiveObject& built) {
    return dynamic_cast<const CElementInList*>(&built);
  };
  return BuildFirst(
      doc, "Couldn't build transient.",
      [&](const platform::ArchiveObject& built) {
        const CElementInList* element = asElement(built);
        return element && element->IsSource();
      },
      [&](const platform::ArchiveObject& built) {
        const CElementInList* element = asElement(built);
        return element && element->IsBehavior();
      });
}

}  // namespace skemora
