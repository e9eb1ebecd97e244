// The key decoder: terminal bytes and their times in, PC key texts out.
#include "platform/model/key_decoder.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/model/keys.h"

namespace {

using platform::KeyDecoder;
using std::chrono::milliseconds;

// One read from the terminal. Cases that leave out the time put the read at 0 ms, so chunks
// without times count as arriving at the same instant; a later time makes the gap the decoder has
// to judge.
struct Chunk {
  // A string literal converts only up to its first zero byte, so the case that feeds code 0 builds
  // it with std::string(1, '\0').
  std::string bytes;
  int at_ms = 0;  // when it was read
};

struct Case {
  const char* name;
  std::vector<Chunk> input;
  std::string expected;  // a key script: "{F1}a{RET}"
  // 0 would be a real look at the start time, so a negative number stands for none; the case then
  // gets only the keys that Feed has settled by itself.
  int tick_ms = -1;      // a last look at the clock, when not negative
};

// Every chunk is fed before the first key is taken, so the result also shows that keys wait in the
// order they were typed.
std::vector<std::string> Decode(KeyDecoder& decoder, const Case& c) {
  // Times are offsets from a fixed zero point handed to the decoder, so no test sleeps or depends
  // on the real clock.
  const KeyDecoder::TimePoint start{};
  for (const auto& chunk : c.input) decoder.Feed(chunk.bytes, start + milliseconds(chunk.at_ms));
  if (c.tick_ms >= 0) decoder.Tick(start + milliseconds(c.tick_ms));
  std::vector<std::string> out;
  while (auto key = decoder.Next()) out.push_back(*key);
  return out;
}

// Byte values in brackets keep the borders between keys visible: two keys "a" and "b" give "[ 97
// ][ 98 ]", one key "ab" gives "[ 97 98 ]". Control codes become readable in a failure too.
std::string Show(const std::vector<std::string>& keys) {
  std::string text;
  for (const auto& key : keys) {
    text += "[";
    // Unsigned, so that byte 0x82 shows as 130 and not as a negative number where char is signed.
    for (unsigned char c : key) text += " " + std::to_string(c);
    text += " ]";
  }
  return text;
}

void Check(const std::vector<Case>& cases, const std::vector<KeyDecoder::TerminalKey>& terminal_keys = {}) {
  for (const auto& c : cases) {
    // A new decoder for each case, so bytes left pending by one cannot change the next.
    KeyDecoder decoder(terminal_keys);
    auto got = Decode(decoder, c);
    auto want = platform::headless::ParseKeyScript(c.expected);
    EXPECT_EQ(Show(got), Show(want)) << c.name;
  }
}

// A LF is dropped only when it directly follows a CR in time. In "2\r\r\n\n" the first CR is one
// RETURN, the CR LF pair the second and the last LF the third; a LF 3 ms after its CR still joins
// it, one 1500 ms later does not.
TEST(KeyDecoder, CharactersAndControlKeys) {
  Check({
      {"letters and digits", {{"aZ09 ,."}}, "aZ09 ,."},
      {"carriage return", {{"\r"}}, "{RET}"},
      {"line feed is RETURN too", {{"\n"}}, "{RET}"},
      {"CR LF is one RETURN", {{"1\r\n2\r\r\n\n"}}, "1{RET}2{RET}{RET}{RET}"},
      {"CR LF split between two reads", {{"1\r"}, {"\n2", 3}}, "1{RET}2"},
      {"a LF long after a CR is a key of its own", {{"\r"}, {"\n", 1500}}, "{RET}{RET}"},
      {"DEL is Backspace", {{"\x7f"}}, "{BS}"},
      {"Ctrl+H is Backspace", {{"\b"}}, "{BS}"},
      {"Ctrl+E", {{"\x05"}}, "{^E}"},
      {"Ctrl+C is an ordinary character", {{"\x03"}}, "\x03"},
      {"Tab", {{"\t"}}, "\t"},
      {"a lone code 0 is no key", {{std::string(1, '\0') + "x"}}, "x"},
  });
}

// The club and the face stand at codes 5 and 1 in code page 437, so passing them on would type
// Ctrl+E and Ctrl+A; they are dropped. The overlong E0 81 81 would spell "A" and gives nothing.
// Literals are split before a hex digit, as in "\xAC" "b", because the escape would otherwise take
// in the b.
TEST(KeyDecoder, Utf8BecomesCodePage437) {
  Check({
      {"accented letters", {{"\xC3\xA9\xC3\x9C"}}, "\x82\x9A"},
      {"box drawing and pound", {{"\xE2\x94\x80\xC2\xA3"}}, "\xC4\x9C"},
      {"split over two reads", {{"\xC3", 0}, {"\xA9", 5}}, "\x82"},
      {"no code page 437 form: dropped",
       {{"a\xE2\x82\xAC"
         "b"}},
       "ab"},
      {"graphic forms of control codes are not control keys", {{"\xE2\x99\xA3\xE2\x98\xBA"}}, ""},
      {"a four-byte character", {{"\xF0\x9F\x98\x80z"}}, "z"},
      {"a stray continuation byte", {{"\x80q"}}, "q"},
      {"a broken character keeps the next byte", {{"\xC3q"}}, "q"},
      {"an overlong form", {{"\xE0\x81\x81q"}}, "q"},
      {"an unfinished character is dropped in time", {{"\xE2\x94"}}, "", 1000},
  });
}

// Modifiers are read and discarded: "1;2P" is plain F1. The Linux console's second "[" must not
// end the sequence, or the letter after it would come out as typed text.
TEST(KeyDecoder, FunctionKeysOfTheUsualTerminals) {
  Check({
      {"SS3 P..S (xterm, VT100)", {{"\x1bOP\x1bOQ\x1bOR\x1bOS"}}, "{F1}{F2}{F3}{F4}"},
      {"CSI 11~..15~ (VT220, rxvt)", {{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"}}, "{F1}{F2}{F3}{F4}{F5}"},
      {"CSI 17~..21~", {{"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"}}, "{F6}{F7}{F8}{F9}{F10}"},
      {"Linux console F1..F5", {{"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}}, "{F1}{F2}{F3}{F4}{F5}"},
      {"xterm modifiers on F1 and F5", {{"\x1b[1;2P\x1b[15;5~"}}, "{F1}{F5}"},
      {"SS3 with a modifier", {{"\x1bO5Q"}}, "{F2}"},
      {"rxvt with Shift and Ctrl", {{"\x1b[11$\x1b[11^\x1b[21@"}}, "{F1}{F1}{F10}"},
  });
}

// As a PC's enhanced keyboard gives them: F11 and F12 as the extended codes
// 133 and 134, Shift+F1 to Shift+F10 as 84 to 93. Where a terminal sends
// Shift+F1 and Shift+F2 as F11 and F12, they are F11 and F12.
TEST(KeyDecoder, F11F12AndTheShiftedFunctionKeys) {
  // Each number without a key is still swallowed to its "~", and the x proves that decoding
  // resumes right after.
  Check({
      {"F11 and F12", {{"\x1b[23~\x1b[24~"}}, "{F11}{F12}"},
      {"Shift+F3 to Shift+F10 (rxvt, Linux console, VT220)",
       {{"\x1b[25~\x1b[26~\x1b[28~\x1b[29~\x1b[31~\x1b[32~\x1b[33~\x1b[34~"}},
       "{S-F3}{S-F4}{S-F5}{S-F6}{S-F7}{S-F8}{S-F9}{S-F10}"},
      {"rxvt's Shift+F11 and Shift+F12", {{"\x1b[23$\x1b[24$"}}, "{F11}{F12}"},
      {"with xterm's modifier", {{"\x1b[23;2~\x1b[24;5~"}}, "{F11}{F12}"},
      {"the gaps are no keys", {{"\x1b[22~\x1b[27~\x1b[30~\x1b[35~x"}}, "x"},
  });
}

// The application keypad's letters lie 0x40 above the characters they stand for: q (0x71) is 1
// (0x31), and M (0x4D) is the carriage return (0x0D).
TEST(KeyDecoder, EditingAndCursorKeys) {
  Check({
      {"CSI arrows", {{"\x1b[A\x1b[B\x1b[C\x1b[D"}}, "{UP}{DOWN}{RIGHT}{LEFT}"},
      {"SS3 arrows (application mode)", {{"\x1bOA\x1bOB\x1bOC\x1bOD"}}, "{UP}{DOWN}{RIGHT}{LEFT}"},
      {"Ctrl+arrow", {{"\x1b[1;5A"}}, "{UP}"},
      {"Home and End, three ways",
       {{"\x1b[H\x1b[F\x1bOH\x1bOF\x1b[1~\x1b[4~\x1b[7~\x1b[8~"}},
       "{HOME}{END}{HOME}{END}{HOME}{END}{HOME}{END}"},
      {"Ins Del PgUp PgDn", {{"\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}}, "{INS}{DEL}{PGUP}{PGDN}"},
      {"keypad in application mode", {{"\x1bOq\x1bOy\x1bOM\x1bOk"}}, "19{RET}+"},
  });
}

// The second excludes its end: a digit at 999 ms makes a function key, while at 1000 ms the Escape
// has already become a key. A second Escape settles the first and starts a wait of its own, so the
// 2 pairs with it alone.
TEST(KeyDecoder, EscapeAndDigitWithinASecond) {
  Check({
      {"Escape 1 is F1", {{"\x1b", 0}, {"1", 400}}, "{F1}"},
      {"Escape 0 is F10",
       {{"\x1b"
         "0"}},
       "{F10}"},
      {"Escape 9 just inside the second", {{"\x1b", 0}, {"9", 999}}, "{F9}"},
      {"a digit after the second is a digit", {{"\x1b", 0}, {"1", 1000}}, "{ESC}1"},
      {"Escape alone waits its second", {{"\x1b", 0}}, "", 999},
      {"Escape alone after the second", {{"\x1b", 0}}, "{ESC}", 1000},
      {"Escape then a letter", {{"\x1bx"}}, "{ESC}x"},
      {"Escape twice, then a digit",
       {{"\x1b\x1b"
         "2"}},
       "{ESC}{F2}"},
      {"Escape then RETURN", {{"\x1b\r"}}, "{ESC}{RET}"},
  });
}

// A byte that breaks a sequence is not lost with it: the CR still gives RETURN, and the Escape
// opens a new sequence. Length does not end the swallowing either; after 100 digits the "~" still
// belongs to the sequence.
TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  Check({
      {"focus report", {{"\x1b[Ia"}}, "a"},
      {"private parameters", {{"\x1b[?1;2cb"}}, "b"},
      {"bracketed paste marker", {{"\x1b[200~x\x1b[201~"}}, "x"},
      {"unknown SS3", {{"\x1bOzc"}}, "c"},
      {"unknown Linux console key", {{"\x1b[[Zd"}}, "d"},
      {"a sequence split over reads", {{"\x1b[", 0}, {"1", 10}, {"5~", 20}}, "{F5}"},
      {"an unfinished sequence is dropped in time", {{"\x1b[1;", 0}}, "", 1000},
      {"a sequence broken by a control byte", {{"\x1b[12\r"}}, "{RET}"},
      {"a sequence broken by Escape", {{"\x1b[1\x1bOP"}}, "{F1}"},
      {"an over-long sequence, to its end", {{"\x1b[" + std::string(100, '1') + "~e"}}, "e"},
  });
}

// The last case has no tick: feeding the "a" at 1500 ms must itself settle the expired Escape
// first, or the two would come out in the wrong order.
TEST(KeyDecoder, KeysTypedAheadStayInOrder) {
  Check({
      {"mixed",
       {{"3\x1bOP"
         "07\r\x1b[B\x7f"
         "x"}},
       "3{F1}07{RET}{DOWN}{BS}x"},
      {"over many reads", {{"a", 0}, {"\x1b", 1}, {"O", 2}, {"Q", 3}, {"b", 4}}, "a{F2}b"},
      {"Escape settled before the next key", {{"\x1b", 0}, {"a", 1500}}, "{ESC}a"},
  });
}

// "\x1b[25~" is Shift+F3 in the usual table, so getting F7 here shows that the terminal's own
// entry wins.
TEST(KeyDecoder, TheTerminalsOwnSequencesComeFirst) {
  std::vector<KeyDecoder::TerminalKey> own = {
      {"\x1b[Z", platform::keys::Char(platform::keys::kBackspace)},
      {"\x1b[25~", platform::keys::FunctionKey(7)},
      {"x", platform::keys::FunctionKey(1)},  // not an escape sequence: ignored
  };
  Check(
      {
          {"the terminal's Backspace", {{"\x1b[Z"}}, "{BS}"},
          {"an odd function key", {{"\x1b[25~"}}, "{F7}"},
          {"the usual ones still work", {{"\x1bOP\x1b[D"}}, "{F1}{LEFT}"},
          {"single bytes keep their meaning", {{"x"}}, "x"},
      },
      own);
}

TEST(KeyDecoder, DeadlineFollowsThePendingBytes) {
  KeyDecoder decoder;
  const KeyDecoder::TimePoint start{};
  EXPECT_FALSE(decoder.Deadline());
  decoder.Feed("\x1b", start + milliseconds(100));
  // ASSERT, because the next line dereferences the optional.
  ASSERT_TRUE(decoder.Deadline());
  EXPECT_EQ(*decoder.Deadline(), start + milliseconds(1100));
  // Still open: the Escape could yet begin a sequence or pair with a digit.
  EXPECT_FALSE(decoder.HasKey());
  // A tick exactly at the deadline is enough, so a caller may sleep until that time and needs no
  // margin.
  decoder.Tick(start + milliseconds(1100));
  EXPECT_TRUE(decoder.HasKey());
  EXPECT_FALSE(decoder.Deadline());
}

}  // namespace
