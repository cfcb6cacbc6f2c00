#pragma once
// A copy of the build's starter parts database opened once and shared by the control's stores
// and the application's record sets (as the program shares it), the process model types loaded
// as the library editor loads them, and model files written into the test's folder. Test code
// only.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "StarterDatabaseCopy.h"
#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelFiles.h"
#include "kettrin/ModelLibrary.h"
#include "kettrin/ProcessModelTypes.h"
#include "platform/TestSupport.h"
#include "skemora/CLibrary.h"
#include "skemora/CPrimitiveModelType.h"

namespace kettrin::testing {

class ModelLibraryFixture : public StarterDatabaseCopy {
 protected:
  void SetUp() override {
    StarterDatabaseCopy::SetUp();
    KettrinContext& context = KettrinContext::Get();
    context.Reset();
    context.SetCurrentDatabase(pdb->GetDatabase());
    context.Sets().AttachDatabase(pdb->GetDatabase());
    UseApplicationForModelTypes();
    UseApplicationForModelFiles();
    std::istringstream rows(Sql("SELECT id, modelID FROM \\\"Spice model defn\\\""));
    for (std::string row; std::getline(rows, row);) {
      const auto comma = row.find(',');
      auto* type = new skemora::CPrimitiveModelType;
      ASSERT_TRUE(type->RestoreDB(std::stoll(row.substr(0, comma)), false)) << row;
      context.modelTypes.Add(type, std::stoi(row.substr(comma + 1)));
    }
    context.showNotes = true;
    context.g_errorText.Empty();
    platform::testing::Messages().Clear();
  }
  void TearDown() override { KettrinContext::Get().Reset(); }

  std::string WriteModelFile(const std::string& name, const std::string& text) {
    const std::string file = dir + "/" + name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // The file written and opened as the import commands open it (text kind).
  std::unique_ptr<skemora::CLibrary> Open(const std::string& text,
                                          const std::string& name = "models.lib") {
    KettrinContext::Get().libraryKind = skemora::CLibrary::kLoadLibraryText;
    return OpenLibrary(WriteModelFile(name, text).c_str());
  }
  static std::string ErrorText() { return KettrinContext::Get().g_errorText.GetText(); }
  // "parent,child,IsSubckt" of every dependency row of the parent, by child name.
  std::string DependencyRows(const std::string& parent) {
    return Sql(
        "SELECT p.name, c.name, c.IsSubckt FROM [Dependency relationships] d JOIN [subcircuit "
        "names] p ON p.ID = d.parent JOIN [subcircuit names] c ON c.ID = d.child WHERE p.name = '" +
        parent + "' ORDER BY c.name;");
  }
};

}  // namespace kettrin::testing
