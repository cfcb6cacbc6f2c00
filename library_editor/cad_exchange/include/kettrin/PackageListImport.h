#pragma once
// The package list of a PCB tool against the parts database: its reader, and the name
// shortening the IVEX part checks match devices with.
//
//   PackageListReader reader(file);
//   PackageListRecord record;
//   while (reader.Next(record)) { ... record.partName, record.packages ... }
#include <cstdio>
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
