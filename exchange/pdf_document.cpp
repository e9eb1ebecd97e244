// The PDF surface: cairo writes into memory, pango lays out each line in the
// monospace font, and the caller saves the bytes where it wants them.
#include "exchange/pdf_document.h"

#include <cairo-pdf.h>
#include <dlfcn.h>
#include <pango/pangocairo.h>

#include "platform/model/cp437.h"

// Fontconfig and pango keep their caches of fonts for the life of the
// program and leave them to its end; a build with the leak checker is told
// so instead of reporting them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libpango\nleak:libcairo\nleak:libglib\nleak:libgobject\nleak:libharfbuzz\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace exchange {
namespace {

// Every cairo, pango and GLib function used, found in the loaded library.
#define RK_PDF_FUNCTIONS(X)                   \
  X(cairo_create)                             \
  X(cairo_destroy)                            \
  X(cairo_font_options_create)                \
  X(cairo_font_options_destroy)               \
  X(cairo_font_options_set_hint_metrics)      \
  X(cairo_font_options_set_hint_style)        \
  X(cairo_move_to)                            \
  X(cairo_pdf_surface_create_for_stream)      \
  X(cairo_pdf_surface_set_metadata)           \
  X(cairo_set_source_rgb)                     \
  X(cairo_show_page)                          \
  X(cairo_status_to_string)                   \
  X(cairo_surface_destroy)                    \
  X(cairo_surface_finish)                     \
  X(cairo_surface_status)                     \
  X(g_object_unref)                           \
  X(pango_cairo_context_set_font_options)     \
  X(pango_cairo_create_layout)                \
  X(pango_cairo_show_layout)                  \
  X(pango_context_set_round_glyph_positions)  \
  X(pango_context_load_font)                  \
  X(pango_font_describe)                      \
  X(pango_font_description_get_family)        \
  X(pango_font_description_free)              \
  X(pango_font_description_from_string)       \
  X(pango_font_description_set_absolute_size) \
  X(pango_layout_context_changed)             \
  X(pango_layout_get_context)                 \
  X(pango_layout_get_extents)                 \
  X(pango_layout_set_font_description)        \
  X(pango_layout_set_text)

struct Api {
#define RK_PDF_POINTER(name) decltype(&::name) name = nullptr;
  RK_PDF_FUNCTIONS(RK_PDF_POINTER)
#undef RK_PDF_POINTER
};

// The functions, or nullptr when the library or one of them is missing.
const Api* Library() {
  static const Api* api = []() -> const Api* {
    static Api table;
    void* library = ::dlopen("libpangocairo-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return nullptr;
    bool found = true;
#define RK_PDF_FIND(name) found = found && (table.name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name)));
    RK_PDF_FUNCTIONS(RK_PDF_FIND)
#undef RK_PDF_FIND
    return found ? &table : nullptr;
  }();
  return api;
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

struct PdfDocument::Parts {
  const Api* f = Library();
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  PangoLayout* layout = nullptr;
  std::string font_missing;  // the family pango found in the font's place, when it did

  void SetSize(double size) {
    PangoFontDescription* font = f->pango_font_description_from_string(kPdfFont);
    f->pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    f->pango_layout_set_font_description(layout, font);
    f->pango_font_description_free(font);
  }

  // The font's advance and line height at 1 point.
  std::pair<double, double> Measure() {
    constexpr double kSize = 100;
    SetSize(kSize);
    const std::string sample(40, 'M');
    f->pango_layout_set_text(layout, sample.c_str(), -1);
    PangoRectangle logical;
    f->pango_layout_get_extents(layout, nullptr, &logical);
    return {logical.width / double(PANGO_SCALE) / 40 / kSize, logical.height / double(PANGO_SCALE) / kSize};
  }

  void Release() {
    if (layout) f->g_object_unref(layout);
    if (cr) f->cairo_destroy(cr);
    if (surface) f->cairo_surface_destroy(surface);
    layout = nullptr;
    cr = nullptr;
    surface = nullptr;
  }
};

namespace {

// The font's advance and line height at 1 point, measured once; without the
// library, the usual figures of a monospace font.
std::pair<double, double> FontMeasures() {
  static const std::pair<double, double> measures = [] {
    PdfDocument measure(72, 72, "");
    return measure.Measures();
  }();
  return measures;
}

}  // namespace

double TextAdvance(double size) { return FontMeasures().first * size; }
double TextLineHeight(double size) { return FontMeasures().second * size; }

PdfDocument::PdfDocument(double width, double height, const std::string& title) : parts_(new Parts) {
  const Api* f = parts_->f;
  if (!f) return;
  parts_->surface = f->cairo_pdf_surface_create_for_stream(Append, &parts_->bytes, width, height);
  f->cairo_pdf_surface_set_metadata(parts_->surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  f->cairo_pdf_surface_set_metadata(parts_->surface, CAIRO_PDF_METADATA_CREATOR, "REELKP");
  parts_->cr = f->cairo_create(parts_->surface);
  parts_->layout = f->pango_cairo_create_layout(parts_->cr);
  // No hinting: the glyphs stand where the font's own measures put them.
  cairo_font_options_t* options = f->cairo_font_options_create();
  f->cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  f->cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  PangoContext* context = f->pango_layout_get_context(parts_->layout);
  f->pango_cairo_context_set_font_options(context, options);
  // Glyphs at their exact places, not rounded to whole points: the columns
  // of a line must be the font's advance apart at any size.
  f->pango_context_set_round_glyph_positions(context, FALSE);
  f->cairo_font_options_destroy(options);
  f->pango_layout_context_changed(parts_->layout);
  f->cairo_set_source_rgb(parts_->cr, 0, 0, 0);
  // Another font in its place would not keep the columns the sizes are
  // worked out for: without it, no file is made.
  PangoFontDescription* wanted = f->pango_font_description_from_string(kPdfFont);
  PangoFont* font = f->pango_context_load_font(context, wanted);
  PangoFontDescription* found = font ? f->pango_font_describe(font) : nullptr;
  const char* family = found ? f->pango_font_description_get_family(found) : nullptr;
  std::string name = family ? family : "none";
  if (name != kPdfFont) parts_->font_missing = name;
  if (found) f->pango_font_description_free(found);
  if (font) f->g_object_unref(font);
  f->pango_font_description_free(wanted);
}

std::pair<double, double> PdfDocument::Measures() {
  if (!parts_->layout) return {0.6, 1.2};
  return parts_->Measure();
}

PdfDocument::~PdfDocument() {
  if (parts_->f) parts_->Release();
}

void PdfDocument::Line(double x, double y, std::string_view cp437, double size) {
  std::size_t first = cp437.find_first_not_of(' ');
  if (first == std::string_view::npos || !parts_->layout) return;
  // Leading blanks become distance, so that the text is drawn where its column is.
  std::string_view text = cp437.substr(first, cp437.find_last_not_of(' ') + 1 - first);
  x += TextAdvance(size) * static_cast<double>(first);
  parts_->SetSize(size);
  const std::string utf8 = platform::Cp437ToUtf8(text);
  const Api* f = parts_->f;
  f->pango_layout_set_text(parts_->layout, utf8.c_str(), static_cast<int>(utf8.size()));
  f->cairo_move_to(parts_->cr, x, y);
  f->pango_cairo_show_layout(parts_->cr, parts_->layout);
}

void PdfDocument::NextPage() {
  if (parts_->cr) parts_->f->cairo_show_page(parts_->cr);
}

std::string PdfDocument::Finish(std::string& error) {
  const Api* f = parts_->f;
  if (!f) {
    error = "the PDF library (libpangocairo-1.0.so.0, with cairo) cannot be loaded";
    return {};
  }
  if (!parts_->font_missing.empty()) {
    error = std::string("the font the PDF files are set in, ") + kPdfFont +
            ", is not installed (Debian's fonts-dejavu-core has it)";
    return {};
  }
  f->cairo_show_page(parts_->cr);
  f->cairo_surface_finish(parts_->surface);
  cairo_status_t status = f->cairo_surface_status(parts_->surface);
  parts_->Release();
  if (status != CAIRO_STATUS_SUCCESS) {
    error = f->cairo_status_to_string(status);
    return {};
  }
  return std::move(parts_->bytes);
}

}  // namespace exchange
