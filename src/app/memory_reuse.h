#pragma once

namespace app {

// Large blocks (a career's case list, the suggestion lists, picture buffers)
// are taken from the heap and reused instead of being mapped fresh each time:
// every freshly mapped page costs a fault on first touch, which made showing
// a 50,000-case list take twice as long. Called once, first thing.
void reuseLargeAllocations();

} // namespace app
