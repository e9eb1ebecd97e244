// Reading back what the programs write for tests: PNG screenshots (through
// zlib, so that the checksums are checked by an independent inflater) and WAV
// files, and measuring the frequency of square-wave tones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/model/cga_render.h"

namespace rktest {

// An 8-bit RGB PNG as a frame; fails the current test and returns an empty
// frame when the file is not one (bad signature, chunk CRC, zlib stream).
platform::Frame ReadPng(const std::string& bytes);

struct Wav {
  int rate = 0;
  int channels = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;
};
Wav ReadWav(const std::string& bytes);

// The frequency of a square wave starting high at the first sample, from the
// positions of its edges; 0 when the stretch holds no edge.
double SquareWaveFrequency(const std::int16_t* samples, std::size_t count, int rate);

// Splits samples into tones of the given lengths in seconds, laid end to end
// with each boundary rounded to the nearest sample, and measures each.
std::vector<double> ToneFrequencies(const Wav& wav, const std::vector<double>& seconds);

}  // namespace rktest
