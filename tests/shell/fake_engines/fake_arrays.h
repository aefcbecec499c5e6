// The engine arguments as an engine sees them: a 1-based array whose leading
// dimensions are those of the caller's 0-based array (upper bound + 1), first
// index fastest, reached through the address of the element (1, 1, ...).
#pragma once

#include <cstddef>
#include <cstdlib>

#define FAKE_ENGINE_EXPORT extern "C" __attribute__((visibility("default")))

namespace fakeengine {

template <int... Upper>
class Arg {
public:
    explicit Arg(const double* first) : first_(first) {}

    template <class... I>
    double operator()(I... index) const
    {
        static_assert(sizeof...(I) == sizeof...(Upper), "one index per dimension");
        const int idx[] = {static_cast<int>(index)...};
        const int upper[] = {Upper...};
        std::size_t offset = 0, stride = 1;
        for (std::size_t d = 0; d < sizeof...(Upper); ++d) {
            // An index beyond the caller's bounds is a bug of the stand-in.
            if (idx[d] < 1 || idx[d] > upper[d]) std::abort();
            offset += static_cast<std::size_t>(idx[d] - 1) * stride;
            stride *= static_cast<std::size_t>(upper[d] + 1);
        }
        return first_[offset];
    }

private:
    const double* first_;
};

using Vec3 = Arg<3>;
using Vec8 = Arg<8>;
using Vec9 = Arg<9>;
using Vec10 = Arg<10>;
using Vec12 = Arg<12>;
using Vec15 = Arg<15>;
using Vec21 = Arg<21>;
using Vec22 = Arg<22>;
using Vec50 = Arg<50>;
using Vec70 = Arg<70>;
using RateTable = Arg<107, 5, 5, 2>;

}  // namespace fakeengine
