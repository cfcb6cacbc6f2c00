#pragma once
// The page folders of the wizards' template circuits: each page's templates are in its folder
// of the program's folder or of the wizard folder ("Wizard Dir"), made by the build from the
// reviewed source files of partsdata/wizards/ (one per folder). Template files are circuit text
// (".scm").
namespace zantrax {

inline constexpr const char* kStepAttnFolder = "Stepped Attenuators/";
inline constexpr const char* kDCPSFolder = "PS/";
inline constexpr const char* kMiscOpAmpFolder = "OpAmp Circuits/";
inline constexpr const char* kTubeCirFolder = "Basic Tube Circuits/";
inline constexpr const char* kFilterFolder = "Filters/";

}  // namespace zantrax
