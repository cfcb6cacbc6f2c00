#pragma once
// The parse tree of one circuit text: read in one pass into elements, built in a second.
#include <string>
#include <string_view>

#include "skemora/CParseElement.h"

namespace platform {
class ArchiveObject;
}

namespace skemora {

class CCktDoc;

// Caption of the build drivers' messages.
inline constexpr const char* kApplicationCaption = "skemora_test";

class CParseTree {
 public:
  // Deepest nesting of elements of a class: of readers that call one another, and of the
  // elements the generic reader reads, whose builds call one another (lists of unknown
  // keywords, which build nothing, do not count).
  static constexpr int kMaxReaderDepth = 1000;

  CParseTree();
  CParseTree(const CParseTree&) = delete;
  CParseTree& operator=(const CParseTree&) = delete;
  // Deletes every element, iteratively.
  ~CParseTree();

  // Creates the element for the list at or after pos; pos then stands after the keyword.
  // The element is linked nowhere and has read nothing. Keywords with no element class
  // ("project", "graph") give an element of kNoElementClass, which readers drop.
  CParseElement* CreateElement(std::string_view text, long& pos);
  // The same, recording the given tree (may be null) in the element.
  static CParseElement* CreateElementIn(CParseTree* tree, std::string_view text, long& pos);

  // The reading order of every text: the first list of the text becomes the root (text after
  // it is not read). Raises ParseError for a text without a list or one cut off inside a list;
  // the tree is then left empty.
  void ReadText(std::string_view text);

  CParseElement* Root() const { return root_; }
  // Takes ownership; the previous root (with its siblings) is deleted.
  void SetRoot(CParseElement* root);
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Build drivers. A failing build shows "Couldn't build schematic." (and so on) and ends the
  // walk; objects built before stay where their builds put them.
  void BuildAll(CCktDoc* doc, bool flag);
  // The walk of a text inserted into a document (a design text, the internal scrap): each
  // top-level element's BuildForInsert; a part joins the document (AddPart, reading mode), a
  // label its labels, a wire its build entered into the document's wires stays there, anything
  // else (another wire too) is freed. A failing build shows "Couldn't build circuit." once and
  // ends the walk (false); what was built before stays. Nothing without a document.
  bool BuildAllForInsert(CCktDoc* doc, bool flag);
  // The first top-level result whose class is "CPartTemplate"; null without a document.
  platform::ArchiveObject* BuildPartTemplate(CCktDoc* doc);
  // The first top-level result that is a source behaviour; null without a document. A
  // behaviour built before it that is no source is deleted.
  platform::ArchiveObject* BuildSourceBehavior(CCktDoc* doc);

  // Guards the nesting of element readers that recurse: construct one around a call of a
  // child's ReadChildren from a custom reader.
  class DepthGuard {
   public:
    DepthGuard(CParseTree* tree, long pos);
    ~DepthGuard();
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

   private:
    CParseTree* tree_;
  };

 private:
  // The first top-level result accept takes; the results before it that disposable answers
  // true for are deleted, the others left where their builds put them.
  template <class Accept, class Disposable>
  platform::ArchiveObject* BuildFirst(CCktDoc* doc, const char* failure, Accept accept,
                                      Disposable disposable);

  CParseElement* root_ = nullptr;
  std::string name_;
  int readerDepth_ = 0;
};

}  // namespace skemora
