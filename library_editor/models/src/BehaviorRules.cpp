/*
 * Connects the shared behaviour and model code to the library editor and turns colon-separated
 * category paths into category ids. UseLibraryEditorBehaviorRules fills the hooks of the two
 * shared contexts, and GetOrAddCategoryPath is itself one of those hooks. The lambdas capture
 * nothing and fetch KettrinContext when they run. A path lookup works on the current parts
 * database and may write new category rows to it.
 */
#include "kettrin/BehaviorRules.h"

#include <string_view>

#include "common/CCategory.h"
#include "common/CCategoryTree.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SharedRoutines.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Recordset.h"
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/ModelsContext.h"
#include "skemora/PartsDatabase.h"

namespace kettrin {

namespace db = platform::db;

namespace {

// Adds the category under the parent's row; its new id.
std::int64_t AddCategoryRow(db::Database& database, const std::string& name,
                            const std::string& fullPath, std::int64_t parentID, int position) {
  // The category row goes in first because the relation row needs its id, which is read before
  // another insert can follow.
  db::Recordset categories(&database);
  categories.Open(db::OpenType::Dynaset, "categories");
  categories.AddNew();
  categories.SetFieldValue("name", db::Value(name));
  categories.SetFieldValue("fullPath", db::Value(fullPath));
  categories.SetFieldValue("bCategory", db::Value(true));
  categories.SetFieldValue("bOpen", db::Value(false));
  categories.Update();
  const std::int64_t id = categories.GetLastInsertId();
  categories.Close();
  db::Recordset relations(&database);
  relations.Open(db::OpenType::Dynaset, "category parents");
  relations.AddNew();
  relations.SetFieldValue("parentID", db::Value(parentID));
  relations.SetFieldValue("childID", db::Value(id));
  relations.SetFieldValue("position", db::Value(std::int64_t{position}));
  relations.Update();
  relations.Close();
  return id;
}

}  // namespace

// With only "Analog" present, "Analog:Filters:Active" adds Filters at the end of Analog's
// children, then Active under Filters' new id at position 0. The result is the id of the last
// named step, or -1 for an empty path, no database or a tree without a root. A path of colons
// alone gives the root's id.
std::int64_t GetOrAddCategoryPath(const std::string& path) {
  skemora::CPartsDatabase& pdb = skemora::CPartsDatabase::Current();
  db::Database* database = pdb.GetDatabase();
  if (path.empty() || !database) return -1;
  pdb.LoadCategoryTree();
  const common::CCategory* at = pdb.GetCategoryTree().GetRoot();
  if (!at) return -1;
  std::int64_t id = at->ID;
  bool added = false;
  std::string walked;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = path.find(':', start);
    const std::string step =
        path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (step.empty()) {
      // "Analog::X" and a trailing ":" name no category of their own.
      if (end == std::string::npos) break;
      start = end + 1;
      continue;
    }
    walked += (walked.empty() ? "" : ":") + step;
    const common::CCategory* child = at ? at->FindChild(step) : nullptr;
    if (child) {
      id = child->ID;
    } else {
      id = AddCategoryRow(*database, step, walked, id,
                          at ? static_cast<int>(at->children.size()) : 0);
      added = true;
    }
    // Null after an added step, so the steps that follow are added without a lookup, each under
    // the id just returned.
    at = child;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Reloading waits until the walk is over because "at" points into the loaded tree.
  if (added) pdb.LoadCategoryTree();
  return id;
}

void UseLibraryEditorBehaviorRules() {
  skemora::BehaviorsContext& behaviors = skemora::Behaviors();
  behaviors.libraryEditorRules = true;
  behaviors.categoryPathToID = GetOrAddCategoryPath;
  behaviors.digitalKinds = &KettrinContext::Get().digitalKinds;
  behaviors.findParamSubDefinition = [](const std::string& name) {
    return KettrinContext::Get().modelTypes.FindParamSubByName(name);
  };
  behaviors.addParamSubDefinition = [](skemora::CParamSubModelType* definition) {
    return KettrinContext::Get().modelTypes.AddParamSub(definition);
  };
  behaviors.subcktPinReader = [](skemora::CBehavior& behavior, const std::string& text) {
    std::string normal = platform::AsciiLower(platform::Trim(text));
    NormaliseSubcktText(normal);
    return ParseSubcktPins(behavior, normal);
  };
  skemora::ModelsContext& models = skemora::ModelsCtx();
  // This hook and the next are set only when empty, so a handler installed earlier stays; the
  // assignments above replace whatever was there.
  if (!models.askMergeConflict)
    models.askMergeConflict = [](const std::string& itemType, const std::string& itemName,
                                 std::int16_t& mode) {
      // The hook's mode is 16 bits wide and the resolver takes an int, so a changed mode reaches
      // the caller only through the copy back.
      int asked = mode;
      const bool replace = ResolveMergeConflict(itemType, itemName, asked);
      mode = static_cast<std::int16_t>(asked);
      return replace;
    };
  if (!models.databaseMessageSink)
    models.databaseMessageSink = [](const std::string& message) {
      KettrinContext& context = KettrinContext::Get();
      context.LogError(message);
      if (context.messageBoxes) platform::Alert(message);
    };
}

}  // namespace kettrin
