// The whole library as one web page: the shelf of tapes, the category totals
// and the show list, in one file that needs nothing beside it.
#pragma once

#include <string>
#include <string_view>

#include "core/catalogue.h"

namespace exchange {

// Text made safe inside HTML, in an element or an attribute's quotes.
std::string HtmlEscaped(std::string_view utf8);

// The page of the catalogue (ShowTable must be in tape order): every tape in
// use as a bar of its Slots with a block for each show, the totals of the
// STATUS report as figures and a chart, and the show list with a search box
// and sortable columns. Plain HTML, CSS, SVG and a little JavaScript; without
// the JavaScript everything is shown, unfiltered.
std::string LibraryPage(const core::Catalogue& cat);

}  // namespace exchange
