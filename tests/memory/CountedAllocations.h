#pragma once
// Every allocation of the test program counted: the bytes held now and the most
// held since the last reset. The program replaces the global operator new and
// delete (CountedAllocations.cpp), so what a library allocates is counted too.

#include <cstddef>

namespace morvik::test {

size_t bytesHeld();
size_t mostBytesHeld();
// The most held from now on starts at what is held now.
void resetMostBytesHeld();

}  // namespace morvik::test
