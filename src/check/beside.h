// SPDX-License-Identifier: MIT
// Work run beside the caller on one helper thread: the flow's rules of a long source, half of a
// large publication. The results are the same without it; only the time differs.
#pragma once

#include <exception>
#include <functional>

namespace asm68 {

// A task run on the helper thread when that is wanted and the thread is free, else by wait()
// on the caller's thread (no thread could be made, another Beside holds it, or a build without
// threads). wait() gives back what the task threw (out of memory); a Beside left without
// wait(), as an exception passes, still waits for its task.
class Beside {
public:
    Beside(bool wanted, std::function<void()> task);
    Beside(const Beside&) = delete;
    Beside& operator=(const Beside&) = delete;
    ~Beside();
    void wait();

private:
    std::function<void()> task_;
    std::function<void()> run_;  // task_ with what it throws kept, as the helper runs it
    bool posted_ = false;        // the helper thread has run_
    std::exception_ptr failure_;
};

}  // namespace asm68
