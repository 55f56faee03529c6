// The Windows test host's tally: every check counts, and a failure is printed when it happens.
#pragma once

#include <cstdio>
#include <string>

namespace vqwin {

class Tally {
 public:
  // Returns `ok`, so that a caller can stop at a failure.
  bool Check(bool ok, const std::string& what) {
    if (ok) {
      ++passed_;
    } else {
      ++failed_;
      std::printf("FAILED: %s\n", what.c_str());
      std::fflush(stdout);
    }
    return ok;
  }
  // Takes in another tally's counts (its failures were printed when they happened).
  void Add(const Tally& other) {
    passed_ += other.passed_;
    failed_ += other.failed_;
  }
  int passed() const { return passed_; }
  int failed() const { return failed_; }

 private:
  int passed_ = 0;
  int failed_ = 0;
};

}  // namespace vqwin
