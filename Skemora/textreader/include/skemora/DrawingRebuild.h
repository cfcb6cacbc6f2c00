#pragma once
// The steps every build of a whole drawing from text shares: the text tried apart first, the
// old drawing goes, and what a top-level element built and nobody took is freed.
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class ArchiveObject;
}

namespace skemora {

class CCktDoc;
class CParseElement;

// The whole drawing goes, not only the wires and parts: vertices and segments kept from the old
// circuit would double those the text brings and hold pin connections by index to parts that are
// gone; labels would double too. Settings and shared models stay. The dirty lists go first: they
// hold parts, vertices and segments without a use of their own.
void ClearDrawing(CCktDoc& doc);

// Whether the text reads and builds: tried in a scratch document with no message shown and no
// question asked, the process-wide state the build touches put back afterwards.
bool BuildsInScratch(const std::string& text);
// The same trial; why the text did not read or build (the reader's words, with its line and
// column where it knows them), or nothing when it built.
std::optional<std::string> ScratchBuildProblem(const std::string& text);

// "line L, column C" of the text's offset (both counted from 1; an offset past the end is
// the text's end).
std::string TextPosition(std::string_view text, long offset);
// Why a read or build of the text raised: the exception's words, with the position of a
// parse error; "an internal error" for an exception that says nothing.
std::string RaisedProblem(std::string_view text, const std::exception_ptr& raised);
// What is said of a file read as a circuit whose text is none or does not build:
// "The file <path> could not be read: not a circuit file (<why>)."
std::string NotACircuitFileMessage(const std::string& path, const std::string& why);

// What a top-level build returned and nobody took; what belongs to others (a pin reference's pin
// is its part's, a set-up's analysis the set-up's) stays, but a pin reference's failure pin (node
// number -999, a missing part or pin) has no owner and is freed.
void DisposeUnclaimed(const CParseElement& element, platform::ArchiveObject* built);
// The same for a build into the document: a wire its build entered into the document's wires
// stays there; a wire it did not (a lone "wire" element) is freed with the rest.
void DisposeUnclaimedIn(const CCktDoc& doc, const CParseElement& element,
                        platform::ArchiveObject* built);

}  // namespace skemora
