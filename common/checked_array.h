// Fixed-size arrays with explicit lower and upper bounds per dimension, laid
// out first index fastest. Every access is range-checked: an index outside the
// declared bounds is a programming error and stops the process with a message
// rather than touching memory it does not own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace quarvel {

template <int Lo, int Hi>
struct Dim {
    static_assert(Hi >= Lo, "empty dimension");
    static constexpr int lo = Lo;
    static constexpr int hi = Hi;
    static constexpr std::size_t extent = static_cast<std::size_t>(Hi - Lo + 1);
};

[[noreturn]] inline void IndexOutOfRange(int dimension, int index, int lo, int hi)
{
    std::fprintf(stderr, "checked array: index %d of dimension %d outside %d..%d\n",
                 index, dimension, lo, hi);
    std::abort();
}

template <class T, class... Dims>
class CheckedArray {
public:
    static constexpr std::size_t size = (Dims::extent * ...);

    CheckedArray() { data_.fill(T{}); }

    template <class... I>
    T& operator()(I... index) { return data_[offset(static_cast<int>(index)...)]; }
    template <class... I>
    const T& operator()(I... index) const { return data_[offset(static_cast<int>(index)...)]; }

    void fill(const T& value) { data_.fill(value); }
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }

private:
    template <class... I>
    static std::size_t offset(I... index)
    {
        static_assert(sizeof...(I) == sizeof...(Dims), "wrong number of indices");
        const int idx[] = {index...};
        constexpr int lo[] = {Dims::lo...};
        constexpr int hi[] = {Dims::hi...};
        constexpr std::size_t ext[] = {Dims::extent...};
        std::size_t off = 0;
        std::size_t stride = 1;
        for (std::size_t d = 0; d < sizeof...(Dims); ++d) {
            if (idx[d] < lo[d] || idx[d] > hi[d]) IndexOutOfRange(static_cast<int>(d) + 1, idx[d], lo[d], hi[d]);
            off += static_cast<std::size_t>(idx[d] - lo[d]) * stride;
            stride *= ext[d];
        }
        return off;
    }

    std::array<T, size> data_;
};

// 1-based array of Fortran shape (n1, n2, ...).
template <class T, int... Extents>
using FArray = CheckedArray<T, Dim<1, Extents>...>;

}  // namespace quarvel
