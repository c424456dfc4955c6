/*
 * Checks the loader that turns asset paths into shared textures, sounds, texts, skins and custom
 * objects. A request is answered from what is already loaded, then from a file under the asset
 * folder, then from a catalogue of registered names that yields placeholders. Handles are shared
 * pointers, so unloading makes the loader forget an asset without taking it from a caller. The
 * loader is one object for the whole process, so the fixture clears it around each test and gives
 * it a folder of its own. Small WAV and PNG files are written on the spot.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/PngImageDecoder.h"
#include "platform/resources/Resources.h"
#include "platform/resources/WavFile.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace fs = std::filesystem;
using mvz::resources;

namespace {

void putLe(std::vector<std::uint8_t>& v, std::uint32_t x, int bytes) {
  // The lowest byte goes first, as WAV requires: 8000 is 0x1F40, so two bytes give 0x40, 0x1F.
  for (int i = 0; i < bytes; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
}
// Exactly four characters are read and no terminator is written, so the tag must have at least
// four, as "fmt " does with its space.
void putTag(std::vector<std::uint8_t>& v, const char* tag) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAV file; dataBytesClaimed lets a test write a header that promises more
// samples than the file holds. An extra odd-sized chunk comes before "data".
std::vector<std::uint8_t> makeWav(int format, int channels, int rate, int bits,
                                  std::uint32_t dataBytes, std::uint32_t dataBytesClaimed = 0,
                                  bool oddChunk = false) {
  std::vector<std::uint8_t> v;
  putTag(v, "RIFF");
  putLe(v, 0, 4);  // size is not checked
  putTag(v, "WAVE");
  putTag(v, "fmt ");
  putLe(v, 16, 4);
  putLe(v, static_cast<std::uint32_t>(format), 2);
  putLe(v, static_cast<std::uint32_t>(channels), 2);
  putLe(v, static_cast<std::uint32_t>(rate), 4);
  // Bytes for one sample in every channel: 2 channels of 16 bits give 4. One channel of 4 bits
  // rounds down to 0, which occurs just in the cases that expect a refusal.
  const int block = channels * bits / 8;
  putLe(v, static_cast<std::uint32_t>(rate * block), 4);
  putLe(v, static_cast<std::uint32_t>(block), 2);
  putLe(v, static_cast<std::uint32_t>(bits), 2);
  if (oddChunk) {
    putTag(v, "LIST");
    // The size in the header leaves out the pad byte: 3 is declared and 4 bytes follow. A reader
    // that steps by the declared size alone would look for "data" one byte too early.
    putLe(v, 3, 4);
    v.insert(v.end(), {1, 2, 3, 0});  // three bytes and the pad byte
  }
  putTag(v, "data");
  // A claim of zero stands for the true size, so this helper cannot write a header that claims no
  // data when samples follow.
  putLe(v, dataBytesClaimed ? dataBytesClaimed : dataBytes, 4);
  // The samples are zeros because the tests look at lengths and formats, not at the sound.
  v.insert(v.end(), dataBytes, 0);
  return v;
}

// Creates the parent folders and replaces an existing file, which lets a test change an asset
// after it was loaded. Binary mode keeps the bytes as given on every platform.
void writeFile(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeText(const fs::path& p, const std::string& s) {
  writeFile(p, std::vector<std::uint8_t>(s.begin(), s.end()));
}

void writePng(const fs::path& p, int w, int h) {
  fs::create_directories(p.parent_path());
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
  // The pattern lets a test tell bytes apart by position: byte 5 holds 35, and the value wraps at
  // 256, so byte 37 holds 259 - 256 = 3.
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 7);
  // The last argument is the length of a row in bytes. A failed assertion leaves this helper but
  // not the calling test, which goes on with the failure recorded.
  ASSERT_NE(stbi_write_png(p.c_str(), w, h, 4, px.data(), w * 4), 0);
}

class ResourcesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Both calls are needed: reset keeps the catalogue, so names registered by an earlier test
    // would otherwise still answer.
    resources().reset();
    resources().clearCatalogue();
    // The test's name is part of the folder's name, so tests running side by side do not write
    // into each other's files.
    dir_ = fs::temp_directory_path() /
           ("mvz_res_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by an earlier run that was cut short would otherwise be loaded in place of
    // placeholders.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "assets");
    resources().setAssetDir((dir_ / "assets").string());
  }
  void TearDown() override {
    resources().reset();
    resources().clearCatalogue();
    fs::remove_all(dir_);
  }
  fs::path assets() const { return dir_ / "assets"; }
  fs::path dir_;
};

TEST_F(ResourcesTest, PlaceholdersFollowTheCatalogueAndTheSwitch) {
  auto& r = resources();
  // A registered name answers under the TEXTURES/ folder, so the path asked for below carries that
  // prefix and the bare name finds nothing.
  r.registerTextureName("TEX_DUCK_SPRITE", 465, 345);
  r.registerTextureName("BTN_PLAY_NORMAL");

  auto duck = r.texture("TEXTURES/TEX_DUCK_SPRITE");
  ASSERT_TRUE(duck);
  EXPECT_TRUE(duck->placeholder);
  EXPECT_EQ(duck->width, 465);
  EXPECT_EQ(duck->height, 345);
  EXPECT_EQ(duck->label, "TEX_DUCK_SPRITE");
  EXPECT_EQ(duck->colour, mvz::Resources::placeholderColour("TEXTURES/TEX_DUCK_SPRITE"));
  EXPECT_TRUE(duck->pixels().empty());

  auto play = r.texture("TEXTURES/BTN_PLAY_NORMAL");
  ASSERT_TRUE(play);
  EXPECT_EQ(play->width, mvz::Resources::kDefaultPlaceholderSize);
  EXPECT_EQ(play->height, mvz::Resources::kDefaultPlaceholderSize);

  // Names are case-exact and unregistered names are none.
  EXPECT_FALSE(r.texture("TEXTURES/btn_play_normal"));
  EXPECT_FALSE(r.texture("TEXTURES/TEX_NOT_A_TEXTURE"));
  EXPECT_FALSE(r.texture("BTN_PLAY_NORMAL"));

  // Switched off, even a registered name loads as none once it is unloaded.
  duck.reset();
  play.reset();
  // The handles had to be let go first: the sweep spares held assets, and a texture that is still
  // loaded would be answered whatever the switch says.
  r.unloadUnusedAssets();
  r.setPlaceholdersEnabled(false);
  EXPECT_FALSE(r.texture("TEXTURES/TEX_DUCK_SPRITE"));
  r.setPlaceholdersEnabled(true);
  EXPECT_TRUE(r.texture("TEXTURES/TEX_DUCK_SPRITE"));
}

TEST_F(ResourcesTest, PlaceholderColourIsDeterministicAndDiffersBetweenNames) {
  const auto a = mvz::Resources::placeholderColour("TEXTURES/TEX_WIN");
  EXPECT_EQ(a, mvz::Resources::placeholderColour("TEXTURES/TEX_WIN"));
  EXPECT_NE(a, mvz::Resources::placeholderColour("TEXTURES/TEX_LOSE"));
  EXPECT_EQ(a.a, 255);
  for (auto c : {a.r, a.g, a.b}) {
    // Each colour channel stays within 64 to 223, so a placeholder is neither near black nor near
    // white.
    EXPECT_GE(c, 64);
    EXPECT_LT(c, 224);
  }
}

TEST_F(ResourcesTest, SamePathAnswersTheSameObjectUntilUnloaded) {
  auto& r = resources();
  r.registerTextureName("TEX_WIN", 10, 20);
  // This looks without loading and is not counted as a request, which is why the request count
  // below is 2 and not 4.
  EXPECT_FALSE(r.loadedTexture("TEXTURES/TEX_WIN"));
  auto a = r.texture("TEXTURES/TEX_WIN");
  auto b = r.texture("TEXTURES/TEX_WIN");
  EXPECT_EQ(r.loadedTexture("TEXTURES/TEX_WIN").get(), a.get());
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(r.loadCount("TEXTURES/TEX_WIN"), 1);
  EXPECT_EQ(r.requestCount("TEXTURES/TEX_WIN"), 2);

  // Unloading keeps every held handle valid; the next request loads anew.
  EXPECT_TRUE(r.unload("TEXTURES/TEX_WIN"));
  EXPECT_FALSE(r.isLoaded("TEXTURES/TEX_WIN"));
  EXPECT_EQ(a->width, 10);
  auto c = r.texture("TEXTURES/TEX_WIN");
  // The old texture is still held, so the new one cannot sit at the same address and comparing
  // pointers is a sound test.
  EXPECT_NE(c.get(), a.get());
  EXPECT_NE(c->serial, a->serial);
  EXPECT_EQ(r.loadCount("TEXTURES/TEX_WIN"), 2);

  // Unload by handle.
  EXPECT_TRUE(r.unload(c));
  // The handle still points to a live texture, but the loader no longer knows it, so there is
  // nothing to unload.
  EXPECT_FALSE(r.unload(c));
  EXPECT_FALSE(r.unload("TEXTURES/TEX_WIN"));
}

TEST_F(ResourcesTest, UnloadUnusedDropsOnlyWhatNobodyHolds) {
  auto& r = resources();
  r.registerTextureName("HELD");
  r.registerTextureName("FREE");
  r.registerClip("CLICK", 0.5);
  auto held = r.texture("TEXTURES/HELD");
  // The shared pointer returned here dies at the end of the statement, which leaves the loader as
  // the sole owner.
  std::weak_ptr<const mvz::Texture> freeWeak = r.texture("TEXTURES/FREE");
  std::weak_ptr<const mvz::AudioClip> clipWeak = r.audioClip("SOUNDS/CLICK");
  EXPECT_FALSE(freeWeak.expired());  // the loader still holds it

  // The sweep returns how many assets it freed, here the texture and the clip, while the counter
  // on the next line goes up by one for each sweep.
  EXPECT_EQ(r.unloadUnusedAssets(), 2);
  EXPECT_EQ(r.unloadUnusedCount(), 1);
  EXPECT_TRUE(freeWeak.expired());
  EXPECT_TRUE(clipWeak.expired());
  EXPECT_TRUE(r.isLoaded("TEXTURES/HELD"));
  EXPECT_EQ(r.texture("TEXTURES/HELD").get(), held.get());

  // Once the last caller lets go, the next sweep frees it.
  std::weak_ptr<const mvz::Texture> heldWeak = held;
  held.reset();
  EXPECT_FALSE(heldWeak.expired());
  EXPECT_EQ(r.unloadUnusedAssets(), 1);
  EXPECT_TRUE(heldWeak.expired());
  EXPECT_EQ(r.loadedCount(), 0);
}

TEST_F(ResourcesTest, MissesAreAskedAgainAndSeeLaterRegistrations) {
  auto& r = resources();
  // A miss is not remembered: each try counts as a request and none as a load, so a name
  // registered later is found at once.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(r.texture("TEXTURES/TEX_LATE"));
  EXPECT_EQ(r.requestCount("TEXTURES/TEX_LATE"), 3);
  EXPECT_EQ(r.loadCount("TEXTURES/TEX_LATE"), 0);
  r.registerTextureName("TEX_LATE", 4, 4);
  EXPECT_TRUE(r.texture("TEXTURES/TEX_LATE"));

  EXPECT_FALSE(r.audioClip("SOUNDS/LATE"));
  r.registerClip("LATE", 1.5);
  auto clip = r.audioClip("SOUNDS/LATE");
  ASSERT_TRUE(clip);
  EXPECT_DOUBLE_EQ(clip->length, 1.5);
  // 1.5 seconds are 1500000 microseconds.
  EXPECT_EQ(clip->lengthMicros(), 1500000);
  EXPECT_TRUE(clip->wavData.empty());
}

TEST_F(ResourcesTest, ImageFileWinsOverThePlaceholder) {
  auto& r = resources();
  writePng(assets() / "TEXTURES" / "TEX_FILE.png", 3, 2);
  r.registerTextureName("TEX_FILE", 500, 500);
  auto t = r.texture("TEXTURES/TEX_FILE");
  ASSERT_TRUE(t);
  EXPECT_FALSE(t->placeholder);
  EXPECT_EQ(t->width, 3);
  EXPECT_EQ(t->height, 2);
  // 3 * 2 pixels of four bytes make 24. Byte 5 is 5 * 7 = 35 in the pattern of writePng, which
  // shows that the pixels come from the file.
  ASSERT_EQ(t->pixels().size(), 24u);
  EXPECT_EQ(t->pixels()[5], 35);
  // Files load with placeholders off and without a catalogue entry.
  writePng(assets() / "SkyBox" / "Sunny3 Skybox.png", 1, 1);
  r.setPlaceholdersEnabled(false);
  EXPECT_TRUE(r.texture("SkyBox/Sunny3 Skybox"));
}

// Counts the decodes of the real PNG decoder.
class CountingDecoder : public mvz::ImageDecoder {
public:
  // Counts before passing the call on, so a failed decode counts as well.
  bool decode(std::span<const std::uint8_t> bytes, mvz::DecodedImage& out, std::string& error) override {
    ++decodes;
    return png.decode(bytes, out, error);
  }
  // Reading the size is not counted, which lets the tests tell a load that needs just the header
  // from one that unpacks the pixels.
  bool readSize(std::span<const std::uint8_t> bytes, int& width, int& height,
                std::string& error) override {
    return png.readSize(bytes, width, height, error);
  }
  int decodes = 0;
  mvz::PngImageDecoder png;
};

// A picture dropped by the sweep comes back as a fresh copy with the same
// pixels without being decoded again, but never from a file that changed.
TEST_F(ResourcesTest, ADroppedPictureComesBackUndecodedUntilItsFileChanges) {
  auto& r = resources();
  auto decoder = std::make_shared<CountingDecoder>();
  r.setImageDecoder(decoder);
  r.registerTextureName("TEX_BACK", 16, 16);
  const fs::path file = assets() / "TEXTURES" / "TEX_BACK.png";
  writePng(file, 3, 2);
  auto first = r.texture("TEXTURES/TEX_BACK");
  ASSERT_TRUE(first);
  // The pixels are copied because the texture is released below, and a reference into it would
  // dangle.
  const std::vector<std::uint8_t> pixels = first->pixels();  // drawn: decoded
  EXPECT_EQ(decoder->decodes, 1);
  const std::uint64_t serial = first->serial;

  // Held by a caller, it is neither dropped nor kept.
  EXPECT_EQ(r.unloadUnusedAssets(), 0);
  first.reset();
  EXPECT_EQ(r.unloadUnusedAssets(), 1);
  auto again = r.texture("TEXTURES/TEX_BACK");
  ASSERT_TRUE(again);
  EXPECT_EQ(decoder->decodes, 1);
  // The serial tells the two copies apart; addresses would not do, as the first texture is gone
  // and its memory may be used again.
  EXPECT_NE(again->serial, serial);
  EXPECT_EQ(again->width, 3);
  // This must be asked before pixels(), which would decode and so hide whether the kept pixels
  // came back with the load.
  EXPECT_TRUE(again->pixelsAtHand());
  EXPECT_EQ(again->pixels(), pixels);
  EXPECT_EQ(decoder->decodes, 1);
  EXPECT_EQ(r.loadCount("TEXTURES/TEX_BACK"), 2);

  // A new picture in the file is decoded; a broken one gives the placeholder.
  again.reset();
  r.unloadUnusedAssets();
  writePng(file, 2, 2);
  auto changed = r.texture("TEXTURES/TEX_BACK");
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->width, 2);
  EXPECT_EQ(changed->pixels().size(), 16u);
  EXPECT_EQ(decoder->decodes, 2);
  changed.reset();
  r.unloadUnusedAssets();
  writeText(file, "not a png");
  auto broken = r.texture("TEXTURES/TEX_BACK");
  ASSERT_TRUE(broken);
  EXPECT_TRUE(broken->placeholder);
  // The count stays at 2, so text that is no PNG is turned down on reading its header, before any
  // decode is tried.
  EXPECT_EQ(decoder->decodes, 2);
}

// A picture is loaded by its size: a run that never draws it never decodes
// it, nor keeps its pixels when it is dropped. A file whose header reads but
// whose pixels do not is told once, when first drawn, and keeps the colour of
// its placeholder (a picture without pixels draws as its box).
TEST_F(ResourcesTest, APictureIsDecodedWhenFirstDrawnAndABrokenOneIsToldThen) {
  auto& r = resources();
  auto decoder = std::make_shared<CountingDecoder>();
  r.setImageDecoder(decoder);
  writePng(assets() / "TEXTURES" / "TEX_LATER.png", 5, 4);
  // The second round loads the picture again after a sweep, which shows that neither loading nor
  // dropping it causes a decode.
  for (int round = 0; round < 2; ++round) {
    auto t = r.texture("TEXTURES/TEX_LATER");
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->placeholder);
    EXPECT_EQ(t->width, 5);
    EXPECT_EQ(t->height, 4);
    EXPECT_FALSE(t->pixelsAtHand());
    t.reset();
    EXPECT_EQ(r.unloadUnusedAssets(), 1);
  }
  EXPECT_EQ(decoder->decodes, 0);
  EXPECT_EQ(r.loadCount("TEXTURES/TEX_LATER"), 2);

  // Cut short after its header: it loads, and fails when drawn.
  const fs::path cut = assets() / "TEXTURES" / "TEX_CUT.png";
  writePng(cut, 64, 64);
  // A PNG starts with an 8 byte signature and a 25 byte header chunk, 33 in all. Cutting at 40
  // keeps the width and height readable and loses the pixel data.
  fs::resize_file(cut, 40);
  r.registerTextureName("TEX_CUT", 8, 8);
  r.setPlaceholderColour("TEXTURES/TEX_CUT", mvz::Rgba8{1, 2, 3, 255});
  // Lines logged earlier are dropped, so the count below covers this texture's load and draw.
  mvz::logger().clearCapture();
  auto t = r.texture("TEXTURES/TEX_CUT");
  ASSERT_TRUE(t);
  EXPECT_FALSE(t->placeholder);
  EXPECT_EQ(t->width, 64);
  const auto told = [] {
    std::size_t n = 0;
    for (const std::string& line : mvz::logger().capturedTexts())
      n += line.find("image file cannot be decoded") != std::string::npos &&
           line.find("TEX_CUT.png") != std::string::npos;
    return n;
  };
  EXPECT_EQ(told(), 0u);
  EXPECT_TRUE(t->pixels().empty());
  // The second call must neither decode nor log again: a failed decode is remembered, or a broken
  // picture would be tried afresh on every draw.
  EXPECT_TRUE(t->pixels().empty());
  EXPECT_EQ(decoder->decodes, 1);
  EXPECT_EQ(told(), 1u);
  EXPECT_EQ(t->colour, (mvz::Rgba8{1, 2, 3, 255}));
}

TEST_F(ResourcesTest, UnreadableImageFallsBackToThePlaceholder) {
  auto& r = resources();
  writeText(assets() / "TEXTURES" / "TEX_BROKEN.png", "not a png");
  writeText(assets() / "TEXTURES" / "TEX_BROKEN_UNREG.png", "not a png");
  r.registerTextureName("TEX_BROKEN", 8, 9);
  auto t = r.texture("TEXTURES/TEX_BROKEN");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->placeholder);
  EXPECT_EQ(t->width, 8);
  // Without a catalogue entry there is no placeholder to fall back on, so the broken file gives
  // none.
  EXPECT_FALSE(r.texture("TEXTURES/TEX_BROKEN_UNREG"));
}

TEST_F(ResourcesTest, SoundFilesGiveTheirLength) {
  auto& r = resources();
  // The size is 8000 * 4 / 2 = 16000 bytes. At 4 bytes for a stereo frame that is 4000 frames, and
  // at 8000 frames a second half a second.
  writeFile(assets() / "SOUNDS" / "BALL_HIT.wav", makeWav(1, 2, 8000, 16, 8000 * 4 / 2));
  r.registerClip("BALL_HIT", 9.0);  // the file wins
  auto c = r.audioClip("SOUNDS/BALL_HIT");
  ASSERT_TRUE(c);
  EXPECT_NEAR(c->length, 0.5, 1e-9);
  EXPECT_EQ(c->frequency, 8000);
  EXPECT_EQ(c->channels, 2);
  EXPECT_FALSE(c->wavData.empty());

  // A compressed file is refused, and the registered length is used instead.
  writeFile(assets() / "SOUNDS" / "ADPCM.wav", makeWav(2, 1, 8000, 4, 100));
  // The refusal is not kept either, so the length registered next is used on the following
  // request.
  EXPECT_FALSE(r.audioClip("SOUNDS/ADPCM"));
  r.registerClip("ADPCM", 2.0);
  ASSERT_TRUE(r.audioClip("SOUNDS/ADPCM"));
  EXPECT_DOUBLE_EQ(r.audioClip("SOUNDS/ADPCM")->length, 2.0);
}

TEST(WavFileTest, HeaderCases) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool ok;
    double seconds;
  };
  std::vector<std::uint8_t> notRiff = makeWav(1, 1, 100, 8, 100);
  std::memcpy(notRiff.data(), "RIFX", 4);
  std::vector<std::uint8_t> extensible = makeWav(1, 1, 100, 16, 200);
  // The format code sits at byte 20: 12 bytes of RIFF header, then 8 bytes of chunk tag and size.
  extensible[20] = 0xFE;
  extensible[21] = 0xFF;  // extensible without its extension: not enough to know the format
  // Length is the bytes present divided by the bytes for a second: 150 / 100 = 1.5 for mono 8-bit,
  // and 8000 / (1000 * 2 * 4) = 1 for float stereo. The truncated file claims 1000 bytes but holds
  // 50, which gives 0.5.
  const Case cases[] = {
      {"mono 8-bit", makeWav(1, 1, 100, 8, 150), true, 1.5},
      {"float stereo", makeWav(3, 2, 1000, 32, 8000), true, 1.0},
      {"truncated data counts present bytes", makeWav(1, 1, 100, 8, 50, 1000), true, 0.5},
      {"odd chunk before data is skipped with its pad", makeWav(1, 1, 100, 8, 100, 0, true), true,
       1.0},
      {"not RIFF", notRiff, false, 0},
      {"too short", std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}, false, 0},
      {"zero rate", makeWav(1, 1, 0, 8, 10), false, 0},
      {"compressed", makeWav(2, 1, 100, 4, 10), false, 0},
      {"bare extensible", extensible, false, 0},
  };
  for (const auto& c : cases) {
    std::string error;
    auto wav = mvz::WavFile::parse(c.bytes, error);
    EXPECT_EQ(wav.has_value(), c.ok) << c.what << ": " << error;
    // Both are asked for so that a wrongly accepted file fails the check above without being
    // measured, and a refused one is not dereferenced.
    if (wav && c.ok) {
      EXPECT_NEAR(wav->seconds, c.seconds, 1e-9) << c.what;
    }
    if (!c.ok) {
      // A refusal has to come with a reason, because the caller gets no other hint of what was
      // wrong.
      EXPECT_FALSE(error.empty()) << c.what;
    }
  }
}

TEST_F(ResourcesTest, TextFromFileOrCatalogue) {
  auto& r = resources();
  r.registerText("SubChallenges_1", "a/b/c");
  r.registerText("SubChallenges_2", "in code");
  writeText(assets() / "TEXT" / "SubChallenges_2.txt", "from file");
  ASSERT_TRUE(r.text("SubChallenges_1"));
  EXPECT_EQ(r.text("SubChallenges_1")->text, "a/b/c");
  // The second name has both a file and a registered text, and the file wins as it does for
  // pictures and sounds.
  EXPECT_EQ(r.text("SubChallenges_2")->text, "from file");
  EXPECT_FALSE(r.text("SubChallenges_9"));
}

TEST_F(ResourcesTest, UnsafePathsNeverReachTheFileSystem) {
  auto& r = resources();
  // A picture beside the asset folder must not be reachable by climbing out.
  writePng(dir_ / "outside.png", 2, 2);
  writePng(assets() / "TEXTURES" / "ok.png", 2, 2);
  // Three ways out are tried: climbing from the top, climbing from inside a folder, and an
  // absolute path. The picture does exist, so a none here means the path was refused, not that the
  // file was missing.
  EXPECT_FALSE(r.texture("../outside"));
  EXPECT_FALSE(r.texture("TEXTURES/../../outside"));
  EXPECT_FALSE(r.texture((dir_ / "outside").string()));
  EXPECT_TRUE(r.texture("TEXTURES/ok"));
  // The catalogue still answers such a name (it never touches a file).
  r.registerTexturePath("../outside", 5, 5);
  auto t = r.texture("../outside");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->placeholder);

  // What counts is a whole segment of two dots: "a/..b/c" passes because "..b" is an ordinary
  // name, while backslashes separate segments just as slashes do.
  struct Case {
    const char* path;
    bool safe;
  } cases[] = {{"TEXTURES/A", true},     {"Toss/Toss -Opponent_Captain", true},
               {"a/..b/c", true},         {"..", false},
               {"a/../b", false},         {"/etc/passwd", false},
               {"a\\..\\b", false},       {"", false}};
  for (const auto& c : cases) EXPECT_EQ(mvz::Resources::isSafePath(c.path), c.safe) << c.path;
}

// A type the loader knows nothing about, used to show that any type can be served through a
// factory.
struct FakeSkin {
  std::string font;
};

TEST_F(ResourcesTest, CustomAssetsComeFromRegisteredFactories) {
  auto& r = resources();
  EXPECT_FALSE(r.load<FakeSkin>("FontSkin/FontSkin"));
  int calls = 0;
  bool fontReady = false;
  // The flag is captured by reference, so setting it later changes what the next call to the
  // factory returns.
  r.registerFactory<FakeSkin>("FontSkin/FontSkin", [&]() -> std::shared_ptr<FakeSkin> {
    ++calls;
    if (!fontReady) return nullptr;
    return std::make_shared<FakeSkin>(FakeSkin{"DejaVu Sans"});
  });
  // A failing factory is retried on every request.
  EXPECT_FALSE(r.load<FakeSkin>("FontSkin/FontSkin"));
  EXPECT_FALSE(r.load<FakeSkin>("FontSkin/FontSkin"));
  EXPECT_EQ(calls, 2);
  fontReady = true;
  auto a = r.load<FakeSkin>("FontSkin/FontSkin");
  auto b = r.load<FakeSkin>("FontSkin/FontSkin");
  ASSERT_TRUE(a);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(a->font, "DejaVu Sans");
  // Two failed calls and one that worked; the last request was answered with the object already
  // made.
  EXPECT_EQ(calls, 3);
  // A texture at the same path is a different asset.
  EXPECT_FALSE(r.texture("FontSkin/FontSkin"));
}

TEST_F(ResourcesTest, ResetKeepsTheCatalogueAndDropsTheRest) {
  auto& r = resources();
  r.registerTextureName("KEPT", 7, 7);
  r.setPlaceholdersEnabled(false);
  EXPECT_FALSE(r.texture("TEXTURES/KEPT"));
  r.reset();
  EXPECT_TRUE(r.placeholdersEnabled());
  // The miss above counted as a request, so zero shows that reset clears the counters too.
  EXPECT_EQ(r.requestCount("TEXTURES/KEPT"), 0);
  auto t = r.texture("TEXTURES/KEPT");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width, 7);
  r.clearCatalogue();
  r.unloadUnusedAssets();
  t.reset();
  // The first sweep could not free the texture while t held it. This one can, and without it the
  // loaded copy would still answer after the catalogue is gone.
  r.unloadUnusedAssets();
  EXPECT_FALSE(r.texture("TEXTURES/KEPT"));
}

}  // namespace

namespace {

TEST(ResourcesSkinTest, FontSkinIsBuiltInAndShared) {
  auto& r = mvz::resources();
  // The fixture's TearDown leaves the catalogue cleared, so without this reset the built-in skin
  // could be missing when these tests run after the others.
  r.reset();
  auto a = r.guiSkin("FontSkin/FontSkin");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->fontFile, mvz::GuiSkin::kDejaVuSansFile);
  EXPECT_EQ(r.guiSkin("FontSkin/FontSkin").get(), a.get());
  EXPECT_FALSE(r.guiSkin("FontSkin/Other"));
  // Cleared, it is missing; a reset brings it back.
  a.reset();
  r.clearCatalogue();
  // The handle is released before this sweep, because a skin still in use would stay loaded and be
  // found again.
  r.unloadUnusedAssets();
  EXPECT_FALSE(r.guiSkin("FontSkin/FontSkin"));
  r.reset();
  EXPECT_TRUE(r.guiSkin("FontSkin/FontSkin"));
}

}  // namespace

#include "platform/core/Engine.h"

namespace {

TEST(ResourcesTemplateTest, AsksTheEngineForTemplates) {
  // Templates live in the engine, not in the loader, so it is the engine that is reset here and at
  // the end.
  mvz::engine().reset();
  EXPECT_FALSE(mvz::resources().hasTemplate("Toss/Toss -Opponent_Captain"));
  // Registering stores the function under its name; the checks below ask whether the name is known
  // and compare no created object.
  mvz::engine().registerTemplate("Toss/Toss -Opponent_Captain",
                                 [] { return mvz::engine().createObject("Captain"); });
  EXPECT_TRUE(mvz::resources().hasTemplate("Toss/Toss -Opponent_Captain"));
  // Names must match to the character: one more space after the dash makes it a different
  // template.
  EXPECT_FALSE(mvz::resources().hasTemplate("Toss/Toss - Opponent_Captain"));
  mvz::engine().reset();
}

}  // namespace
