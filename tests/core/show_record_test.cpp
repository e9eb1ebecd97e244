// The ShowRecord's text, the file's record and the sort key, and its fields.
#include "core/show_record.h"

#include <gtest/gtest.h>

namespace {

TEST(ShowRecord, PutsTheFieldsInTheirColumnsAndReadsThemBack) {
  struct Case {
    int length;
    std::string title;
    int category, tape, start;
    // The 35 columns are length 2, title 28, category 1, tape 2 and start 2, with numbers filled
    // up by zeros. In the first case "20700" is category 2, tape 07 and start 00.
    std::string text;
  } cases[] = {
      {5, "Evening News", 2, 7, 0, "05Evening News                20700"},
      {99, "", 4, 90, 0, "99                            49000"},
      {1, std::string(30, 'a'), 1, 1, 98, "01" + std::string(28, 'a') + "10198"},  // the title cut to 28
      {12, "  blanks kept  ", 3, 10, 40, "12  blanks kept               31040"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const core::ShowRecord record(c.length, c.title, c.category, c.tape, c.start);
    EXPECT_EQ(record.Text(), c.text);
    EXPECT_FALSE(record.IsVacant());
    EXPECT_EQ(record.Length(), c.length);
    // The title comes back with its trailing blanks, 28 characters long whatever was put in, so a
    // caller who wants the bare text has to trim it.
    EXPECT_EQ(record.Title(), c.text.substr(2, 28));
    EXPECT_EQ(record.Category(), c.category);
    EXPECT_EQ(record.Tape(), c.tape);
    EXPECT_EQ(record.Start(), c.start);
    EXPECT_EQ(record.End(), c.start + c.length);
    EXPECT_EQ(record.IsKeeper(), c.category == 4);
    EXPECT_EQ(core::ShowRecord::FromText(c.text), record);
  }
}

TEST(ShowRecord, AVacantRecordIsThirtyFiveTildes) {
  const core::ShowRecord vacant;
  EXPECT_TRUE(vacant.IsVacant());
  EXPECT_FALSE(vacant.IsKeeper());
  EXPECT_EQ(vacant.Text(), std::string(35, '~'));
  // Even a show with an empty title differs from a vacant record, whose mark is the tildes and not
  // a blank field.
  EXPECT_NE(vacant, core::ShowRecord(1, "", 1, 1, 0));
}

}  // namespace
