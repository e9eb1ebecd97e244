// Draws the title's three pictures and writes them as picture files into the
// folder given: data1.pic (the four pieces the title cuts out: a cassette, a
// tape counter, a reel and a film strip), data2.pic (the
// title card) and logo.pic (the closing logo).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "font.h"
#include "platform/model/cga.h"
#include "platform/model/cga_draw.h"
#include "platform/model/picture_file.h"

namespace {

using platform::ColourGraphicsAdapter;

// The top row of the cassette's label in piece 1 (row 120 of the screen once
// pasted at (4,30)).
constexpr int kLabelTop = 90;
using artwork::DrawText;
using artwork::TextWidth;

void FillRect(ColourGraphicsAdapter& a, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) a.SetPixel(x, y, colour);
}

// The PC showed its 320 x 200 pixels at 4:3, so a pixel is 6/5 as tall as it
// is wide: a round shape of radius r across is 5r/6 pixels high.
int Height(int r) { return static_cast<int>(std::lround(r * 5.0 / 6.0)); }

// A filled shape that is round on the screen, r pixels across each way.
void FillRound(ColourGraphicsAdapter& a, int cx, int cy, int r, int colour) {
  int ry = Height(r);
  for (int y = -ry; y <= ry; ++y)
    for (int x = -r; x <= r; ++x) {
      double dx = static_cast<double>(x) / (r + 0.5), dy = static_cast<double>(y) / (ry + 0.5);
      if (dx * dx + dy * dy <= 1.0) a.SetPixel(cx + x, cy + y, colour);
    }
}

// Its outline.
void Round(ColourGraphicsAdapter& a, int cx, int cy, int r, int colour) {
  int ry = Height(r);
  for (int step = 0; step < 16 * r; ++step) {
    double angle = step * 3.14159265358979 / (8 * r);
    a.SetPixel(cx + static_cast<int>(std::lround(r * std::cos(angle))),
               cy + static_cast<int>(std::lround(ry * std::sin(angle))), colour);
  }
}

// A tape reel: flange, wound tape, three cut-outs and the hub.
void Reel(ColourGraphicsAdapter& a, int cx, int cy, int r, int flange, int tape, int hub) {
  FillRound(a, cx, cy, r, flange);
  FillRound(a, cx, cy, r * 3 / 4, tape);
  for (int k = 0; k < 3; ++k) {
    double angle = -3.14159265358979 / 2 + k * 2 * 3.14159265358979 / 3;
    int wx = cx + static_cast<int>(std::lround(r * 0.45 * std::cos(angle)));
    int wy = cy + static_cast<int>(std::lround(Height(r) * 0.45 * std::sin(angle)));
    FillRound(a, wx, wy, r / 6, 0);
  }
  FillRound(a, cx, cy, r / 5, hub);
  FillRound(a, cx, cy, r / 14, 0);
}

void CentredText(ColourGraphicsAdapter& a, int y, const std::string& text, int colour, int sx = 1, int sy = 1) {
  DrawText(a, (320 - TextWidth(text, sx)) / 2, y, text, colour, sx, sy);
}

// Piece 1, at (4,30)-(132,182): a cassette standing on its end, its two reels
// behind a window and the title on its label. Nothing the title draws after
// this piece reaches below row 112 (the reel of piece 3 ends there, the rays
// above it), so the label sits lower and stays whole to the end.
void Cassette(ColourGraphicsAdapter& a, int ox, int oy) {
  platform::DrawBox(a, ox + 6, oy + 4, ox + 122, oy + 148, 3);
  platform::DrawBox(a, ox + 8, oy + 6, ox + 120, oy + 146, 3);
  FillRect(a, ox + 12, oy + 10, ox + 116, oy + 142, 1);
  FillRect(a, ox + 30, oy + 14, ox + 98, oy + 86, 0);
  Reel(a, ox + 64, oy + 32, 20, 3, 2, 1);
  Reel(a, ox + 64, oy + 68, 20, 3, 2, 1);
  FillRect(a, ox + 18, oy + kLabelTop, ox + 110, oy + kLabelTop + 48, 3);
  DrawText(a, ox + 64 - TextWidth("THE") / 2, oy + kLabelTop + 6, "THE", 0, 1, 2);
  DrawText(a, ox + 64 - TextWidth("REELKEEPER") / 2, oy + kLabelTop + 26, "REELKEEPER", 0, 1, 2);
  for (int y : {oy + 12, oy + 140}) {
    FillRound(a, ox + 18, y, 2, 0);
    FillRound(a, ox + 110, y, 2, 0);
  }
}

// Piece 2, at (145,24)-(261,53): tape running from the reel into a tape
// counter, whose colon is the pair of dots the title blinks. It is pasted at
// (120,27); its left part lies where the reel and the rays come later, so the
// counter sits in the right part, which they leave alone.
void Counter(ColourGraphicsAdapter& a, int ox, int oy) {
  FillRect(a, ox, oy + 10, ox + 69, oy + 10, 2);
  FillRect(a, ox, oy + 14, ox + 69, oy + 14, 2);
  platform::DrawBox(a, ox + 70, oy + 2, ox + 116, oy + 27, 1);
  DrawText(a, ox + 81, oy + 7, "12", 1);
  DrawText(a, ox + 97, oy + 7, "00", 1);
  a.SetPixel(ox + 94, oy + 9, 1);
  a.SetPixel(ox + 94, oy + 12, 1);
  DrawText(a, ox + 73, oy + 17, "COUNTER", 2);
}

// Piece 4, at (235,110)-(300,191): a strip of film.
void FilmStrip(ColourGraphicsAdapter& a, int ox, int oy) {
  FillRect(a, ox + 4, oy, ox + 61, oy + 81, 1);
  for (int y = oy + 3; y < oy + 80; y += 8) {
    FillRect(a, ox + 7, y, ox + 10, y + 3, 0);
    FillRect(a, ox + 55, y, ox + 58, y + 3, 0);
  }
  for (int frame = 0; frame < 3; ++frame) {
    int top = oy + 3 + frame * 26;
    FillRect(a, ox + 15, top, ox + 50, top + 22, 2);
    FillRound(a, ox + 32, top + 11, 7, 3);
  }
}

void FirstPicture(ColourGraphicsAdapter& a) {
  Cassette(a, 4, 30);
  Counter(a, 145, 24);
  Reel(a, 136 + 41, 78 + 41, 40, 1, 2, 3);
  FilmStrip(a, 235, 110);
}

// The title card, shown in cyan, red and white.
void SecondPicture(ColourGraphicsAdapter& a) {
  platform::DrawBox(a, 6, 4, 313, 195, 1);
  platform::DrawBox(a, 9, 7, 310, 192, 1);
  CentredText(a, 24, "THE", 3, 2, 2);
  CentredText(a, 44, "REELKEEPER", 2, 3, 4);
  FillRect(a, 40, 78, 279, 79, 1);
  CentredText(a, 88, "A CATALOGUE OF YOUR", 3);
  CentredText(a, 98, "HOME VIDEOTAPE LIBRARY", 3);
  Reel(a, 80, 145, 28, 1, 2, 3);
  Reel(a, 240, 145, 28, 1, 2, 3);
  FillRect(a, 80, 172, 240, 173, 2);
  CentredText(a, 140, "TAPES", 1);
  CentredText(a, 150, "SHOWS", 1);
  CentredText(a, 160, "COUNTERS", 1);
}

// The closing logo, shown in green, red and yellow.
void LogoPicture(ColourGraphicsAdapter& a) {
  Reel(a, 100, 70, 46, 1, 2, 3);
  Reel(a, 220, 70, 46, 1, 2, 3);
  platform::DrawLine(a, 100, 116, 220, 116, 2);
  platform::DrawLine(a, 100, 117, 220, 117, 2);
  Round(a, 100, 70, 48, 3);
  Round(a, 220, 70, 48, 3);
  CentredText(a, 132, "THE REELKEEPER", 3, 2, 3);
  CentredText(a, 162, "HOME VIDEOTAPE LIBRARY", 1);
  CentredText(a, 178, "PRESS ANY KEY", 2);
}

bool Write(const std::filesystem::path& path, void (*draw)(ColourGraphicsAdapter&)) {
  ColourGraphicsAdapter adapter;
  adapter.SetFourColourMode();
  draw(adapter);
  std::string bytes = platform::PictureFileBytes(adapter);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "rk_draw_pictures: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: rk_draw_pictures FOLDER\n");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  bool ok = Write(folder / "data1.pic", FirstPicture);
  ok = Write(folder / "data2.pic", SecondPicture) && ok;
  ok = Write(folder / "logo.pic", LogoPicture) && ok;
  return ok ? 0 : 1;
}
