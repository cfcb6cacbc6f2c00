#pragma once
// The IVEX pin file: records of a header line (part name, two ignored words, the rest of the
// line ignored) and pin entries "(name)" each followed by one to five quoted field words.
//
//   IvexPinFileReader reader(file);
//   IvexPinRecord record;
//   while (reader.Next(record)) { ... record.partName, record.pins ... }
#include <cstdio>
#include <string>
#include <vector>

namespace kettrin {

// A word of a pin file holds at most this many characters; the rest is the next word.
inline constexpr std::size_t kPinFileWordLength = 1000;

struct IvexPinRecord {
  std::string partName;
  std::vector<std::string> pins;  // without their parentheses, in file order
};

// Words are separated by blanks, tabs and line ends; a "{" or ";" where a word would start is a
// comment to the line end. A record ends at the first word that neither opens a pin entry nor
// is a field where one may stand; that word is the next record's part name. A word that does
// not open a pin entry where one must start, or a pin entry's first word after it that is
// neither a field nor a pin, ends the record too, so a malformed file never reads out of step.
class IvexPinFileReader {
 public:
  explicit IvexPinFileReader(std::FILE* file) : file_(file) {}
  // The next record; false at the end of the stream.
  bool Next(IvexPinRecord& record);

 private:
  std::string ReadWord();
  void SkipRestOfLine();
  std::string TakeWord();

  std::FILE* file_;
  std::string pending_;
  bool atLineEnd_ = true;  // the last word read ended its line (or the stream)
};

// The pin name with its sign moved to the other end: "+IN" to "IN+", "IN+" to "+IN", "-IN" to
// "IN-", "IN-" to "-IN"; a name without a sign at either end unchanged.
std::string MoveIvexPinSign(const std::string& pin);

inline constexpr const char* kPinMatchesLogName = "pinMatches.txt";
inline constexpr const char* kPinMatchesWritten =
    "pinMatches written to file named pinMatches.txt in the current working directory";
inline constexpr const char* kPinNotFound = "\t**NotFound**\t";

// Every record of the pin file from where the stream stands against the first device whose
// name begins with the record's part name (bound prefix, table order): per pin, in file order,
// "part\tpin\tdevice\tsymbol pin" for the first part pin whose symbol pin carries the name in
// any letter case (else its sign moved), or "part\tpin\t**NotFound**\t". pinMatches.txt (CR
// LF) in the working folder and its message only when there are lines; a record no device
// begins with gives none. Both part lists are emptied. 0 without a stream, else 1.
int CheckIvexPinFile(std::FILE* file);

}  // namespace kettrin
