#include "platform/core/process_memory.h"

#include <cstdlib>  // defines __GLIBC__ where glibc is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nestfall {
namespace {

#if defined(__GLIBC__)
// Blocks from this size up are mapped on their own. glibc raises its threshold after the first
// large free, which then leaves every later picture copy in the pool for good; fixing it stops
// that.
constexpr int kOwnMappingBytes = 128 * 1024;
// Worker threads at start-up would each get a pool that keeps its freed pages.
constexpr int kPools = 2;
#endif

}  // namespace

void ProcessMemory::ReturnLargeBlocksOnFree() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  mallopt(M_ARENA_MAX, kPools);
#endif
}

void ProcessMemory::ReturnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace nestfall
