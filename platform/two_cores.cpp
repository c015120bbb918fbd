#include "platform/two_cores.h"

#include <exception>
#include <thread>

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

}  // namespace platform
