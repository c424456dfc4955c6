#pragma once
// What every fuzz target shares: the entry point libFuzzer calls (and the
// replay program, in builds without libFuzzer), and a check that stops the
// run with a message. A stop is a crash to the fuzzer, which keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

#define FUZZ_CHECK(condition, what)                                                          \
    do {                                                                                     \
        if (!(condition)) {                                                                  \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, what); \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Reads values off the front of the input; past its end every read gives 0
// or an empty text, so any input makes a whole value.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return size_ == 0; }
    uint8_t byte() {
        if (size_ == 0) return 0;
        --size_;
        return *data_++;
    }
    template <class T>
    T raw() {
        T value{};
        unsigned char* out = reinterpret_cast<unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) out[i] = byte();
        return value;
    }
    // A text of up to 255 bytes: its length first.
    std::string_view shortText() {
        size_t n = byte();
        if (n > size_) n = size_;
        const std::string_view out(reinterpret_cast<const char*>(data_), n);
        data_ += n;
        size_ -= n;
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

}  // namespace fuzz
