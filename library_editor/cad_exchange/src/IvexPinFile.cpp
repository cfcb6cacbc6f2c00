/*
 * Splits an Ivex pin file into records of a part name and its pins, working on blank-separated
 * words. Next has to read one word too far to see where a pin or record ends; that word waits in
 * pending_ and TakeWord hands it out first on the next request.
 */
#include "kettrin/IvexPinFile.h"

namespace kettrin {

std::string IvexPinFileReader::ReadWord() {
  if (!file_) return {};
  int ch = std::fgetc(file_);
  for (;;) {
    while (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') ch = std::fgetc(file_);
    // A comment is recognised only where a word would start; inside a word both characters are
    // ordinary text.
    if (ch != '{' && ch != ';') break;
    while (ch != EOF && ch != '\n') ch = std::fgetc(file_);
  }
  char word[kPinFileWordLength];
  std::size_t length = 0;
  while (ch != EOF && ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') {
    word[length++] = static_cast<char>(ch);
    // A word that fills the buffer is returned at once, and its remaining characters come back as
    // the next word.
    if (length == kPinFileWordLength) {
      atLineEnd_ = false;
      return std::string(word, length);
    }
    ch = std::fgetc(file_);
  }
  // The character that ended the word is already consumed. Remembering a line end here keeps
  // SkipRestOfLine from swallowing the following line.
  atLineEnd_ = ch == EOF || ch == '\n';
  return std::string(word, length);
}

void IvexPinFileReader::SkipRestOfLine() {
  if (atLineEnd_ || !file_) return;
  int ch = std::fgetc(file_);
  while (ch != EOF && ch != '\n') ch = std::fgetc(file_);
  atLineEnd_ = true;
}

std::string IvexPinFileReader::TakeWord() {
  if (pending_.empty()) return ReadWord();
  std::string word;
  // The swap leaves pending_ empty, which is the mark for no waiting word.
  word.swap(pending_);
  return word;
}

bool IvexPinFileReader::Next(IvexPinRecord& record) {
  record = {};
  record.partName = TakeWord();
  if (record.partName.empty()) return false;
  SkipRestOfLine();
  for (;;) {
    std::string word = TakeWord();
    if (word.empty()) break;
    if (word.front() != '(') {
      pending_ = std::move(word);
      break;
    }
    // The first and last characters are cut off, so (VCC) gives VCC; a lone bracket gives an empty
    // pin name.
    record.pins.push_back(word.size() >= 2 ? word.substr(1, word.size() - 2) : std::string());
    std::string field = ReadWord();
    if (field.empty()) break;
    if (field.front() != '\'') {
      pending_ = std::move(field);
      if (pending_.front() == '(') continue;
      break;
    }
    int fields = 1;
    for (;;) {
      word = ReadWord();
      if (word.empty()) return true;
      // Up to five quoted fields after a pin are passed over; the first word that is not one of
      // them goes to pending_.
      if (word.front() == '\'' && fields < 5) {
        ++fields;
        continue;
      }
      pending_ = std::move(word);
      break;
    }
    // pending_ cannot be empty here, since the inner loop breaks only after storing a non-empty
    // word. An opening bracket means another pin of this record, anything else the next part name.
    if (pending_.front() != '(') break;
  }
  return true;
}

std::string MoveIvexPinSign(const std::string& pin) {
  // Plus is tested before minus and the front before the back, and one sign at most is moved: +IN
  // becomes IN+, and IN- becomes -IN.
  if (pin.empty()) return pin;
  if (pin.front() == '+') return pin.substr(1) + "+";
  if (pin.back() == '+') return "+" + pin.substr(0, pin.size() - 1);
  if (pin.front() == '-') return pin.substr(1) + "-";
  if (pin.back() == '-') return "-" + pin.substr(0, pin.size() - 1);
  return pin;
}

}  // namespace kettrin
