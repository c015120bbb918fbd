#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Whether work over this many items is worth a second thread: below a few thousand, starting one costs
// more than it saves.
bool worthTwoCores(std::size_t items);

// Runs here() on this thread while there() runs on a second one, and returns once both have ended. An
// error of either is rethrown then (here's first), so no thread outlives the call.
void onTwoCores(const std::function<void()>& here, const std::function<void()>& there);

}  // namespace platform
