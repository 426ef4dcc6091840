// Sound: WAV files read or refused, the mixer, clips that fail to load, the sound sets' once a
// frame rule and the stored switches.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Wav.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentCache.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/events/Variable.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/store/KeyValueStore.h"
#include "framework/audio/VL_AudioManager.h"
#include "game/GameTypes.h"
#include "support/TestWorld.h"

namespace audio_test {

// Holds one value throughout, so the expected level of a mixed frame is plain arithmetic wherever
// in the sound it falls.
engine::PcmSound Tone(int rate, size_t frames, float value) {
  engine::PcmSound s;
  s.sampleRate = rate;
  s.samples.assign(frames, value);
  return s;
}

// Besides the round trip, four kinds of bad input must be refused with a message: no bytes, the
// opening tag alone, a file cut at 50 bytes, well before its 100 samples end, and a sample width
// that is not supported.
TEST(Wav, ReadsWhatItWritesAndRefusesBrokenFiles) {
  engine::PcmSound sound = Tone(22050, 100, 0.5f);
  sound.samples[3] = -1;
  engine::PcmSound back;
  std::string error;
  ASSERT_TRUE(engine::DecodeWav(engine::EncodeWav(sound), back, error)) << error;
  EXPECT_EQ(back.sampleRate, 22050);
  ASSERT_EQ(back.samples.size(), 100u);
  EXPECT_NEAR(back.samples[0], 0.5f, 1e-4);
  EXPECT_NEAR(back.samples[3], -1.0f, 1e-4);

  std::vector<uint8_t> bytes = engine::EncodeWav(sound);
  std::vector<uint8_t> truncated(bytes.begin(), bytes.begin() + 50);
  std::vector<uint8_t> eightBit = bytes;
  eightBit[34] = 12;  // 12 bits a sample
  for (const auto& broken : {std::vector<uint8_t>{}, std::vector<uint8_t>{'R', 'I', 'F', 'F'}, truncated, eightBit}) {
    EXPECT_FALSE(engine::DecodeWav(broken, back, error));
    EXPECT_FALSE(error.empty());
  }
}

// The mixer runs at 100 frames a second. Sound a fills 10 frames at 0.25; b, at half that rate and
// half volume, fills 20 frames at 0.25. Frame 0 is therefore 0.5 and frame 12 is b alone. The
// second mix of 15 frames passes frame 20, where b ends too.
TEST(AudioMixer, SumsVoicesResamplesByPitchAndDropsEndedVoices) {
  engine::AudioMixer mixer(100);
  const engine::PcmSound a = Tone(100, 10, 0.25f), b = Tone(50, 10, 0.5f);
  mixer.Play(&a, 1, 1, false);
  const uint32_t slow = mixer.Play(&b, 0.5f, 1, false);  // half the rate: lasts twice as long
  // A null sound is refused with 0, the value that stands for no voice.
  EXPECT_EQ(mixer.Play(nullptr, 1, 1, false), 0u);
  std::vector<float> out(15);
  mixer.Mix(out.data(), 15);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[12], 0.25f) << "the first voice ended after 10 frames";
  EXPECT_EQ(mixer.VoiceCount(), 1u);
  EXPECT_TRUE(mixer.IsPlaying(slow));
  mixer.Mix(out.data(), 15);
  EXPECT_EQ(mixer.VoiceCount(), 0u);

  const engine::PcmSound loud = Tone(100, 100, 0.9f);
  // Three voices at 0.9 add up to 2.7, far enough over the limit to show the clamp.
  for (int i = 0; i < 3; ++i) mixer.Play(&loud, 1, 2, true);
  mixer.Mix(out.data(), 15);
  EXPECT_FLOAT_EQ(out[14], 1.0f) << "clamped";
  EXPECT_EQ(mixer.VoiceCount(), 3u) << "looping voices play on";
}

// An output that plays nothing and keeps what it was handed.
class TestOutput : public engine::AudioOutput {
 public:
  // Points at a vector of the test's own, since the output itself is handed over to the
  // AudioSystem and the samples have to be read from outside it.
  std::vector<float>* sink;
  // Grows with what is queued and is never drained, so to the audio system this output looks like
  // a device whose playback stands still.
  int queued = 0;
  explicit TestOutput(std::vector<float>* s) : sink(s) {}
  // At 1000 frames a second one frame is one millisecond, which lets sample counts be read as
  // times.
  int SampleRate() const override { return 1000; }
  int QueuedFrames() const override { return queued; }
  void Queue(const float* samples, int frames) override {
    sink->insert(sink->end(), samples, samples + frames);
    queued += frames;
  }
};

// Writes a small content folder for each test and builds the world over it on first use. A test
// may therefore add files of its own before it first calls World(), Load or a helper that uses
// them.
class AudioTest : public ::testing::Test {
 protected:
  testing_support::TempDir content;
  std::unique_ptr<engine::World> world;

  // The beep lasts 200 / 1000 = 0.2 s. The clips beep and boop share that one file but are
  // separate assets, so the play record, which lists clip paths, can tell which set was played.
  void SetUp() override {
    const auto wav = engine::EncodeWav(Tone(1000, 200, 0.5f));
    content.Write("sounds/beep.wav", std::string(wav.begin(), wav.end()));
    content.Write("sounds/broken.wav", "RIFF....WAVEjunk");
    content.Write("clips/beep.json", R"({"type": "AudioClip", "file": "sounds/beep.wav"})");
    content.Write("clips/boop.json", R"({"type": "AudioClip", "file": "sounds/beep.wav"})");
    content.Write("clips/missing.json", R"({"type": "AudioClip", "file": "sounds/none.wav"})");
    content.Write("clips/broken.json", R"({"type": "AudioClip", "file": "sounds/broken.wav"})");
    content.Write("sets/beep.json", R"({"type": "VL_SoundSet", "soundsElements": ["clips/beep"], "volume": 0.5})");
    content.Write("sets/boop.json", R"({"type": "VL_SoundSet", "soundsElements": ["clips/boop"], "playOneShot": false})");
    content.Write("channels/play.json", R"({"type": "VL_SoundSetEventChannel"})");
    content.Write("channels/audioChanged.json", R"({"type": "BoolEventChannel"})");
    content.Write("variables/audioOn.json",
                  R"({"type": "BoolVariable", "value": true, "changed": "channels/audioChanged"})");
  }
  engine::World& World() {
    if (!world) {
      engine::WorldConfig config = testing_support::QuietConfig();
      config.contentDir = content.Path();
      // The registry maps the "type" names in the JSON files to classes; the sound sets and their
      // channel need it to load.
      config.types = game::GameTypeRegistry();
      world = std::make_unique<engine::World>(config);
    }
    return *world;
  }
  template <class T>
  T* Load(const std::string& path) {
    return World().Assets().Load<T>(path);
  }
  // Wires the manager while its object is inactive, because activation is when it reads the stored
  // switch and needs its fields set. Call it before Request, or there is no manager to turn the
  // request into sound.
  Vorlund::VL_AudioManager* Manager() {
    engine::Object* o = World().CreateObject("Audio");
    o->SetActive(false);
    auto* source = o->AddComponent<engine::AudioSource>();
    auto* manager = o->AddComponent<Vorlund::VL_AudioManager>();
    manager->audioSource = engine::Handle<engine::AudioSource>(source);
    manager->audioStatus = Load<engine::Variable<bool>>("variables/audioOn");
    manager->onAudioStatusChange = Load<engine::EventChannel<bool>>("channels/audioChanged");
    manager->playSoundRequest = Load<engine::EventChannel<Vorlund::VL_SoundSet*>>("channels/play");
    o->SetActive(true);
    return manager;
  }
  // Loading a path again gives the same object, so this raises the very channel the manager was
  // given.
  void Request(const char* set) { Load<engine::EventChannel<Vorlund::VL_SoundSet*>>("channels/play")->Raise(Load<Vorlund::VL_SoundSet>(set)); }
  // Lists the clip paths in the order they were asked for. Clips that turned out silent are
  // included, so a path here does not prove that anything was heard.
  std::vector<std::string> Played() {
    std::vector<std::string> clips;
    for (const auto& p : World().Get<engine::AudioSystem>().Played()) clips.push_back(p.clip);
    return clips;
  }
  using Clips = std::vector<std::string>;
};

TEST_F(AudioTest, ClipsThatCannotBeReadAreLoadErrorsOnFirstUseAndPlayAsSilenceWithOneLine) {
  auto* missing = Load<engine::AudioClip>("clips/missing");
  auto* broken = Load<engine::AudioClip>("clips/broken");
  EXPECT_TRUE(World().Assets().Errors().empty()) << "nothing read before the clips are used";
  // Asking Loaded() is what triggers the read, so the error list is empty before these two calls
  // and names both files after them.
  EXPECT_FALSE(missing->Loaded());
  EXPECT_FALSE(broken->Loaded());
  std::string errors;
  for (const auto& e : World().Assets().Errors()) errors += e + "\n";
  EXPECT_NE(errors.find("clips/missing.json"), std::string::npos) << errors;
  EXPECT_NE(errors.find("sounds/none.wav"), std::string::npos) << errors;
  EXPECT_NE(errors.find("sounds/broken.wav"), std::string::npos) << errors;

  engine::LogCapture log(World().GetLog());
  engine::AudioSystem& audio = World().Get<engine::AudioSystem>();
  std::vector<float> heard;
  // With an output attached the test can also look at the samples themselves: the failed clips
  // must add nothing but zeros to the mix.
  audio.SetOutput(std::make_unique<TestOutput>(&heard));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(audio.Play(missing, 1), 0u);
    EXPECT_EQ(audio.Play(broken, 1), 0u);
  }
  EXPECT_EQ(log.Count("plays as silence"), 2) << "one line for each clip";
  EXPECT_EQ(Played().size(), 6u) << "still in the record";
  World().RunFrames(1);
  for (float s : heard) EXPECT_EQ(s, 0.0f);
}

TEST_F(AudioTest, TheContentCheckReadsEveryClipUnplayed) {
  // No clip is asked for or played here. LoadAll alone has to read the sound files, or a broken
  // one would go unnoticed until its first use in play.
  World().Assets().LoadAll();
  std::string errors;
  for (const auto& e : World().Assets().Errors()) errors += e + "\n";
  EXPECT_NE(errors.find("clips/missing.json"), std::string::npos) << errors;
  EXPECT_NE(errors.find("sounds/broken.wav"), std::string::npos) << errors;
}

TEST_F(AudioTest, WorldsOfOneContentShareDecodedSoundsAndEachReportsABrokenOne) {
  // Both worlds take this one cache in place of a folder. Comparing the addresses of their sounds,
  // not just the samples, shows that the decoded data is shared and not decoded to equal copies.
  auto shared = engine::ContentCache::Read(content.Path(), {".wav"});
  auto make = [&] {
    engine::WorldConfig config = testing_support::QuietConfig();
    config.content = shared;
    config.types = game::GameTypeRegistry();
    return std::make_unique<engine::World>(config);
  };
  auto first = make(), second = make();
  auto* a = first->Assets().Load<engine::AudioClip>("clips/beep");
  auto* b = second->Assets().Load<engine::AudioClip>("clips/beep");
  ASSERT_TRUE(a && b && a->Loaded());
  EXPECT_EQ(&a->Sound(), &b->Sound());
  EXPECT_EQ(a->Sound().samples.size(), 200u);
  first.reset();
  EXPECT_EQ(b->Sound().samples.size(), 200u) << "outlives the world that decoded it";
  auto third = make();
  // The second world meets the broken file first, the third after it. The third must still list
  // the error as its own, although another world on the same cache has already run into it.
  for (engine::World* w : {second.get(), third.get()}) {
    EXPECT_FALSE(w->Assets().Load<engine::AudioClip>("clips/broken")->Loaded());
    std::string errors;
    for (const auto& e : w->Assets().Errors()) errors += e + "\n";
    EXPECT_NE(errors.find("sounds/broken.wav"), std::string::npos) << errors;
  }
}

TEST_F(AudioTest, TheOutputIsToppedUpAheadOfTheClockWithTheMix) {
  engine::AudioSystem& audio = World().Get<engine::AudioSystem>();
  std::vector<float> heard;
  audio.SetOutput(std::make_unique<TestOutput>(&heard));
  // Volume 0.5 on samples of 0.5 gives the 0.25 expected below. As the test output never drains,
  // its queue still holds 30 frames at the second step and nothing is added.
  audio.Play(Load<engine::AudioClip>("clips/beep"), 0.5f);
  World().RunFrames(1);
  ASSERT_EQ(heard.size(), 30u) << "30 ms ahead at 1 kHz";
  EXPECT_FLOAT_EQ(heard[0], 0.25f);
  World().RunFrames(1);
  EXPECT_EQ(heard.size(), 30u) << "nothing more while the queue is full";
}

TEST_F(AudioTest, ASoundSetPlaysOnceAFrameOnlyWhileSoundIsOnAndTheSwitchIsStored) {
  auto* manager = Manager();
  // The limit counts per set: three requests for beep in one frame leave one entry, while boop,
  // asked for in the same frame, still gets its own.
  Request("sets/beep");
  Request("sets/beep");
  Request("sets/beep");
  Request("sets/boop");
  EXPECT_EQ(Played(), (Clips{"clips/beep", "clips/boop"}));
  World().RunFrames(1);
  Request("sets/beep");
  EXPECT_EQ(Played().size(), 3u) << "the next frame plays it again";

  auto* audioOn = Load<engine::Variable<bool>>("variables/audioOn");
  audioOn->SetValue(false);
  EXPECT_EQ(World().Store().GetInt("audioON", -1), 0);
  // Moves on a frame first, so that the silence that follows comes from the switch and not from
  // the once a frame rule.
  World().RunFrames(1);
  Request("sets/beep");
  EXPECT_EQ(Played().size(), 3u) << "silent while sound is off";
  manager->PlaySound(Load<engine::AudioClip>("clips/boop"), 1);
  EXPECT_EQ(Played().size(), 4u) << "a single clip ignores the switch";

  // A later run reads the stored switch.
  manager->GetObject().SetActive(false);
  audioOn->SetValue(true);
  World().Store().SetInt("audioON", 0);
  manager->GetObject().SetActive(true);
  EXPECT_FALSE(audioOn->Value());
}

TEST_F(AudioTest, ASetNotPlayedAsAOneShotReplacesTheSourcesClip) {
  auto* manager = Manager();
  Request("sets/boop");
  engine::AudioSource* source = manager->audioSource.Get();
  EXPECT_EQ(source->clip, Load<engine::AudioClip>("clips/boop"));
  EXPECT_TRUE(source->IsPlaying());
  // The frames run must outlast the clip's 0.2 s; at sixty a second, fifteen of them make 0.25 s.
  World().RunFrames(15);
  EXPECT_FALSE(source->IsPlaying()) << "0.2 s long";
}

TEST_F(AudioTest, VibrationPlaysOnlyWhileSwitchedOnAndLoopsIgnoreTheSwitch) {
  // Written before the first World() call, so the file is in the folder by the time the world is
  // built over it.
  content.Write("variables/vibrationOn.json", R"({"type": "BoolVariable", "value": true})");
  // The stored 0 contradicts the true in the variable's file and has to be there before the object
  // is activated, when the manager reads it.
  World().Store().SetInt("vibrationON", 0);
  engine::Object* o = World().CreateObject("Vibration");
  o->SetActive(false);
  auto* vibration = o->AddComponent<Vorlund::VL_VibrationManager>();
  vibration->vibrationStatus = Load<engine::Variable<bool>>("variables/vibrationOn");
  o->SetActive(true);
  EXPECT_FALSE(vibration->vibrationStatus->Value()) << "the stored switch";
  engine::LogCapture log(World().GetLog());
  // Heavy is dropped because the switch is off, StartLoop is recorded all the same, and Success
  // passes once the switch is on. That leaves two entries, and two debug lines to match them.
  vibration->Heavy();
  vibration->StartLoop();
  vibration->vibrationStatus->SetValue(true);
  vibration->Success();
  const auto& played = World().Get<engine::HapticsSystem>().Played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].what, "Continuous 0.20 0.75 1.00s");
  EXPECT_EQ(played[1].what, "Success");
  EXPECT_EQ(log.CountAtLevel(engine::LogLevel::Debug), 2);
}

}  // namespace audio_test
