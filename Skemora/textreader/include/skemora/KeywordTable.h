#pragma once
// The keyword table of circuit texts: lower-case keyword -> element class, and the element
// class table with each class's base and kind answers.
#include <cstddef>
#include <span>
#include <string_view>

#include "skemora/CParseElement.h"

namespace skemora {

// The class of keywords that have an entry but make no element ("project", "graph").
extern const ElementClassInfo kNoElementClass;
// The class of elements made for keywords the table does not hold.
extern const ElementClassInfo kGenericElementClass;

// Every element class, CParseElement first.
std::span<const ElementClassInfo> ElementClasses();
const ElementClassInfo* FindElementClass(std::string_view className);

// The class a keyword selects (compared exactly; callers lower-case and trim first); null
// for a keyword the table does not hold. Fills the table on first use.
const ElementClassInfo* LookUpKeyword(std::string_view keyword);
// Number of keywords in the table (96).
std::size_t KeywordCount();
// Every keyword with its class, in keyword order.
void ForEachKeyword(void (*visit)(std::string_view keyword, const ElementClassInfo& cls,
                                  void* user),
                    void* user);

// Subclasses of CParseElement that read or build: the factory makes the element for its
// class name; without one a plain CParseElement of that class is made. Returns the factory
// it replaced. Register from code the program runs (a registrar object alone in a file of a
// static library is dropped by the linker when nothing else of that file is used).
using ElementFactory = CParseElement* (*)();
ElementFactory RegisterElementFactory(std::string_view className, ElementFactory factory);
ElementFactory FindElementFactory(std::string_view className);

}  // namespace skemora
