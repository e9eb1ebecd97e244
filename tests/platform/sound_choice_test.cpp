// The sound choices, and when the automatic one looks for a sound device.
#include "platform/settings/sound_choice.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

TEST(SoundDeviceMayExist, OnlyWhereACardOrAServerCanBe) {
  struct Case {
    const char* what;
    std::set<std::string> paths;
    std::map<std::string, std::string> settings;
    // An SSH connection outweighs both a card and a socket, since the sound would play at the
    // remote machine and not where the user sits.
    bool may;
  } cases[] = {
      {"nothing at all: a server room or a container", {}, {}, false},
      {"a runtime folder without a sound server", {"/run/user/1000"}, {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, false},
      {"a sound card", {"/dev/snd"}, {}, true},
      {"an old sound device", {"/dev/dsp"}, {}, true},
      {"a PulseAudio socket", {"/run/user/1000/pulse/native"}, {{"XDG_RUNTIME_DIR", "/run/user/1000"}}, true},
      {"a PipeWire socket", {"/run/user/7/pipewire-0"}, {{"XDG_RUNTIME_DIR", "/run/user/7"}}, true},
      {"a sound server across the network", {}, {{"PULSE_SERVER", "tcp:music.local"}}, true},
      {"an empty server setting", {}, {{"PULSE_SERVER", ""}}, false},
      {"over SSH: the remote machine's card", {"/dev/snd"}, {{"SSH_CONNECTION", "10.0.0.2 50000 10.0.0.1 22"}}, false},
      {"over SSH: the remote machine's server",
       {"/run/user/1000/pulse/native"},
       {{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"SSH_CONNECTION", "10.0.0.2 50000 10.0.0.1 22"}},
       false},
      {"an empty SSH_CONNECTION", {"/dev/snd"}, {{"SSH_CONNECTION", ""}}, true},
  };
  for (const Case& c : cases) {
    // Both lookups are passed in, so the result depends on the table and not on the machine
    // running the test. Paths must match exactly: with XDG_RUNTIME_DIR set to /run/user/7, only a
    // question about /run/user/7/pipewire-0 finds that socket, and the folder alone proves no
    // server.
    bool may = platform::SoundDeviceMayExist([&](const std::string& path) { return c.paths.count(path) > 0; },
                                             [&](const char* name) -> const char* {
                                               auto it = c.settings.find(name);
                                               // An unset name gives nullptr, as getenv does, which
                                               // keeps it apart from a name set to an empty text.
                                               // The pointer stays valid because the case table
                                               // outlives the call.
                                               return it == c.settings.end() ? nullptr : it->second.c_str();
                                             });
    EXPECT_EQ(may, c.may) << c.what;
  }
}

TEST(LookForSoundDevice, AudioAlwaysLooksBellAndOffNever) {
  // An explicit choice settles the question by itself. kAutomatic has no expectation here.
  EXPECT_TRUE(platform::LookForSoundDevice(platform::SoundChoice::kAudio));
  EXPECT_FALSE(platform::LookForSoundDevice(platform::SoundChoice::kBell));
  EXPECT_FALSE(platform::LookForSoundDevice(platform::SoundChoice::kOff));
}

}  // namespace
