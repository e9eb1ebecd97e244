// Pseudo-random numbers for the real programs, seeded differently each run.
#pragma once

#include <random>

#include "platform/system/devices.h"

namespace platform {

class SystemRandom : public Random {
 public:
  SystemRandom() : engine_(std::random_device{}()) {}
  double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform
