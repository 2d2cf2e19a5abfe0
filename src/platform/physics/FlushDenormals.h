#pragma once
// Velocities that decay toward zero reach denormal floats, which are many times slower
// to compute with; while one of these lives, the SSE unit flushes them to zero.
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine {

class FlushDenormals {
public:
#if defined(__SSE__)
    FlushDenormals() : saved_(_mm_getcsr()) {
        _mm_setcsr(saved_ | 0x8040);  // flush-to-zero and denormals-are-zero
    }
    ~FlushDenormals() {
        _mm_setcsr(saved_);
    }
    FlushDenormals(const FlushDenormals&) = delete;
    FlushDenormals& operator=(const FlushDenormals&) = delete;

private:
    unsigned saved_;
#endif
};

}  // namespace engine
