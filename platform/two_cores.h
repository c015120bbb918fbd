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

// How many cores work over this many items is worth: those this process may run on, up to sixteen, and
// none more than a few thousand items each would keep busy. 1 means this thread alone.
int coresWorthFor(std::size_t items);

// Runs each(0) on this thread and each(1) ... each(count - 1) on threads of their own, and returns once all
// have ended. One whose thread cannot be started runs here after the rest. The first error, by index, is
// rethrown then, so no thread outlives the call.
void onCores(int count, const std::function<void(int index)>& each);

}  // namespace platform
