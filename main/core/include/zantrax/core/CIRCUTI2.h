#pragma once
// SPICE deck lines, the deck readers (files and texts, with "+" continuation lines, comment
// lines and ".include" files) and the comparison of two netlists that decides whether a
// change can be applied to a running engine by altering device and model parameters.
//
// Ownership: a deck is a chain of CSpiceLine linked through counted next links. SpiceDeck owns
// the chain from its head and frees it when it goes; a line someone else retains outlives the
// deck together with the lines after it.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

// One line of a deck. A new line has count 0; its holders Retain and Release it. Release of a
// line held once deletes it; deleting a line never touches the lines it links to.
class CSpiceLine {
 public:
  CSpiceLine() noexcept;
  CSpiceLine(std::string_view text, int lineNumber) noexcept;
  CSpiceLine(const CSpiceLine&) = delete;
  CSpiceLine& operator=(const CSpiceLine&) = delete;
  // A count other than 0 is a failed internal check: someone still links to the line.
  ~CSpiceLine();

  CSpiceLine* Retain();
  // Count 2 to 999: one less. Count 1: the line is deleted. Any other count is a failed
  // internal check and changes nothing. Always returns nullptr.
  CSpiceLine* Release();
  // Each stores a counted link: nothing happens when it already holds line; otherwise the old
  // target is released and line (may be null) retained.
  void SetNext(CSpiceLine* line);
  void SetActual(CSpiceLine* line);

  CSpiceLine* GetNext() const { return m_next; }
  // Meant for the lines that were joined into this one; the readers leave it empty.
  CSpiceLine* GetActual() const { return m_actual; }
  int GetRefCount() const { return m_refCount; }

  // Lines alive in the process (for leak checks).
  static int InstanceCount();

  int m_lineNumber = 0;  // 1 for the first line read, then consecutive
  CString m_text;        // without its line end
  CString m_error;       // a note on the line; empty unless the reader set one

 private:
  friend void FreeDeck(CSpiceLine*& head);
  // Takes the next link out without releasing its target: the target's count drops by one
  // and it is not deleted, so the caller decides what happens to it.
  CSpiceLine* DetachNext();

  int m_refCount = 0;
  CSpiceLine* m_next = nullptr;
  CSpiceLine* m_actual = nullptr;
};

// Frees the chain from head (a line nobody links to): each line goes once no one else holds it;
// the walk stops at a line someone retained. head becomes null.
void FreeDeck(CSpiceLine*& head);

// A file opened for the deck readers: its content is read whole when it is opened. The path is
// kept so that the includes it names are found beside it.
struct DeckFile {
  std::string path;
  std::string bytes;
  std::size_t position = 0;
};

// A deck read by one of the readers: its lines, and the texts of the includes that could not be
// read (the system's reason, or "<name>: recursive .include"), in the order they were met.
class SpiceDeck {
 public:
  SpiceDeck() = default;
  SpiceDeck(SpiceDeck&& other) noexcept;
  SpiceDeck& operator=(SpiceDeck&& other) noexcept;
  SpiceDeck(const SpiceDeck&) = delete;
  SpiceDeck& operator=(const SpiceDeck&) = delete;
  ~SpiceDeck() { FreeDeck(m_head); }

  CSpiceLine* Head() const { return m_head; }
  // The lines in order (views; the deck keeps them).
  std::vector<const CSpiceLine*> Lines() const;
  std::vector<std::string> Texts() const;
  int LineCount() const;
  // Frees the lines and forgets the errors.
  void Clear();

  std::vector<std::string> errors;

 private:
  friend void ReadDeckFromFile(DeckFile& file, SpiceDeck& deck);
  friend void ReadDeckFromText(CString& text, SpiceDeck& deck, const std::string& folder);
  CSpiceLine* m_head = nullptr;
};

// Opens a regular file for reading (mode "r" or "rb"). A directory, device or pipe, a file that
// cannot be read, or another mode gives null with the reason in error.
std::unique_ptr<DeckFile> OpenFile(const std::string& name, std::string_view mode,
                                   std::string* error = nullptr);

// The next line with its line feed (none at the end of the file), or nullopt at the end. Line
// feeds met before any other character of a line are skipped, so no empty line comes back.
std::optional<CString> ReadDeckLine(DeckFile& file);

// Reads a whole deck from the file's current position into deck (cleared first).
//  - A line that begins with "@" ends the deck. A CR before a line feed is dropped, and a line
//    that was only CR LF counts as empty and is skipped.
//  - ".include name" (any case; name = the first word, or the text between double quotes):
//    the line becomes "*include name", the file's lines follow, then "*end of: name", all
//    numbered on. A relative name is found beside the including file. Without a name the
//    message ".include filename missing\n" ("Error") is shown and the line dropped; a file that
//    cannot be opened, one already being read, or one nested deeper than 16 files drops the line
//    and adds its reason to deck.errors (and to the error output).
//  - Continuation pass: every line after the title loses its leading blanks; a "+" line joins
//    the latest earlier line after the title that is not a comment ("#", "$", "*") as
//    "<line> <rest>" and goes. With nothing to join it stays with the error
//    "Illegal continuation line: ignored.".
void ReadDeckFromFile(DeckFile& file, SpiceDeck& deck);

// Reads a whole deck from text, which is empty afterwards. As ReadDeckFromFile except:
//  - the text is taken in chunks (TakeTextChunk) and cut into lines at every CR or LF and every
//    10000 characters; each line is trimmed of leading blanks and lower-cased;
//  - an empty line shows "Warning: premature EOF" ("warning") and is kept, empty;
//  - a line that begins with "@" ends its chunk; with no line read yet the deck stays empty;
//  - a line holding ".include" anywhere is an include, its name the rest of the line after the
//    keyword (case kept, surrounding blanks and quotes removed); without a name the message
//    "Error: .include filename missing" ("warning") is shown. A relative name is found in
//    folder (the current folder when empty). The included file is read as ReadDeckFromFile reads
//    it, without lower-casing.
void ReadDeckFromText(CString& text, SpiceDeck& deck, const std::string& folder = {});

// Takes the next chunk off the front of text: a line that begins with ">" alone, or else lines
// (each with an LF) up to 10000 characters, the end of the text or a line that begins with ">".
// Blank lines and leading blanks between lines disappear; the chunk's trailing white space too.
// 0 with a chunk, 1 when text was already empty, 2 when the chunk came out empty.
int TakeTextChunk(CString& text, CString& chunk, int& chunkLength);

// The next token of a deck line from position pos: separators (tab, blank, "(", ")", ",", "=")
// before it are skipped; after it blanks and tabs are skipped, and "=" and "," as well when
// separatorsAfter is set. 0 with the token, -1 when pos is at or past the end.
int NextDeckToken(std::string_view line, int& pos, CString& token, bool separatorsAfter);

// 1 when the array holds text, compared without regard to case; else 0.
int IsInStringArray(std::string_view text, const CStringArray& array);

// Reads both netlists (ReadDeckFromText, includes found in folder) and compares them line by
// line, adding to names, parameters and values (kept parallel) what an alter must change:
//  - a changed r, c or l line: (device, "resistance" / "capacitance" / "inductance", value),
//    the value being the token after the nodes, or after the model name when the old deck has
//    a ".model" of that name;
//  - a changed ".model" line: (model, parameter, value) for every parameter of the new line.
// 1 when every difference can be applied that way. 0 when the run must start again: the decks
// differ in their number of lines, or a changed line is of another kind or a dot line other than
// ".model", or an r, c or l line differs in more than its value, or a model line changes its name
// or type, drops a parameter or has one without a value. After 0 the lists are not to be applied.
int CompareNetlistsForAlter(std::string_view oldNetlist, std::string_view newNetlist,
                            CStringArray& names, CStringArray& parameters, CStringArray& values,
                            const std::string& folder = {});

// A newly allocated NUL-terminated copy; null for null.
std::unique_ptr<char[]> CopyText(const char* text);
// A copy of the file name; a leading ~ is left as it is.
CString ExpandTildeName(std::string_view name);

}  // namespace zantrax
