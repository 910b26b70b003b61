#pragma once

#include <atomic>
#include <mutex>
#include <thread>

namespace store {

// Keeps the program's own writes and its background readers of the same file
// (the automatic copy, the weekly check) apart: a write never happens in the
// middle of a copy's step, and a reader never makes a save wait for more than
// one of its short steps, because it steps aside while a writer waits.
// Recursive: a transaction holds it and each statement inside takes it again.
class WriteGate {
public:
    std::unique_lock<std::recursive_mutex> holdForWrite() {
        ++writersWaiting_;
        std::unique_lock<std::recursive_mutex> hold(mutex_);
        --writersWaiting_;
        return hold;
    }
    std::unique_lock<std::recursive_mutex> holdForRead() {
        while (writersWaiting_.load() > 0)
            std::this_thread::yield();
        return std::unique_lock<std::recursive_mutex>(mutex_);
    }
    bool writerWaiting() const { return writersWaiting_.load() > 0; }

private:
    std::recursive_mutex mutex_;
    std::atomic<int> writersWaiting_{0};
};

} // namespace store
