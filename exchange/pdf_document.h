// A PDF file being drawn: pages of one size with lines of monospace text,
// through cairo's PDF surface and pango, the font embedded by cairo.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace exchange {

// The monospace font every PDF of the catalogue is set in.
inline constexpr const char* kPdfFont = "DejaVu Sans Mono";

// The width of one character and the distance between lines of the font at
// a size in points.
double TextAdvance(double size);
double TextLineHeight(double size);

class PdfDocument {
 public:
  // A document whose pages are width x height points; title goes into its
  // properties.
  PdfDocument(double width, double height, const std::string& title);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // A line of code page 437 text, its top left corner at x, y.
  void Line(double x, double y, std::string_view cp437, double size);
  void NextPage();
  // The whole file; empty, with the reason in error, when cairo failed.
  std::string Finish(std::string& error);

  // The font's advance and line height at 1 point (TextAdvance and
  // TextLineHeight keep them).
  std::pair<double, double> Measures();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace exchange
