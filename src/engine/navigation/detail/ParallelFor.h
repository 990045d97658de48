// Private to the navigation folder: runs independent pieces of work on several threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::navdetail {

/// The threads a build may use: `wanted`, or every core when it is 0.
inline int ThreadCount(int wanted) {
  if (wanted > 0) return wanted;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

/// Calls work(i) for every i in [0, count) on up to `threads` threads, the caller's included. Items are taken in
/// order as threads come free. The first exception stops the handing out of further items and is rethrown here.
template <class Work>
void ParallelFor(int count, int threads, Work&& work) {
  std::atomic<int> next{0};
  std::mutex failureMutex;
  std::exception_ptr failure;
  auto drain = [&] {
    for (;;) {
      int i = next.fetch_add(1);
      if (i >= count) return;
      try {
        work(i);
      } catch (...) {
        std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
        next = count;
        return;
      }
    }
  };
  std::vector<std::thread> helpers;
  int helperCount = std::min(threads, count) - 1;
  if (helperCount > 0) helpers.reserve(static_cast<size_t>(helperCount));
  for (int t = 0; t < helperCount; ++t) helpers.emplace_back(drain);
  drain();
  for (auto& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace engine::navdetail
