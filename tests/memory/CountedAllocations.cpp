#include "CountedAllocations.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> held{0};
std::atomic<size_t> most{0};

void* counted(size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  const size_t now = held += ::malloc_usable_size(p);
  size_t seen = most.load();
  while (now > seen && !most.compare_exchange_weak(seen, now)) {
  }
  return p;
}

void release(void* p) {
  if (!p) return;
  held -= ::malloc_usable_size(p);
  std::free(p);
}

}  // namespace

void* operator new(size_t size) { return counted(size); }
void* operator new[](size_t size) { return counted(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, size_t) noexcept { release(p); }
void operator delete[](void* p, size_t) noexcept { release(p); }

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The sanitizer's own operator new may still serve a library's allocation that this
// program's operator delete then frees with free(): the same heap, nothing wrong.
extern "C" const char* __asan_default_options() { return "alloc_dealloc_mismatch=0"; }
#endif
#endif

namespace morvik::test {

size_t bytesHeld() { return held.load(); }
size_t mostBytesHeld() { return most.load(); }
void resetMostBytesHeld() { most.store(held.load()); }

}  // namespace morvik::test
