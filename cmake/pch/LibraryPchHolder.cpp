// The library that compiles the static libraries' precompiled headers (see ZxHelpers.cmake).
namespace {}
