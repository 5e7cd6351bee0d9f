#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets/fuzz_targets.h"

// The libFuzzer entry of one program: REDLINE_FUZZ_TARGET names its target at build time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::FuzzTarget* const target = [] {
        const fuzz::FuzzTarget* found = fuzz::FindFuzzTarget(REDLINE_FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "no fuzz target named \"%s\"\n", REDLINE_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    return target->entry(data, size);
}
