// The check on a typed counter reading.
#include "maintenance/counter_answer.h"

namespace maintenance {

bool IsCounterAnswer(const std::string& answer) {
  if (answer.empty() || answer.size() > 4) return false;
  for (char c : answer) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace maintenance
