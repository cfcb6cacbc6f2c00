#pragma once
// Process state of the main program's parts database module, in one place; the test main
// resets it before every test (platform/Contexts.h).
namespace common {
class CCategoryTree;
}  // namespace common

namespace zantrax {

using common::CCategoryTree;

class TDataModule1;

struct PartsDbContext {
  static PartsDbContext& Get();
  // No module and no tree.
  void Reset();

  // The one data module; set by its constructor, cleared by its destructor. Not owned.
  TDataModule1* dataModule = nullptr;
  // The application's category tree, which the path operations read; set by the application
  // object. Not owned.
  CCategoryTree* categoryTree = nullptr;
};

// The data module; null until the main window has made it.
inline TDataModule1* DataModule1() { return PartsDbContext::Get().dataModule; }

}  // namespace zantrax
