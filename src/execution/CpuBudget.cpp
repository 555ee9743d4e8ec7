/*
 * Measures a thread's CPU time as the difference between a reading taken at construction and one
 * taken at each check.
 */
#include "execution/CpuBudget.h"

#include <ctime>

namespace korvel {

CpuBudget::CpuBudget(std::chrono::nanoseconds limit) : limit_(limit), start_(ThreadCpuTime()) {}

bool CpuBudget::Exhausted() const {
  // The limit is tested first, so an unlimited budget never reads the clock.
  return limit_.count() > 0 && ThreadCpuTime() - start_ >= limit_;
}

std::chrono::nanoseconds CpuBudget::ThreadCpuTime() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
#endif
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace korvel
