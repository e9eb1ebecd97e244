// A damaged data file is refused with the file, the line and what is wrong;
// no input makes the reader crash or loads a catalogue that breaks its rules.
#include "core/catalogue_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/data_files.h"
#include "tests/core/data_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Lines of the sample catalogue (10 tapes of 74 Slots): header 1-13, tape t on
// line 13 + t, show record r on line 104 + r, labels on lines 405-418.
// Record 0: tape 1, Slots 0-23, category 2. Record 1: tape 1, Slots 30-35,
// category 1. Record 7: tape 2, full. Record 9: tape 3, Slots 62-73.
// Record 12: tape 1, Slots 36-37.
std::string& Line(Lines& lines, int number) { return lines[static_cast<std::size_t>(number - 1)]; }

// One way to spoil a sound pair of files and the problem it must produce. damage edits the lines
// of both files in place; file, line and says describe the expected report entry, says being just
// a part of its message. capacity is last and has a default, so that only the cases for tapes
// stored on two lines have to give it.
struct DamageCase {
  const char* name;
  std::function<void(Lines& var, Lines& counters)> damage;
  const char* file;
  int line;
  const char* says;
  int capacity = 74;
};

// Writes a sound sample catalogue as text, splits it into lines, damages them and reads the joined
// result, so whatever is reported stems from the damage. The fields file, line and says are not
// used here, which lets other tests pass empty ones. The catalogue read into is dropped, as these
// tests judge the report alone.
core::LoadReport ReadDamaged(const DamageCase& c) {
  core::Catalogue cat = datatest::SampleCatalogue(c.capacity);
  Lines var = datatest::Lines(core::VarDatText(cat));
  Lines counters = datatest::Lines(core::CounterFileText(cat));
  c.damage(var, counters);
  core::Catalogue back;
  return core::ReadCatalogue(datatest::Joined(var), datatest::Joined(counters), back);
}

bool Names(const core::LoadReport& report, const std::string& file, int line, const std::string& says) {
  for (const core::FileProblem& p : report.problems) {
    if (p.file == file && p.line == line && p.message.find(says) != std::string::npos) return true;
  }
  return false;
}

// Replaces a whole line; cases that spoil a few characters edit the result of Line directly
// instead. Numbers count from 1, as in the reports.
void Set(Lines& lines, int number, std::string text) { Line(lines, number) = std::move(text); }
// Show records and labels stand in double quotes in the file, so a replacement needs them too, or
// the missing quote would be reported rather than the damage meant.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Positions in a show line are one higher than in the record, because of the opening quote: length
// at 1-2, title at 3-30, category at 31, tape at 32-33, start at 34-35. The report counts record
// columns from 1 without the quote, so a bad character at index 32 is column 32. In a tape line
// index 0 is the first guard and Slot s is at s + 1, which makes index 4 Slot 3; the second guard
// is at 75 and the free count at 76-77.
TEST(ReadCatalogue, RefusesEachKindOfDamageNamingItsLine) {
  // The 74 Slot marks of a full tape, without the guards and the free count.
  const std::string full(74, 'X');
  const DamageCase cases[] = {
      {"a bad integer", [](Lines& v, Lines&) { Set(v, 10, " 1O "); }, "VAR.DAT", 10, "expected a whole number"},
      {"an empty integer line", [](Lines& v, Lines&) { Set(v, 3, ""); }, "VAR.DAT", 3, "expected a whole number"},
      {"tapes in use out of range", [](Lines& v, Lines&) { Set(v, 10, " 91 "); }, "VAR.DAT", 10, "1 to 90"},
      {"no tapes in use", [](Lines& v, Lines&) { Set(v, 10, " 0 "); }, "VAR.DAT", 10, "1 to 90"},
      {"capacity out of range", [](Lines& v, Lines&) { Set(v, 12, " 100 "); }, "VAR.DAT", 12, "1 to 99"},
      {"a huge number", [](Lines& v, Lines&) { Set(v, 9, " 99999999999999999999 "); }, "VAR.DAT", 9,
       "the number \"99999999999999999999\" has 20 digits, too many for any number here (at most 9)"},
      {"a number of 30 digits", [](Lines&, Lines& c) { Set(c, 5, std::string(" ") + std::string(30, '7') + " "); },
       "COUNTERS.DAT", 5, "has 30 digits, too many"},
      {"a first line longer than the reader takes", [](Lines& v, Lines&) { Set(v, 1, std::string(2 << 20, '0')); },
       "VAR.DAT", 1, "the line is longer than 1024 bytes"},
      {"a month 13", [](Lines& v, Lines&) { Set(v, 11, "13/01/86"); }, "VAR.DAT", 11, "MM/DD/YY"},
      {"a date of another form", [](Lines& v, Lines&) { Set(v, 11, "1/2/1986"); }, "VAR.DAT", 11, "MM/DD/YY"},
      {"February 31st", [](Lines& v, Lines&) { Set(v, 11, "02/31/87"); }, "VAR.DAT", 11,
       "\"02/31/87\" is a day that does not exist: month 02 of that year has 28 days"},
      {"April 31st", [](Lines& v, Lines&) { Set(v, 11, "04/31/87"); }, "VAR.DAT", 11, "month 04 of that year has 30"},
      {"February 30th of a leap year", [](Lines& v, Lines&) { Set(v, 11, "02/30/88"); }, "VAR.DAT", 11,
       "month 02 of that year has 29"},
      {"February 29th of another year", [](Lines& v, Lines&) { Set(v, 11, "02/29/87"); }, "VAR.DAT", 11,
       "does not exist"},
      {"empty-tape text not the capacity", [](Lines& v, Lines&) { Set(v, 13, "7"); }, "VAR.DAT", 13, "two digits"},
      {"a tape record one short", [](Lines& v, Lines&) { Line(v, 17).erase(3, 1); }, "VAR.DAT", 17,
       "expected 78 characters, found 77"},
      {"a Slot neither '-' nor 'X'", [](Lines& v, Lines&) { Line(v, 18)[4] = 'O'; }, "VAR.DAT", 18, "Slot 3 is 'O'"},
      {"a guard missing", [](Lines& v, Lines&) { Line(v, 18)[0] = '-'; }, "VAR.DAT", 18, "guard"},
      {"a FreeCount that disagrees", [](Lines& v, Lines&) { Line(v, 17).replace(76, 2, "73"); }, "VAR.DAT", 17,
       "free count says 73 but 74"},
      {"an 'X' no show occupies",
       [](Lines& v, Lines&) {
         // The guard, an X for Slot 0, 73 free Slots, the other guard and a free count that agrees
         // with them: 78 characters, sound in itself.
         Set(v, 18, "XX" + std::string(73, '-') + "X73");
         // One Slot fewer than the 622 of the sample, to match the tape above. With the count and
         // the total both in step, the missing show is what is left to find.
         Set(v, 9, " 621 ");
       },
       "VAR.DAT", 18, "Slot 0 is marked 'X' but no show occupies it"},
      {"a show whose Slots are free on its tape", [](Lines& v, Lines&) { Set(v, 16, core::EmptyTapeRecord(74)); },
       "VAR.DAT", 113, "Slot 62 of tape 3 is not marked 'X'"},
      {"overlapping shows", [](Lines& v, Lines&) { Line(v, 116).replace(34, 2, "34"); }, "VAR.DAT", 116,
       "overlaps show record 1 on tape 1 at Slot 34"},
      {"a show on a tape above those in use", [](Lines& v, Lines&) { Set(v, 10, " 2 "); }, "VAR.DAT", 113,
       "on tape 3, but only 2 tapes are in use"},
      {"a tape above those in use not empty", [](Lines& v, Lines&) { Set(v, 10, " 2 "); }, "VAR.DAT", 16,
       "tape 3 is not in use"},
      {"a show beyond the end of its tape", [](Lines& v, Lines&) { Line(v, 113).replace(34, 2, "70"); }, "VAR.DAT", 113,
       "beyond the end of the tape"},
      {"a show of no length", [](Lines& v, Lines&) { Line(v, 105).replace(1, 2, "00"); }, "VAR.DAT", 105,
       "at least 1 Slot"},
      {"a category 5", [](Lines& v, Lines&) { Line(v, 104)[31] = '5'; }, "VAR.DAT", 104, "category must be 1 to 4"},
      {"a tape number that is not digits", [](Lines& v, Lines&) { Line(v, 104)[32] = 'x'; }, "VAR.DAT", 104,
       "column 32 must be a digit"},
      {"a control code in a title", [](Lines& v, Lines&) { Line(v, 104)[5] = '\t'; }, "VAR.DAT", 104, "control code 9"},
      {"a show record of 34 characters", [](Lines& v, Lines&) { Line(v, 105).erase(10, 1); }, "VAR.DAT", 105,
       "expected 35 characters between the quotes, found 34"},
      {"a show record without quotes", [](Lines& v, Lines&) { Set(v, 108, std::string(35, '~')); }, "VAR.DAT", 108,
       "expected a text in double quotes"},
      {"a closing quote missing", [](Lines& v, Lines&) { Line(v, 108).pop_back(); }, "VAR.DAT", 108,
       "closing double quote is missing"},
      {"text after the closing quote", [](Lines& v, Lines&) { Line(v, 108) += ",\"x\""; }, "VAR.DAT", 108,
       "after the closing double quote"},
      {"a half-vacant record", [](Lines& v, Lines&) { Set(v, 106, Quoted(std::string(34, '~') + "1")); }, "VAR.DAT",
       106, "a vacant record is 35 '~'"},
      {"record 300 taken",
       [full](Lines& v, Lines&) {
         Set(v, 404, Quoted("74Filler" + std::string(22, ' ') + "10400"));
         // Fills tape 4, empty in the sample, to match the new record, so that the show and its
         // tape agree. The totals in the header are left alone, and problems about them may be
         // reported beside the one wanted.
         Set(v, 17, "X" + full + "X00");
       },
       "VAR.DAT", 404, "at most 300 shows"},
      {"category totals that disagree", [](Lines& v, Lines&) { Set(v, 1, " 2 "); }, "VAR.DAT", 1, "says 2 but 1"},
      {"category Slots that disagree", [](Lines& v, Lines&) { Set(v, 4, " 25 "); }, "VAR.DAT", 4,
       "say 25 but the category 2 shows take 26"},
      {"a free total that disagrees", [](Lines& v, Lines&) { Set(v, 9, " 623 "); }, "VAR.DAT", 9,
       "free Slot total says 623 but the 10 tapes in use have 622"},
      {"a title phrase of 29 characters", [](Lines& v, Lines&) { Set(v, 405, Quoted(std::string(29, 'p'))); },
       "VAR.DAT", 405, "at most 28 characters"},
      // An empty phrase, category name or tag, which no edit can make.
      {"an empty title phrase", [](Lines& v, Lines&) { Set(v, 405, Quoted("")); }, "VAR.DAT", 405,
       "label 1: a title phrase is 1 to 28 characters, this one is empty"},
      {"an empty category name", [](Lines& v, Lines&) { Set(v, 412, Quoted("")); }, "VAR.DAT", 412,
       "label 8: a category name is at least 1 character, this one is empty"},
      {"an empty category tag", [](Lines& v, Lines&) { Set(v, 418, Quoted("")); }, "VAR.DAT", 418,
       "label 14: a category tag is at least 1 character, this one is empty"},
      {"a control code in a label", [](Lines& v, Lines&) { Set(v, 411, Quoted("Mov\x0cies")); }, "VAR.DAT", 411,
       "control codes"},
      {"a title phrase with a character titles may not hold", [](Lines& v, Lines&) { Set(v, 410, Quoted("{live}")); },
       "VAR.DAT", 410, "phrase holds '{', which no title may hold"},
      {"a title phrase with a character above 127", [](Lines& v, Lines&) { Set(v, 405, Quoted("Caf\x82")); }, "VAR.DAT",
       405, "holds the character code 130"},
      {"a character above 127 in a title", [](Lines& v, Lines&) { Line(v, 104)[5] = '\xe9'; }, "VAR.DAT", 104,
       "the title holds the character code 233"},
      {"a short file", [](Lines& v, Lines&) { v.resize(300); }, "VAR.DAT", 301, "ends early: show record 197"},
      {"an empty file", [](Lines& v, Lines&) { v.clear(); }, "VAR.DAT", 1, "ends early"},
      {"a Ctrl+Z before the end", [](Lines& v, Lines&) { Line(v, 200) += "\x1a"; }, "VAR.DAT", 201, "ends early"},
      {"a short counter file", [](Lines&, Lines& c) { c.pop_back(); }, "COUNTERS.DAT", 74,
       "ends early: counter reading 74"},
      {"a bad counter reading", [](Lines&, Lines& c) { Set(c, 5, " 2x0 "); }, "COUNTERS.DAT", 5, "whole number"},
      {"a negative counter reading", [](Lines&, Lines& c) { Set(c, 3, "-3 "); }, "COUNTERS.DAT", 3, "0 to 32767"},
      {"a two-line tape with a long first line", [](Lines& v, Lines&) { Line(v, 16).insert(5, "-"); }, "VAR.DAT", 16,
       "first line must hold 50 characters, found 51", 80},
      {"a two-line tape with a short second line", [](Lines& v, Lines&) { Line(v, 17).erase(0, 1); }, "VAR.DAT", 17,
       "second line must hold 34 characters, found 33", 80},
  };
  for (const DamageCase& c : cases) {
    // A new sample is built for every case, so damage does not add up from one to the next.
    core::LoadReport report = ReadDamaged(c);
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the whole report
    // is printed to show what was found instead.
    EXPECT_TRUE(Names(report, c.file, c.line, c.says))
        << c.name << ": wanted " << c.file << " line " << c.line << ": ..." << c.says << "...\n got:\n"
        << report.Text();
  }
}

TEST(ReadCatalogue, AShortFileIsOneProblemNotACascade) {
  core::LoadReport report = ReadDamaged({"", [](Lines& v, Lines&) { v.resize(300); }, "", 0, ""});
  ASSERT_EQ(report.problems.size(), 1u) << report.Text();
  // Compares the entire text, which also fixes the form of a report line: file, line number,
  // message and line break.
  EXPECT_EQ(report.Text(), "VAR.DAT line 301: the file ends early: show record 197 is missing\n");
}

TEST(ReadCatalogue, ReportsEveryProblemInBothFiles) {
  // Three unrelated faults, two near the ends of VAR.DAT and one in the counter file: a fault in
  // the first file must not keep the second from being read.
  core::LoadReport report = ReadDamaged({"",
                                         [](Lines& v, Lines& c) {
                                           Set(v, 11, "today");
                                           Set(v, 411, Quoted("\x07"));
                                           Set(c, 70, "many");
                                         },
                                         "", 0, ""});
  EXPECT_TRUE(Names(report, "VAR.DAT", 11, "MM/DD/YY"));
  EXPECT_TRUE(Names(report, "VAR.DAT", 411, "control codes"));
  EXPECT_TRUE(Names(report, "COUNTERS.DAT", 70, "whole number"));
  // Exactly three: none of the faults may hide another or bring a follow-up problem with it.
  EXPECT_EQ(report.problems.size(), 3u) << report.Text();
}

TEST(ReadCatalogue, AcceptsWhatTheProgramCanWrite) {
  // Equal neighbouring counter readings come from a short end reading on a long tape.
  core::Catalogue cat = datatest::SampleCatalogue(99);
  // Starts as all zeros, and the loop begins at 1, so entry 0 stays 0.
  core::CounterTableEntries counters{};
  for (int k = 1; k <= 99; ++k) counters[static_cast<std::size_t>(k)] = 100 * k / 99;
  ASSERT_TRUE(cat.SetCounterTable(counters));
  // The longest phrase allowed, and below it the shortest; the reader must take both ends of the
  // range from 1 to 28.
  ASSERT_TRUE(cat.SetPhrase(1, std::string(28, 'a')));
  ASSERT_TRUE(cat.SetPhrase(2, "*"));
  // A leap day in year 00, which the edit and the reader both have to count as a leap year.
  ASSERT_TRUE(cat.SetCurrentDate("02/29/00"));
  // A show moved to a high record, with '[' and '`' in its title.
  const core::ShowRecord moved = cat.ShowTable()[12];
  ASSERT_TRUE(cat.RemoveShow(12));
  // Goes back to the same Slots but into record 20, so a vacant record 12 now lies below a show:
  // the reader must not take the first vacant record for the end of the table. The 5 new
  // characters replace the first 5 of the title, which keeps its length.
  rktest::AddShowAt(cat, 20, moved.Tape(), moved.Start(), moved.Length(), "[a`z]" + moved.Title().substr(5),
                    moved.Category());
  core::Catalogue back;
  core::LoadReport report = core::ReadCatalogue(core::VarDatText(cat), core::CounterFileText(cat), back);
  EXPECT_TRUE(report.ok()) << report.Text();
}

// Random damage of every kind: the reader never crashes, and whatever it
// accepts is a catalogue it would accept again once written.
TEST(ReadCatalogue, SurvivesRandomDamage) {
  core::Catalogue cat = datatest::SampleCatalogue();
  const std::string var = core::VarDatText(cat), counters = core::CounterFileText(cat);
  // A fixed seed makes every run of the program damage the files in the same way, so the round
  // printed on a failure can be repeated.
  std::mt19937 random(20240611);
  int accepted = 0;
  for (int round = 0; round < 400; ++round) {
    std::string v = var, c = counters;
    // Rounds 4, 9, 14 and so on, 80 of the 400, damage the counter file; the other 320 damage
    // VAR.DAT.
    std::string& target = round % 5 == 4 ? c : v;
    int edits = 1 + static_cast<int>(random() % 4);
    // Cutting or erasing can leave nothing, and the remainder by a size of 0 below would be
    // undefined, so the edits stop there.
    for (int e = 0; e < edits && !target.empty(); ++e) {
      std::size_t at = random() % target.size();
      switch (random() % 4) {
        case 0:
          target[at] = static_cast<char>(random() % 256);
          break;
        case 1:
          // Up to 80 characters, enough to take out a whole tape or show line with its line break.
          // erase stops at the end of the text by itself.
          target.erase(at, 1 + random() % 80);
          break;
        case 2:
          // One to three copies of one of 8 characters that mean something in these files: Slot
          // marks, the vacant sign, a quote, line breaks, a space and a digit.
          target.insert(at, std::string(1 + random() % 3, "X-~\"\r\n 0"[random() % 8]));
          break;
        case 3:
          // Cuts the file at this point; at 0 it becomes empty.
          target.resize(at);
          break;
      }
    }
    core::Catalogue back;
    core::LoadReport report = core::ReadCatalogue(v, c, back);
    // For a refused pair it is enough that the reader came back with a report.
    if (!report.ok()) continue;
    ++accepted;
    core::Catalogue again;
    // Damage may be harmless, such as another letter in a title. What was accepted must then
    // survive being written and read again; a second refusal would mean that the first reading let
    // a broken rule through.
    core::LoadReport second = core::ReadCatalogue(core::VarDatText(back), core::CounterFileText(back), again);
    ASSERT_TRUE(second.ok()) << "round " << round << "\n" << second.Text();
  }
  // At least one round must be refused, otherwise the damage would not be testing the checks.
  EXPECT_LT(accepted, 400);
}

}  // namespace
