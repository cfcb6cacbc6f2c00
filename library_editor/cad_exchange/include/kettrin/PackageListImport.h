#pragma once
// The package list of a PCB tool against the parts database: its reader, and the name
// shortening the IVEX part checks match devices with.
//
//   PackageListReader reader(file);
//   PackageListRecord record;
//   while (reader.Next(record)) { ... record.partName, record.packages ... }
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace kettrin {

// Up to three trailing non-digit characters dropped so that the name ends in a digit; the name
// unchanged when it has at most one character or no such ending exists ("74LS00N" to "74LS00",
// "MAX232ACPE" stays).
std::string TrimPartSuffix(const std::string& name);

// A word of a package list holds at most this many characters; the rest is the next word.
inline constexpr std::size_t kPackageListWordLength = 1000;

// One record of a package list: a part name and the packages listed for it, in order.
struct PackageListRecord {
  std::string partName;
  std::vector<std::string> packages;
};

// Reads a package list from where the stream stands. A record is a first word (ignored), the
// part name and the package names; words are ended by blank, tab, CR, LF, "(", ")", "\" or ",",
// a record by a line end, a "\" or the end of the stream. A "{" or ";" where a record starts is
// a comment to the line end; blank lines are skipped. Empty words (two separators in a row)
// name nothing and are passed over as packages; a record without a part name is passed over.
class PackageListReader {
 public:
  explicit PackageListReader(std::FILE* file) : file_(file) {}
  // The next record with a part name; false at the end of the stream.
  bool Next(PackageListRecord& record);

 private:
  int Get();
  void Unget(int ch);
  // Skips blank lines and comments; false at the end of the stream.
  bool SkipToRecord();
  // A word after blanks and tabs; ended says whether the separator ended the record.
  std::string ReadWord(bool& ended);

  std::FILE* file_;
  int pending_ = EOF;
  bool hasPending_ = false;
};

}  // namespace kettrin

namespace skemora {
class CLibrary;
}

namespace kettrin {

inline constexpr const char* kFoundPartsLogName = "foundParts.txt";
inline constexpr const char* kFoundPartsWritten =
    "g_foundPartsList written to file named foundParts.txt in the current working directory";
inline constexpr const char* kPackagesUploaded = "packages successfully uploaded";

// Reads the package list from where the stream stands against the parts database: every part
// name goes to the found or the missing list, missingParts.txt and foundParts.txt are written
// in the working folder (missing first). When storing, every listed package not known by that
// name (letter case ignored) is added, each found part with packages is stored with the last
// one (one conflict mode for the run, starting at "ask"), and "packages successfully uploaded"
// ends the run. A check changes nothing. Both part lists are emptied first and last. 1.
int ImportPackageList(std::FILE* file, bool checkOnly);

// A PCB tool's model file read as a manufacturer library (the defaults asked, the models and
// the parts of its wrapped subcircuits stored), then missingParts.txt and foundParts.txt of the
// lower-case names it met whose part was missing or found. Both part lists are emptied first
// and last. The library, or null after "File could not be opened." with no log written.
std::unique_ptr<skemora::CLibrary> ImportSuperPcbModelFile(const std::string& path);

}  // namespace kettrin
