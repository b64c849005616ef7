/*
 * Follows a sound from AudioSource::Play through the AudioSystem to the device. Many tests install
 * a NullAudioDevice, which records what reaches it, and compare that with the system's play
 * counts. Others go through OpeningAudioDevice, which lets the game run on while the real device
 * opens, or play through SdlMixerAudioDevice on SDL's dummy and disk drivers. Those drivers are
 * chosen by environment variables, which have to be set before the device is opened.
 */
#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "dumped_state.h"
#include "engine_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/opening_audio_device.h"
#include "platform/audio/sdl_mixer_audio_device.h"

namespace nestfall {
namespace {

// Gives a clip filled with the constant 1000. Each call makes a new clip, even for a name used
// before.
ClipRef MakeClip(std::string name, int samples = 441) {
  return std::make_shared<AudioClip>(std::move(name),
                                     AudioClip::Samples(static_cast<std::size_t>(samples), 1000));
}

class AudioSystemTest : public testing::EngineTest {
 protected:
  AudioSystemTest() {
    auto device = std::make_unique<NullAudioDevice>();
    // The pointer is taken before the device is moved into the AudioSystem, and is good only as
    // long as that system keeps the device.
    recorder_ = device.get();
    AudioSystem::Install(engine(), std::move(device));
  }

  AudioSystem& audio() { return *AudioSystem::Of(engine()); }
  const NullAudioDevice& recorder() const { return *recorder_; }

  // The object's name is the key in playCounts and the `source` of a recorded play; clipName only
  // shows as its `clip`. Calling this twice with one name makes two objects whose plays add up
  // under one key.
  AudioSource& MakeSource(std::string name, std::string clipName = "click") {
    auto& source = world().CreateObject(std::move(name)).AddComponent<AudioSource>();
    source.clip = MakeClip(std::move(clipName));
    return source;
  }

 private:
  NullAudioDevice* recorder_ = nullptr;  // owned by the AudioSystem
};

TEST_F(AudioSystemTest, PlaysAreCountedPerSourceName) {
  AudioSource& land = MakeSource("soundEggLand", "land");
  AudioSource& burst = MakeSource("soundExpEgg", "burst");
  land.Play();
  burst.Play();
  land.Play();

  EXPECT_EQ(audio().playCounts().at("soundEggLand"), 2);
  EXPECT_EQ(audio().playCounts().at("soundExpEgg"), 1);
  ASSERT_EQ(recorder().played().size(), 3u);
  // Plays are recorded in the order of the calls, land, burst, land, so index 1 is the burst.
  EXPECT_EQ(recorder().played()[1].source, "soundExpEgg");
  EXPECT_EQ(recorder().played()[1].clip, "burst");
}

TEST_F(AudioSystemTest, ListenerVolumeAppliesToEverySound) {
  struct Case {
    float listener;
    float source;
    float heard;
  };
  AudioSource& click = MakeSource("audioClick");
  // What is heard is the product of the two volumes, for example 1 x 0.5 = 0.5. At 0 the play
  // still reaches the device, with volume 0, which is why back() finds an entry for each case.
  for (const Case& c : {Case{0, 1, 0}, Case{1, 1, 1}, Case{1, 0.5f, 0.5f}, Case{0, 0.5f, 0}}) {
    SCOPED_TRACE(::testing::PrintToString(c.listener) + " x " + ::testing::PrintToString(c.source));
    SetListenerVolume(engine(), c.listener);
    click.volume = c.source;
    click.Play();
    EXPECT_FLOAT_EQ(ListenerVolume(engine()), c.listener);
    EXPECT_FLOAT_EQ(recorder().played().back().volume, c.heard);
  }
  EXPECT_EQ(audio().playCounts().at("audioClick"), 4) << "a silent play is still a play";
}

TEST_F(AudioSystemTest, VolumesOutsideTheRangeAreClampedWithALogLine) {
  struct Case {
    float asked;
    float kept;
  };
  // NaN is a case of its own because it compares false with both ends of the range, so a plain
  // clamp would let it through. It has to end as 0.
  for (const Case& c : {Case{-1, 0}, Case{2, 1}, Case{std::nanf(""), 0}}) {
    // Cleared for each case, so that the line found below comes from this case and not from an
    // earlier one.
    engine().log().Clear();
    audio().SetListenerVolume(c.asked);
    EXPECT_FLOAT_EQ(audio().listenerVolume(), c.kept);
    EXPECT_TRUE(engine().log().Contains("outside 0 to 1"));
  }
}

TEST_F(AudioSystemTest, SourceWithoutAClipIsCountedAndLoggedOnce) {
  AudioSource& empty = world().CreateObject("soundBomb").AddComponent<AudioSource>();
  empty.Play();
  empty.Play();
  EXPECT_EQ(audio().playCounts().at("soundBomb"), 2);
  EXPECT_TRUE(recorder().played().empty());
  // The lines are counted because Contains would pass just as well if the second play had logged
  // again.
  int lines = 0;
  for (const auto& line : engine().log().lines())
    lines += line.find("no clip") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(AudioSystemTest, SourceOnAnInactiveObjectDoesNotPlay) {
  AudioSource& hidden = MakeSource("soundHitStar");
  hidden.gameObject().SetActive(false);
  hidden.Play();
  EXPECT_TRUE(recorder().played().empty());
  // Unlike a source without a clip, an inactive one is not counted either. The test uses count()
  // because at() would throw for a key that is not there.
  EXPECT_EQ(audio().playCounts().count("soundHitStar"), 0u);
  EXPECT_TRUE(engine().log().Contains("inactive"));
}

TEST_F(AudioSystemTest, StateDumpListsTheSounds) {
  // Two separate objects of the same name, which the dump has to show as one entry with 2.
  MakeSource("soundComboLevel1").Play();
  MakeSource("soundComboLevel1").Play();
  MakeSource("soundGameOver").Play();
  nlohmann::json state = testing::ParseState(engine().DumpState().Dump());
  EXPECT_EQ(state["sounds"], nlohmann::json({{"soundComboLevel1", 2}, {"soundGameOver", 1}}))
      << state.dump(2);
}

TEST_F(AudioSystemTest, DestroyingASourceMidSoundIsSafe) {
  AudioSource& source = MakeSource("soundGameClear");
  source.Play();
  world().DestroyImmediate(source.gameObject());
  // Lets the frame's end flush the destroyed object while its sound may still be going. `source`
  // must not be used after this; the count outlives it because it is kept by name.
  StepFrames(1);
  EXPECT_EQ(audio().playCounts().at("soundGameClear"), 1);
}

using NoAudioSystemTest = testing::EngineTest;

TEST_F(NoAudioSystemTest, PlayingIsSafeAndTheVolumeIsRemembered) {
  auto& source = world().CreateObject("audioClick").AddComponent<AudioSource>();
  source.clip = MakeClip("click");
  // No AudioSystem is installed at this point, so this play has nowhere to go and must not be made
  // up for later: the recorder below sees one play, not two.
  source.Play();
  EXPECT_FLOAT_EQ(ListenerVolume(engine()), 1);

  SetListenerVolume(engine(), 0);
  EXPECT_FLOAT_EQ(ListenerVolume(engine()), 0);

  auto device = std::make_unique<NullAudioDevice>();
  const NullAudioDevice& recorder = *device;
  AudioSystem& audio = AudioSystem::Install(engine(), std::move(device));
  // The volume set before the install is taken over by the new system.
  EXPECT_FLOAT_EQ(audio.listenerVolume(), 0);
  source.Play();
  ASSERT_EQ(recorder.played().size(), 1u);
  EXPECT_FLOAT_EQ(recorder.played()[0].volume, 0);
}

TEST_F(NoAudioSystemTest, HeadlessInstallOpensNoDevice) {
  InstallAudio(engine(), /*headless=*/true);
  ASSERT_NE(AudioSystem::Of(engine()), nullptr);
  EXPECT_NE(dynamic_cast<NullAudioDevice*>(&AudioSystem::Of(engine())->device()), nullptr);
}

// Sets an environment variable for the life of the scope, restoring the old value after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the setenv that follows may invalidate the
    // pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_.empty()) {
      unsetenv(name_);
    } else {
      setenv(name_, old_.c_str(), 1);
    }
  }

 private:
  // Kept as a pointer, not copied, so the name has to outlive the scope, as the string literals
  // passed in these tests do.
  const char* name_;
  std::string old_;
};

TEST_F(NoAudioSystemTest, WithoutASoundCardTheGameGoesOnSilent) {
  // A driver name SDL does not know makes the opening fail on any machine, with or without a sound
  // card.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  // Atomic because the device is opened, and this callback run, away from the test's own thread.
  std::atomic<bool> samplesMade = false;
  InstallAudio(engine(), /*headless=*/false, [&] { samplesMade = true; });
  ASSERT_NE(AudioSystem::Of(engine()), nullptr);
  auto* opening = dynamic_cast<OpeningAudioDevice*>(&AudioSystem::Of(engine())->device());
  ASSERT_NE(opening, nullptr);
  // Waiting comes first: only once the attempt is over are the log line and samplesMade settled.
  // False means that no device was opened.
  EXPECT_FALSE(opening->WaitUntilOpen());
  // A play after the failed opening, with an empty clip, has to pass without effect and without a
  // second "silent" line.
  opening->Play({}, 1, "soundEggLand", 1);
  int lines = 0;
  for (const auto& line : engine().log().lines()) lines += line.find("silent") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(samplesMade) << "nothing will be heard, so no samples are made";
}

TEST_F(NoAudioSystemTest, TheSamplesAreMadeOnceTheDeviceOpensAndBeforeItPlays) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::atomic<bool> samplesMade = false;
  InstallAudio(engine(), /*headless=*/false, [&] { samplesMade = true; });
  auto* opening = dynamic_cast<OpeningAudioDevice*>(&AudioSystem::Of(engine())->device());
  ASSERT_NE(opening, nullptr);
  if (!opening->WaitUntilOpen()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  EXPECT_TRUE(samplesMade);
}

TEST_F(NoAudioSystemTest, MixerDevicePlaysBurstsOnTheDummyDriver) {
  // Declared before the mixer, so the driver's name is put back only after the device has closed.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  auto mixer = SdlMixerAudioDevice::Open(engine().log());
  if (!mixer) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  const ClipRef clip = MakeClip("land", 4410);
  auto odd = std::make_shared<AudioClip>(*MakeClip("odd rate"));
  // Set on a copy of the clip, to make the mixer meet a sample rate other than a new clip's own.
  odd->sampleRate = 22050;
  // Asks for four voices more than kChannels, so the last ones come when there may be no free
  // channel left.
  for (std::uint64_t voice = 1; voice <= SdlMixerAudioDevice::kChannels + 4; ++voice) {
    mixer->Play(clip, voice, "burst", 1);
  }
  // Voice 1 was used in the loop above, so this starts a sound again on a voice the mixer already
  // knows.
  mixer->Play(clip, 1, "restart", 0.5f);
  mixer->Play(odd, 99, "odd", 1);
  mixer->Stop(2);
  mixer->SetListenerVolume(0);
  // Closes the device while sounds may still be playing, and before the log is checked, so that
  // lines from the closing count too.
  mixer.reset();
  EXPECT_FALSE(engine().log().Contains("cannot be converted"));
}

/// A stream of a steady tone, `count` samples long, counting how much was read from it.
class ToneStream : public SampleStream {
 public:
  // Holds a reference to the caller's counter, which therefore has to outlive the stream.
  ToneStream(std::size_t count, bool loop, std::atomic<std::size_t>& read)
      : count_(count), loop_(loop), read_(read) {}
  // Fills `out` until `count` samples are written. At the end of the tone a looping stream starts
  // over, while another returns fewer than asked. With a length of 3000 and a request for 4096, a
  // looping stream gives 3000 samples, goes back to 0 and adds 1096 more.
  std::size_t Read(std::int16_t* out, std::size_t count) override {
    std::size_t written = 0;
    for (; written < count; ++written) {
      if (at_ == count_) {
        if (!loop_) break;
        at_ = 0;
      }
      // Alternates between 8000 and -8000, beginning with 8000. An even length keeps the pattern
      // unbroken where the loop starts over.
      out[written] = at_++ % 2 == 0 ? 8000 : -8000;
    }
    read_ += written;
    return written;
  }

 private:
  std::size_t count_;
  bool loop_;
  std::size_t at_ = 0;
  std::atomic<std::size_t>& read_;
};

// Reads what SDL's disk driver wrote: the samples the card would have played.
std::vector<std::int16_t> WrittenSamples(const std::string& file) {
  // A file that cannot be opened gives an empty list, which makes the loudness check of the caller
  // fail, not crash.
  std::vector<std::int16_t> samples;
  if (FILE* in = std::fopen(file.c_str(), "rb")) {
    std::int16_t sample = 0;
    while (std::fread(&sample, sizeof sample, 1, in) == 1) samples.push_back(sample);
    std::fclose(in);
  }
  return samples;
}

TEST_F(NoAudioSystemTest, AStreamedClipIsReadAsItPlaysAndNeverMadeWhole) {
  // The process id keeps test runs going on at the same time from writing to the same file.
  const std::string file =
      ::testing::TempDir() + "nestfall-stream-" + std::to_string(::getpid()) + ".raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv output("SDL_DISKAUDIOFILE", file.c_str());
  auto mixer = SdlMixerAudioDevice::Open(engine().log());
  if (!mixer) GTEST_SKIP() << "SDL's disk audio driver is not available";
  std::atomic<std::size_t> read = 0;
  static constexpr std::size_t kLength = 3000;  // shorter than one of the card's buffers
  // Built from a length and a function that makes streams, not from samples, so the clip has no
  // samples until something asks for them whole.
  const auto music = std::make_shared<AudioClip>(
      "music", kLength, [&read](bool loop) -> std::unique_ptr<SampleStream> {
        return std::make_unique<ToneStream>(kLength, loop, read);
      });
  mixer->SetListenerVolume(0.5f);
  mixer->Loop(music, 7, "Music", 1);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // 4 x 3000 = 12000 samples can only be reached if the stream has started over. The time limit
  // turns a stream that is never read into a failed test, not an endless one.
  while (read < 4 * kLength && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  mixer->Stop(7);
  const std::size_t readWhenStopped = read;
  // Gives the device time to ask for more, so that a voice still running after Stop would show as
  // a higher count.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  // Closed here and not at the end of the scope: the disk file has to be finished before it is
  // read, and `read`, declared after the mixer, would otherwise be gone before it.
  mixer.reset();
  EXPECT_GE(readWhenStopped, 4 * kLength) << "the loop starts over at its end";
  EXPECT_EQ(read, readWhenStopped) << "nothing is read once it is stopped";
  EXPECT_FALSE(music->samplesMade()) << "played from its stream, never made whole";

  const std::vector<std::int16_t> heard = WrittenSamples(file);
  std::remove(file.c_str());
  int loudest = 0;
  // Widened to int before abs, since -32768 has no positive counterpart in 16 bits. The expected
  // peak is 8000 x 0.5 = 4000.
  for (const std::int16_t sample : heard) loudest = std::max(loudest, std::abs(int{sample}));
  EXPECT_EQ(loudest, 4000) << "the tone, at the listener's volume";
}

/// Hears what reaches it.
class HeardDevice : public AudioDevice {
 public:
  void Play(const ClipRef& /*clip*/, std::uint64_t /*voice*/, std::string_view sourceName,
            float /*volume*/) override {
    played.emplace_back(sourceName);
  }
  void Loop(const ClipRef& /*clip*/, std::uint64_t /*voice*/, std::string_view sourceName,
            float /*volume*/) override {
    looped.emplace_back(sourceName);
  }
  // Ignored on purpose for the checks on `looped`: a loop that was started and then stopped would
  // still be listed there.
  void Stop(std::uint64_t /*voice*/) override {}
  void SetListenerVolume(float volume) override { listenerVolume = volume; }

  std::vector<std::string> played;
  std::vector<std::string> looped;
  float listenerVolume = 1;
};

TEST_F(NoAudioSystemTest, MusicAskedForBeforeTheDeviceOpenedStartsWithNoOtherSound) {
  std::atomic<HeardDevice*> heard = nullptr;
  AudioSystem::Install(engine(), std::make_unique<OpeningAudioDevice>(
                                     [&](Log&) {
                                       auto opened = std::make_unique<HeardDevice>();
                                       // Kept before the device is handed over. It is atomic
                                       // because the test's thread polls it while the opening runs
                                       // on another.
                                       heard = opened.get();
                                       return std::unique_ptr<AudioDevice>(std::move(opened));
                                     },
                                     engine().log()));
  auto& music = world().CreateObject("musicHome").AddComponent<AudioSource>();
  music.clip = MakeClip("home");
  music.loop = true;
  music.Play();
  // Frames go by and nothing else plays, as on a quiet home screen.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // `heard` is tested first because it is null until the device has been made.
  while ((!heard || heard.load()->looped.empty()) && std::chrono::steady_clock::now() < giveUp) {
    engine().Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_NE(heard.load(), nullptr);
  EXPECT_EQ(heard.load()->looped, std::vector<std::string>{"musicHome"});
}

TEST(OpeningAudioDeviceTest, TheGameGoesOnWhileTheDeviceOpensAndKeepsItsVolumeAndMusic) {
  Log log;
  log.SetEchoToStderr(false);
  // Holds the opening back until set_value, so the calls made before that are certain to meet a
  // device that is not open yet.
  std::promise<void> cardAnswers;
  // A plain pointer is enough here, as it is read only after WaitUntilOpen has returned.
  HeardDevice* heard = nullptr;
  OpeningAudioDevice device(
      [&, answered = cardAnswers.get_future().share()](Log& openingLog) {
        // The future is shared because a shared_future can be copied, which keeps the lambda
        // copyable too.
        answered.wait();
        openingLog.Line("audio: opened");
        auto opened = std::make_unique<HeardDevice>();
        heard = opened.get();
        return std::unique_ptr<AudioDevice>(std::move(opened));
      },
      log);
  // The sound card has not answered yet: nothing waits for it.
  device.SetListenerVolume(0.25f);
  // A single sound asked for before the opening is dropped, so soundClick never reaches the
  // device. Loops are kept and started later, unless their voice was stopped meanwhile, as voice 4
  // is.
  device.Play({}, 1, "soundClick", 1);
  device.Loop({}, 3, "musicHome", 1);
  device.Loop({}, 4, "musicStopped", 1);
  device.Stop(4);
  cardAnswers.set_value();
  ASSERT_TRUE(device.WaitUntilOpen());
  device.Play({}, 2, "soundEggLand", 1);
  EXPECT_EQ(heard->listenerVolume, 0.25f);
  EXPECT_EQ(heard->played, std::vector<std::string>{"soundEggLand"});
  EXPECT_EQ(heard->looped, std::vector<std::string>{"musicHome"});
  // The opener wrote this line to the log it was given, and it has to arrive in the log the device
  // was built with.
  EXPECT_TRUE(log.Contains("audio: opened"));
}

}  // namespace
}  // namespace nestfall
