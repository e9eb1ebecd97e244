// The properties the fuzz targets check, shared with the ordinary tests that
// replay the seed corpus and every input a fuzzer has found.
#pragma once

#include <string>
#include <string_view>

namespace rkfuzz {

// The catalogue reader on VAR.DAT, a NUL byte, then COUNTERS.DAT: a load either
// names its problems or gives a state that is written, read again and written
// again to the same texts. Returns what broke, or "" when all held.
std::string CheckCatalogue(std::string_view input);

// The key decoder on chunks of bytes read at chosen times (each chunk is a
// byte of length and delay, then its bytes): only PC key texts come out, never
// more keys than bytes, nothing stays pending once the wait is over, and a read
// split into smaller reads at the same moment gives the same keys.
std::string CheckKeyDecoder(std::string_view input);

// The picture-file loader on a screen memory full of a pattern: a refused file
// leaves the memory as it was and says why; a loaded one puts exactly its
// bytes at its offset and nothing else, and the memory saved as a picture file
// loads back the same.
std::string CheckPicture(std::string_view input);

}  // namespace rkfuzz
