#include "fuzz/targets/fuzz_targets.h"

namespace fuzz {

int FuzzRecordsFile(const uint8_t*, size_t) { return 0; }

}  // namespace fuzz
