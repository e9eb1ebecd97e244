// The check on a typed counter reading, shared by the counter screens.
#pragma once

#include <string>

namespace maintenance {

// One to four digits and nothing else.
bool IsCounterAnswer(const std::string& answer);

}  // namespace maintenance
