#pragma once
// CADSTAR objects answering from the fuzz input. Every call takes its answer from the bytes not
// yet read, whatever member it names, so the shape of a design, an answer of the wrong kind and
// a failing call all come from the input. A tag byte picks the answer (its remainder by 8):
//   0 a small integer (one signed byte)   1 an integer (four bytes, high first)
//   2, 3 a text (a length byte, then that many bytes)
//   4, 5 a new object of the stream; a call with a place for an object (a walk) gets the object
//        there and answers 1
//   6 nothing   7 the call fails
// Past the end of the input every call fails, which ends every count and walk.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>

#include "skemora/CadstarObject.h"

namespace zxfuzz {

class CadstarStream : public std::enable_shared_from_this<CadstarStream> {
 public:
  CadstarStream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }
  std::uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
  skemora::CadstarRef NewObject();
  skemora::CadstarValue Answer(skemora::CadstarDispId id, std::span<const skemora::CadstarArg> args);

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

class StreamObject final : public skemora::CadstarObject {
 public:
  explicit StreamObject(std::shared_ptr<CadstarStream> stream) : stream_(std::move(stream)) {}
  skemora::CadstarValue Invoke(skemora::CadstarDispId id, skemora::CadstarCallKind,
                               std::span<const skemora::CadstarArg> args) override {
    return stream_->Answer(id, args);
  }

 private:
  std::shared_ptr<CadstarStream> stream_;
};

inline skemora::CadstarRef CadstarStream::NewObject() {
  return std::make_shared<StreamObject>(shared_from_this());
}

inline skemora::CadstarValue CadstarStream::Answer(skemora::CadstarDispId id,
                                                   std::span<const skemora::CadstarArg> args) {
  if (AtEnd()) throw skemora::CadstarError(id, "the input ended");
  switch (U8() % 8) {
    case 0:
      return static_cast<std::int32_t>(static_cast<std::int8_t>(U8()));
    case 1: {
      std::uint32_t v = 0;
      for (int i = 0; i < 4; ++i) v = v << 8 | U8();
      return static_cast<std::int32_t>(v);
    }
    case 2:
    case 3: {
      std::string text;
      for (int n = U8(); n > 0 && !AtEnd(); --n) text += static_cast<char>(U8());
      return text;
    }
    case 4:
    case 5:
      for (const skemora::CadstarArg& arg : args)
        if (auto* const* place = std::get_if<skemora::CadstarRef*>(&arg); place && *place) {
          **place = NewObject();
          return std::int32_t{1};
        }
      return NewObject();
    case 6:
      return std::monostate{};
    default:
      throw skemora::CadstarError(id, "the input failed the call");
  }
}

}  // namespace zxfuzz
