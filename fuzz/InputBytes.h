#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace varko::fuzz {

// A run of input bytes, eaten from the front (events) or from the back (random draws).
class InputBytes {
public:
    InputBytes(const std::uint8_t* data, std::size_t size) : front_(data), back_(data + size) {}

    std::size_t left() const { return static_cast<std::size_t>(back_ - front_); }

    bool takeFront(std::uint8_t& byte) { return takeFront(&byte, 1); }

    // All of the `count` bytes, or none when fewer are left.
    bool takeFront(void* out, std::size_t count) {
        if (left() < count) {
            return false;
        }
        std::memcpy(out, front_, count);
        front_ += count;
        return true;
    }

    // The last `count` bytes (all when fewer are left) as a run of their own, cut off this one.
    InputBytes splitBack(std::size_t count) {
        const std::uint8_t* start = left() < count ? front_ : back_ - count;
        InputBytes tail(start, static_cast<std::size_t>(back_ - start));
        back_ = start;
        return tail;
    }

    bool takeBack(std::uint8_t& byte) {
        if (left() == 0) {
            return false;
        }
        byte = *--back_;
        return true;
    }

private:
    const std::uint8_t* front_;
    const std::uint8_t* back_;
};

} // namespace varko::fuzz
