// SPDX-License-Identifier: MIT
// The helper thread that Beside runs its tasks on.
#include "check/beside.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace asm68 {
namespace {

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)

// A short pause in a loop that waits for another thread: the processor is told, so that the
// other thread of the same core runs on, and every SPINS_PER_YIELD pauses the system may run
// something else, which matters on a machine of one core.
constexpr int SPINS_PER_YIELD = 256;

inline void pause_once(int& spins) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
    if (++spins % SPINS_PER_YIELD == 0) std::this_thread::yield();
}

// The helper thread. It is made once and kept, and sleeps while it has no task: a new thread
// for each task took up to two milliseconds to be first scheduled on a busy machine, longer
// than the task itself, where waking this one takes a tenth of a millisecond.
class Helper {
public:
    static Helper& get() {
        static Helper helper;
        return helper;
    }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;
    ~Helper() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    // Hands task to the thread; false when the thread is taken by another caller or cannot be
    // had, and the caller runs the task some other way.
    bool post(std::function<void()>* task) {
        if (taken_.exchange(true)) return false;
        if (!start()) {
            taken_ = false;
            return false;
        }
        done_ = false;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            task_ = task;
        }
        wake_.notify_one();
        return true;
    }

    // Waits for the task that post() handed over. The caller has nothing else to do, and a
    // thread put to sleep here could take long to be scheduled again: it spins.
    void wait() {
        int spins = 0;
        while (!done_.load(std::memory_order_acquire)) pause_once(spins);
        taken_ = false;
    }

private:
    Helper() = default;

    bool start() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (thread_.joinable()) return true;
        if (failed_) return false;
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            failed_ = true;
        }
        return !failed_;
    }

    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || task_ != nullptr; });
            if (stopping_) return;
            std::function<void()>* task = task_;
            task_ = nullptr;
            lock.unlock();
            (*task)();  // catches what it throws
            done_.store(true, std::memory_order_release);
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool failed_ = false;                    // no thread could be made
    bool stopping_ = false;                  // the program is ending
    std::function<void()>* task_ = nullptr;  // handed over, not yet begun
    std::atomic<bool> done_{false};          // the task handed over has ended
    std::atomic<bool> taken_{false};         // a caller is using the thread
};

bool helper_post(std::function<void()>* task) { return Helper::get().post(task); }
void helper_wait() { Helper::get().wait(); }

#else  // a build without threads: every task runs on the caller's

bool helper_post(std::function<void()>*) { return false; }
void helper_wait() {}

#endif

}  // namespace

Beside::Beside(bool wanted, std::function<void()> task) : task_(std::move(task)) {
    if (!wanted) return;
    run_ = [this] {
        try {
            task_();
        } catch (...) {
            failure_ = std::current_exception();
        }
    };
    posted_ = helper_post(&run_);
}

Beside::~Beside() {
    if (posted_) helper_wait();
}

void Beside::wait() {
    if (posted_) {
        posted_ = false;
        helper_wait();
        if (failure_) std::rethrow_exception(failure_);
    } else if (task_) {
        const std::function<void()> task = std::move(task_);
        task_ = nullptr;
        task();
    }
}

}  // namespace asm68
