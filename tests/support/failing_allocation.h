// One failing allocation on demand: a test program that uses this gets its
// own operator new, which, once armed, lets a given number of allocations
// succeed and fails the next one (returning null or throwing bad_alloc, as
// the form of new asks). Later allocations succeed again.
#pragma once

#include <cstddef>

// Fails the allocation after the next `succeeding` ones.
void FailAllocationAfter(std::size_t succeeding);
// True once the armed failure has happened; disarms what is left of it.
bool AllocationFailed();
