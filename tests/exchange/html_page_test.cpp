// The library page's text: everything from the catalogue escaped, and the
// page whole in itself. (The browser test draws and uses it.)
#include "exchange/html_page.h"

#include <gtest/gtest.h>

#include "core/show_sort.h"
#include "tests/support/rig.h"

namespace {

TEST(HtmlEscaped, MarkupsCharactersBecomeReferences) {
  EXPECT_EQ(exchange::HtmlEscaped("Tom & Jerry <b>\"one\"</b> 'two'"),
            "Tom &amp; Jerry &lt;b&gt;&quot;one&quot;&lt;/b&gt; &#39;two&#39;");
  EXPECT_EQ(exchange::HtmlEscaped("caf\xC3\xA9"), "caf\xC3\xA9");
}

TEST(LibraryPage, NoCatalogueTextReachesThePageUnescaped) {
  core::Catalogue cat = rktest::EmptyCatalogue(3, 74);
  rktest::AddShow(cat, 2, 4, 10, "<script>x</script> & 'y'", 2);
  ASSERT_TRUE(cat.SetCategoryName(2, "<i>Series</i>"));
  cat.SortShowTable(core::SortOrder::kByTape);
  const std::string page = exchange::LibraryPage(cat);
  EXPECT_EQ(page.find("<script>x"), std::string::npos);
  EXPECT_EQ(page.find("<i>Series"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;x&lt;/script&gt; &amp; &#39;y&#39;"), std::string::npos);
  // One script, the page's own; one bar per tape in use.
  std::size_t scripts = 0, bars = 0;
  for (std::size_t at = 0; (at = page.find("<script", at)) != std::string::npos; ++at) ++scripts;
  for (std::size_t at = 0; (at = page.find("class=\"bar\"", at)) != std::string::npos; ++at) ++bars;
  EXPECT_EQ(scripts, 1u);
  EXPECT_EQ(bars, 3u);
  EXPECT_NE(page.find("data-start=\"4\" data-length=\"10\""), std::string::npos);
}

}  // namespace
