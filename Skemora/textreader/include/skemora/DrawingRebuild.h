#pragma once
// The steps every build of a whole drawing from text shares: the text tried apart first, the
// old drawing goes, and what a top-level element built and nobody took is freed.
#include <string>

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

// What a top-level build returned and nobody took; what belongs to others (a pin reference's pin
// is its part's, a set-up's analysis the set-up's) stays, but a pin reference's failure pin (node
// number -999, a missing part or pin) has no owner and is freed.
void DisposeUnclaimed(const CParseElement& element, platform::ArchiveObject* built);

}  // namespace skemora
