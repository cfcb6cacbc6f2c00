#pragma once
// The parts of an Eagle library script every export command shares (the header with its layer
// table and the three shared power symbols, the numbered dummy packages) and the run's package
// look-ups: the Eagle package map, the CADSTAR alias map and a database package by Eagle name.
//
//   kettrin::EagleScriptFile file(path);          // every "\n" reaches the disk as CR LF
//   kettrin::WriteEagleScriptHeader(file);
//   kettrin::BuildEaglePackageMap();              // once per run, over the open database
//
// The maps are the context's (KettrinContext::eaglePackageMap, cadstarAliasMap) with their
// built marks; findings go to KettrinContext::g_errorLog, the run's Eagle message list.
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "skemora/CPackage.h"

namespace kettrin {

inline constexpr int kEagleDummyPackageCount = 50;
inline constexpr const char* kEaglePackageNotFoundFormat = "Package not found: \t%s\t%s\t%s";

// A script file opened for writing (created or emptied): each "\n" written is stored as
// CR LF, a "\r\n" already in the text stays one line end. !good() when it could not be opened.
class EagleScriptFile : public std::ostream {
 public:
  explicit EagleScriptFile(const std::string& path);
  bool IsOpen() const { return buffer_.IsOpen(); }
  void Close();

 private:
  class CrLfBuffer : public std::streambuf {
   public:
    explicit CrLfBuffer(const std::string& path);
    bool IsOpen() const { return file_.is_open(); }
    void Close();

   protected:
    int_type overflow(int_type c) override;
    int sync() override;

   private:
    std::filebuf file_;
    bool afterCr_ = false;
  };
  CrLfBuffer buffer_;
};

// The header, assembled and written in one write.
void WriteEagleScriptHeader(std::ostream& file);
std::string EagleScriptHeaderText();
// One two-pin power symbol: topPin above at (0 7.62), bottomPin below at (0 -7.62), ">NAME"
// and the two pin names as texts on layer 95.
std::string WriteEaglePowerSymbol(const std::string& symbol, const std::string& topPin, const std::string& bottomPin);
// The header, then "dummy_0" to "dummy_<count-1>" (dummy_n has the pads '0' to 'n-1' 2.54 apart
// downward from y 0); never fewer than kEagleDummyPackageCount.
void WriteEagleDummyPackages(std::ostream& file, int count = kEagleDummyPackageCount);

// The Eagle package map over every PackageNew row and its "Eagle" aliases, unless built already
// in this run: keys MakeEagleKey(alias, library) and the bare alias name, value the package's
// trimmed name. A key met again takes the later package only when it begins with "DIP", "SO"
// or "TO" (in that order) and the mapped one does not.
void BuildEaglePackageMap();
// The map built anew (database changes since the first build reach it).
void RebuildEaglePackageMap();
// The CADSTAR alias map ([Alias] of each "cadstar" alias row, untrimmed, to its package's
// trimmed name; the first row of an alias wins), unless built already in this run.
void BuildCadstarAliasMap();
// The database package the Eagle package stands for: the map's value of MakeEagleKey(name,
// library), else of the bare name, restored by name. Null, with "Package not found: ..." on
// the message list, when there is none.
std::unique_ptr<skemora::CPackage> FindEaglePackage(const std::string& name, const std::string& library);

}  // namespace kettrin
