#pragma once
// The digital models' forms in tests: a circuit text block read by the circuit text reader, an
// object written to and read from an archive at a file version, byte strings compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/Archive.h"
#include "skemora/CBehPin.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CParseTree.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"

namespace skemora::testing {

// The behaviour a circuit text block builds, as the circuit text reader builds it.
inline std::unique_ptr<CDigitalModel> ReadBlock(const std::string& text) {
  CParseTree tree;
  tree.ReadText(text);
  EXPECT_NE(tree.Root(), nullptr) << text;
  if (!tree.Root()) return nullptr;
  std::unique_ptr<platform::ArchiveObject> built(tree.Root()->Build(nullptr, false));
  auto* model = dynamic_cast<CDigitalModel*>(built.get());
  EXPECT_NE(model, nullptr) << text;
  if (!model) return nullptr;
  built.release();
  return std::unique_ptr<CDigitalModel>(model);
}

inline std::string Write(const platform::ArchiveObject& object, int version) {
  Context().fileVersionWritten = version;
  platform::Archive ar;
  ar.WriteObject(&object);
  Context().fileVersionWritten = ModelContext::kWriteVersion;
  return ar.Bytes();
}

template <class T>
std::unique_ptr<T> Read(const std::string& bytes, int version) {
  Context().fileVersionRead = version;
  platform::Archive in(bytes, &ClassRegistry::Instance());
  std::unique_ptr<T> read(ReadObjectOf<T>(in));
  EXPECT_EQ(in.BytesLeft(), 0u) << "version " << version;
  EXPECT_FALSE(Context().loadError);
  return read;
}

// Where two byte strings first differ, for a short message; npos when they are equal.
inline std::size_t FirstDifference(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return i;
  return a.size() == b.size() ? std::string::npos : n;
}

// Pins numbered by their places, as every pin read from a file is.
template <class T>
T* Numbered(T* model) {
  for (int i = 0; i < model->pins.GetSize(); ++i)
    if (CBehPin* pin = model->pins.GetAt(i)) pin->id = i;
  return model;
}

}  // namespace skemora::testing
