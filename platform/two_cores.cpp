/*
 * Spreads work over short-lived threads while the calling thread takes a share itself. A caller
 * can pass the result of coresWorthFor to onCores as its count, and each index then picks one part
 * of the work. Exceptions are stored and rethrown only after the joins, because one that escaped a
 * thread's function would end the program.
 */
#include "platform/two_cores.h"

#include <QThread>
#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace platform {

bool worthTwoCores(std::size_t items)
{
    return items >= 4096 && std::thread::hardware_concurrency() > 1;
}

void onTwoCores(const std::function<void()>& here, const std::function<void()>& there)
{
    std::exception_ptr thereFailed;
    std::thread second([&] {
        try {
            there();
        } catch (...) {
            thereFailed = std::current_exception();
        }
    });
    try {
        here();
    } catch (...) {
        second.join();
        throw;
    }
    second.join();
    if (thereFailed)
        std::rethrow_exception(thereFailed);
}

int coresWorthFor(std::size_t items)
{
    constexpr std::size_t leastEach = 4096;
    constexpr int most = 16;
    // The cores this process may run on, which a container or taskset may make fewer than the machine's.
    const int cores = std::clamp(QThread::idealThreadCount(), 1, most);
    // Rounded down: 10000 items give 10000 / 4096 = 2 if two cores are available, and 4095 items
    // give 1.
    return int(std::clamp<std::size_t>(items / leastEach, 1, std::size_t(cores)));
}

void onCores(int count, const std::function<void(int index)>& each)
{
    // One slot per index, so the threads need no lock. A count of 0 still runs index 0.
    std::vector<std::exception_ptr> failed(std::size_t(std::max(count, 1)));
    const auto run = [&](int index) {
        try {
            each(index);
        } catch (...) {
            failed[std::size_t(index)] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    std::vector<int> here{0};
    threads.reserve(failed.size());
    // Room for every index, so push_back in the handler below cannot throw and leave started
    // threads unjoined.
    here.reserve(failed.size());
    for (int index = 1; index < count; ++index) {
        try {
            threads.emplace_back(run, index);
        } catch (...) {  // no thread, or no memory for one
            here.push_back(index);
        }
    }
    for (const int index : here)
        run(index);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& error : failed)
        if (error)
            std::rethrow_exception(error);
}

}  // namespace platform
