// The project block, its schematic entries and references, and the load of a project text.
#include <algorithm>

#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/core/DeviceTypes.h"
#include "zantrax/parsetree/ElementFamily.h"
#include "zantrax/parsetree/ParseProject.h"
#include "zantrax/parsetree/ProjectRecords.h"

namespace zantrax {

namespace {

bool ProjectElementsIs(const CString& name, std::string_view wanted) { return platform::IEquals(name, wanted); }

// Builds each property child and hands it to apply; the property is released after.
template <typename Apply>
void ForEachProperty(CParseElement& element, ParseProject* project, Apply apply) {
  for (CParseElement* child = element.m_firstChild; child; child = child->m_next) {
    if (!child->IsPropertyPE()) continue;
    CElementInList* built = child->Build(project);
    if (!built) continue;
    // The property is gone after the release below, so apply must copy what it needs and keep no
    // reference into it.
    if (built->IsProp()) apply(*static_cast<CProp*>(built));
    built->Release();
  }
}

// Names match without regard to case, and an unknown name changes nothing. For isexplicit the
// presence of the property is enough, whatever its value, whereas ApplyNetRef reads the value.
void ApplyPartRef(PartRefRecord& ref, const CProp& prop) {
  const CString& name = prop.m_name;
  if (ProjectElementsIs(name, "refname"))
    ref.m_refName = PropText(prop);
  else if (ProjectElementsIs(name, "spicename"))
    ref.m_spiceName = PropText(prop);
  else if (ProjectElementsIs(name, "isexplicit"))
    ref.m_isExplicit = true;
  else if (ProjectElementsIs(name, "numnodes"))
    ref.m_numNodes = static_cast<std::int16_t>(prop.m_value.GetInteger());
  else if (ProjectElementsIs(name, "type"))
    ref.m_type = static_cast<std::int16_t>(DeviceTypeFromName(PropText(prop)));
}

void ApplyNetRef(NetRefRecord& ref, const CProp& prop) {
  const CString& name = prop.m_name;
  if (ProjectElementsIs(name, "name"))
    ref.m_name = PropText(prop);
  else if (ProjectElementsIs(name, "isexplicit"))
    ref.m_isExplicit = prop.m_value.GetFlag();
  else if (ProjectElementsIs(name, "isdigital"))
    ref.m_isDigital = prop.m_value.GetFlag();
}

// Cuts after the last slash, backslash or colon: "C:\work\amp.sch" gives "amp.sch" and "C:amp.sch"
// gives the same. A path without a separator comes back whole, and one that ends in a separator
// gives an empty name.
std::string FileNamePart(std::string_view path) {
  auto cut = path.find_last_of("/\\:");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace

CElementInList* CPartRefPE::Build(ParseProject* project) {
  auto* ref = new PartRefRecord;
  ForEachProperty(*this, project, [ref](const CProp& prop) { ApplyPartRef(*ref, prop); });
  return ref;
}

CElementInList* CNetRefPE::Build(ParseProject* project) {
  auto* ref = new NetRefRecord;
  ForEachProperty(*this, project, [ref](const CProp& prop) { ApplyNetRef(*ref, prop); });
  return ref;
}

CElementInList* CSchematicPE::Build(ParseProject* project) {
  auto* entry = new SchematicEntryRecord;
  for (CParseElement* child = m_firstChild; child; child = child->m_next) {
    if (child->IsCktDocPE()) {
      auto* circuit = static_cast<CCktDocPE*>(child);
      // The circuit text is taken over from the tree element, which is left empty, so a second
      // build of the same tree would not find it again. A "text" property fills the same field,
      // and whichever child comes later wins.
      entry->m_embeddedText = circuit->m_text;
      circuit->m_text.clear();
      continue;
    }
    CElementInList* built = child->Build(project);
    if (!built) continue;
    if (built->IsProp()) {
      const auto& prop = *static_cast<CProp*>(built);
      const CString& name = prop.m_name;
      if (ProjectElementsIs(name, "title")) {
        entry->m_title = PropText(prop);
        // Keeps a title that is present but empty apart from no title at all: (prop title "")
        // gives an empty m_title with this flag set.
        entry->m_hasTitle = true;
      } else if (ProjectElementsIs(name, "path")) {
        entry->m_pathName = PropText(prop);
        entry->m_fileName = FileNamePart(entry->m_pathName);
      } else if (ProjectElementsIs(name, "datetime")) {
        entry->m_fileTime = prop.m_value.GetDouble();
      } else if (ProjectElementsIs(name, "isOpenForm")) {
        entry->m_formOpen = prop.m_value.GetFlag();
      } else if (ProjectElementsIs(name, "text")) {
        entry->m_embeddedText = PropText(prop);
      }
      built->Release();
    } else if (child->IsPartRefPE()) {
      // The list receives its own copy of the record, which is why the built one can be released
      // straight away.
      entry->m_partRefs.push_back(*static_cast<PartRefRecord*>(built));
      built->Release();
    } else if (child->IsNetRefPE()) {
      entry->m_netRefs.push_back(*static_cast<NetRefRecord*>(built));
      built->Release();
    } else {
      DropBuilt(child, built);
    }
  }
  return entry;
}

CElementInList* CSchematicTextPE::Build(ParseProject*) { return NoBuild(); }
CElementInList* CWirePE::Build(ParseProject*) { return NoBuild(); }

CElementInList* CCircuitProjectPE::Build(ParseProject* project) {
  // Inside a lone value there is no project to build into.
  if (!project) return nullptr;
  return project->BuildProjectBlock(*this);
}

void CParseTree::LoadProject(ParseProject* project) {
  if (!project) {
    ZX_ASSERT(project);
    return;
  }
  // BeginLoad and EndLoad bracket the whole walk, and CompleteLoadedBlock runs between them, right
  // after the Build that produced the project block. That block is not dropped here, unlike other
  // built elements.
  project->BeginLoad();
  for (CParseElement* e = m_head; e; e = e->m_next) {
    CElementInList* built = e->Build(project);
    if (!built) continue;
    if (built->IsCircuitProject())
      project->CompleteLoadedBlock();
    else
      CParseElement::DropBuilt(e, built);
  }
  project->EndLoad();
}

// Lists the part references that are direct children of the first block, without loading a
// project; those nested inside a schematic are not visited. Text that cannot be read gives an
// empty list and no message, unlike LoadProjectText.
std::vector<PartRefRecord> ReadProjectPartRefs(std::string_view text) {
  std::vector<PartRefRecord> refs;
  CParseTree tree;
  try {
    tree.ReadText(text);
  } catch (const TextRangeError&) {
    return refs;
  } catch (const ParseNestingError&) {
    return refs;
  }
  CParseElement* head = tree.Head();
  if (tree.IsMalformed() || !head || head->m_type != ParseElementType::CircuitProject) return refs;
  for (CParseElement* child = head->m_firstChild; child; child = child->m_next) {
    if (!child->IsPartRefPE()) continue;
    // A null project is enough here: a part reference only hands it on to its property children.
    CElementInList* built = child->Build(nullptr);
    if (!built) continue;
    refs.push_back(*static_cast<PartRefRecord*>(built));
    built->Release();
  }
  return refs;
}

// Every check on the text comes before LoadProject, so a text that is refused leaves the project
// untouched. Keep new checks above that call.
bool LoadProjectText(std::string_view text, ParseProject* project) {
  CParseTree tree;
  try {
    tree.ReadText(text);
  } catch (const TextRangeError& e) {
    platform::Error("The project text ends before its last block is closed (position " +
                    std::to_string(e.position()) + ").");
    return false;
  } catch (const ParseNestingError& e) {
    platform::Error(std::string("The project text cannot be read: ") + e.what() + ".");
    return false;
  }
  // Malformed content is recorded in the tree, not thrown, so a ReadText that returns normally
  // still has to be followed by this test.
  if (tree.IsMalformed()) {
    platform::Error("The project text cannot be read: it is malformed at position " +
                    std::to_string(tree.MalformedAt()) + ".");
    return false;
  }
  if (!tree.Head() || tree.Head()->m_type != ParseElementType::CircuitProject) {
    platform::Error("The project text holds no project.");
    return false;
  }
  // A parenthesis too many closes the project early: what follows would be lost unsaid.
  const auto end = static_cast<std::size_t>(std::max(tree.EndOfHead(), 0));
  // Trailing white space and NUL characters are accepted, while a stray ")" or a second block
  // refuses the load. The position reported is where the project block ends, not where the extra
  // character stands.
  for (std::size_t i = end; i < text.size(); ++i) {
    if (platform::IsAsciiSpace(text[i]) || text[i] == '\0') continue;
    platform::Error("The project text goes on after its project block ends (position " +
                    std::to_string(end) + ").");
    return false;
  }
  tree.LoadProject(project);
  return true;
}

}  // namespace zantrax
