// Turns the bytes a terminal sends into PC key texts (platform/keys.h). Pure:
// bytes and the time they were read go in, keys come out; no terminal calls.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class KeyDecoder {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // How long an Escape waits for a digit (Escape then 1..9, 0 gives F1..F10)
  // or for the rest of a sequence before it stands alone.
  static constexpr std::chrono::milliseconds kEscapeWait{1000};

  // A byte sequence of this terminal's own and the key text it stands for
  // (from its terminal description), matched before the usual sequences.
  using TerminalKey = std::pair<std::string, std::string>;
  explicit KeyDecoder(std::vector<TerminalKey> terminal_keys = {});

  // Bytes as read at time `now`. What was pending and has waited its time out
  // by `now` is settled first, so a digit long after an Escape stays a digit.
  void Feed(std::string_view bytes, TimePoint now);
  // Settles what has waited its time out by `now`: a lone Escape becomes the
  // Escape key, a broken sequence is dropped.
  void Tick(TimePoint now);
  // The next decoded key, oldest first.
  std::optional<std::string> Next();
  bool HasKey() const { return !keys_.empty(); }
  // When the pending bytes settle by themselves, if any are pending.
  std::optional<TimePoint> Deadline() const;

 private:
  // What the start of the pending bytes is: a key of `length` bytes, bytes to
  // drop, or an unfinished sequence. With `settle`, nothing is unfinished.
  struct Match {
    enum Kind { kKey, kDrop, kNeedMore } kind;
    std::size_t length = 0;
    std::string key;
    bool skip_rest = false;  // an over-long sequence: drop the rest of it too
  };
  void Decode(TimePoint now);
  void Drop(std::size_t length);
  Match MatchStart(bool settle) const;
  std::optional<Match> MatchTerminalKey(bool settle) const;
  Match MatchEscape(bool settle) const;
  Match MatchCsi(bool settle) const;
  Match MatchSs3(bool settle) const;
  Match MatchUtf8(bool settle) const;

  std::vector<TerminalKey> terminal_keys_;
  std::string pending_;
  std::vector<TimePoint> arrival_;  // when each pending byte was read
  bool skipping_sequence_ = false;
  // When the last key was a RETURN from a CR: a LF straight after it belongs to it.
  std::optional<TimePoint> return_at_;
  std::deque<std::string> keys_;
};

}  // namespace platform
