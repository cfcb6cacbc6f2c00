#pragma once
// A project's text written to a file and read from it into a new project, as a saved project
// is opened again: the blocks' round trips go through it.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/TestSupport.h"
#include "zantrax/core/objdef.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/projects/CircuitProject.h"

namespace zxtest {

// The new project, titled "<name>.cpr"; null when the text does not read (the caller deletes
// the project with DeleteElement).
inline zantrax::CCircuitProject* ThroughAFile(const std::string& text, const std::string& name) {
  const std::filesystem::path file =
      std::filesystem::path(platform::testing::TempDir()) / (name + ".cpr");
  std::ofstream(file, std::ios::binary) << text;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  auto* back = new zantrax::CCircuitProject;
  back->SetTitle(name + ".cpr");
  if (!zantrax::LoadProjectText(read.str(), back)) {
    zantrax::DeleteElement(back);
    return nullptr;
  }
  return back;
}

inline zantrax::CCircuitProject* ThroughAFile(zantrax::CCircuitProject& project,
                                              const std::string& name) {
  return ThroughAFile(std::string(project.WriteText(false)), name);
}

}  // namespace zxtest
