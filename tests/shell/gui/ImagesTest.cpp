// The texture cache in front of the resource loader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/resources/Resources.h"
#include "shell/IMAGE_TYPE.h"
#include "shell/Images.h"
#include "tests/support/GameHarness.h"

namespace {

// The loader and the image cache are shared by the whole process, so the fixture clears both
// before and after each test. The request, load and unload counts checked below start from zero
// for that reason.
class ImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        mvz::resources().reset();
        // The cache and the catalogue's stand-ins, without the build's pictures.
        mvz::resources().setAssetDir(mvz::GameHarness::noAssetsDir());
        // The catalogue is registered after the loader's reset, so the entries go into the fresh
        // loader.
        Images::RegisterTextureCatalogue();
        Images::Reset();
    }
    void TearDown() override {
        // The cache lets go of its textures before the loader behind it is reset.
        Images::Reset();
        mvz::resources().reset();
    }
};

const std::string kPlayPath = "TEXTURES/BTN_PLAY_NORMAL";

TEST_F(ImagesTest, LoadsOnceAndAnswersTheSameTextureUntilReleased) {
    auto& res = mvz::resources();
    const auto first = Images::getTexture(IMAGE_TYPE::BTN_PLAY_NORMAL);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->path, kPlayPath);
    EXPECT_EQ(Images::getTexture(IMAGE_TYPE::BTN_PLAY_NORMAL), first);
    EXPECT_EQ(res.requestCount(kPlayPath), 1);
    EXPECT_EQ(res.loadCount(kPlayPath), 1);

    // The variable first still holds the texture after the release, so only the number of requests
    // is checked from here on; a second real load needs a texture with no holder left.
    Images::ReleaseAllImages();
    EXPECT_TRUE(Images::imageCache.empty());
    EXPECT_EQ(res.unloadUnusedCount(), 1);
    ASSERT_NE(Images::getTexture(IMAGE_TYPE::BTN_PLAY_NORMAL), nullptr);
    EXPECT_EQ(res.requestCount(kPlayPath), 2);
}

TEST_F(ImagesTest, ReleaseReloadsTexturesNobodyHolds) {
    auto& res = mvz::resources();
    // The answer is thrown away on purpose: the cache is then the only holder, and the release
    // really frees the texture, which makes the load count reach 2.
    Images::getTexture(IMAGE_TYPE::TEX_BG_MENU);
    Images::ReleaseAllImages();
    const auto again = Images::getTexture(IMAGE_TYPE::TEX_BG_MENU);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(res.loadCount("TEXTURES/TEX_BG_MENU"), 2);
}

TEST_F(ImagesTest, ReleaseWithEmptyCacheAsksNothing) {
    Images::ReleaseAllImages();
    EXPECT_EQ(mvz::resources().unloadUnusedCount(), 0);
}

TEST_F(ImagesTest, MissingResourceIsAskedForOnEveryRequest) {
    auto& res = mvz::resources();
    // With placeholders on, a missing picture would still get a texture; off, the loader answers
    // null.
    res.setPlaceholdersEnabled(false);
    const std::string path = "TEXTURES/TEX_WIN";
    EXPECT_EQ(Images::getTexture(IMAGE_TYPE::TEX_WIN), nullptr);
    EXPECT_EQ(Images::getTexture(IMAGE_TYPE::TEX_WIN), nullptr);
    EXPECT_EQ(Images::getTexture(IMAGE_TYPE::TEX_WIN), nullptr);
    EXPECT_EQ(res.requestCount(path), 3);
    // The empty entry does not count as cached, but a release still sees it.
    EXPECT_EQ(Images::imageCache.size(), 1u);
    Images::ReleaseAllImages();
    EXPECT_EQ(res.unloadUnusedCount(), 1);
}

TEST_F(ImagesTest, IndexedRunAnswersThePictureOfTheIndex) {
    // The offset counts places in the enum, not runs: 1 + 4 would suggest five, but the fourth
    // entry after TEX_EFFECT_1_RUN is the picture for six.
    const auto tex = Images::getTexture(IMAGE_TYPE::TEX_EFFECT_1_RUN + 4);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->path, "TEXTURES/TEX_EFFECT_6_RUNS");
    EXPECT_EQ(tex->label, "TEX_EFFECT_6_RUNS");
}

TEST_F(ImagesTest, CatalogueGivesEveryNamedPictureAPlaceholderWithItsName) {
    auto& res = mvz::resources();
    // Checks both directions: a named picture must be registered, and a reserved value must not
    // be.
    for (int v = 0; v < IMAGE_TYPE_COUNT; ++v) {
        const auto id = static_cast<IMAGE_TYPE>(v);
        EXPECT_EQ(res.isTextureRegistered(imageResourcePath(id)), !isReservedImage(id)) << v;
    }
    const auto duck = Images::getTexture(IMAGE_TYPE::TEX_DUCK_SPRITE);
    ASSERT_NE(duck, nullptr);
    EXPECT_TRUE(duck->placeholder);
    EXPECT_EQ(duck->width, 465);
    EXPECT_EQ(duck->height, 345);
    const auto guide = Images::getTexture(IMAGE_TYPE::TEX_GUIDE_1 + 9);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->width, 800);
    EXPECT_EQ(guide->height, 560);
}

TEST_F(ImagesTest, ButtonStatesHaveDifferentPlaceholders) {
    // Every normal picture with a pressed twin: the two placeholders carry
    // different names and clearly different colours (the pressed one a
    // darker shade of the normal one).
    int pairs = 0;
    for (int v = 0; v < IMAGE_TYPE_COUNT; ++v) {
        const std::string name = imageTypeName(static_cast<IMAGE_TYPE>(v));
        std::string twin;
        // Both endings are 7 characters long. The length test keeps size() - 7 from wrapping round
        // and leaves a non-empty stem: BTN_PLAY_NORMAL gives BTN_PLAY, then BTN_PLAY_ACTIVE.
        if (name.size() > 7 && name.compare(name.size() - 7, 7, "_NORMAL") == 0)
            twin = name.substr(0, name.size() - 7) + "_ACTIVE";
        else if (name.size() > 7 && name.compare(name.size() - 7, 7, "_normal") == 0)
            twin = name.substr(0, name.size() - 7) + "_active";
        int twinValue = -1;
        for (int w = 0; w < IMAGE_TYPE_COUNT && !twin.empty(); ++w)
            if (twin == imageTypeName(static_cast<IMAGE_TYPE>(w))) twinValue = w;
        // A name with another ending, or a normal picture without a pressed twin, is skipped and
        // not counted.
        if (twinValue < 0) continue;
        ++pairs;
        const auto n = Images::getTexture(static_cast<IMAGE_TYPE>(v));
        const auto a = Images::getTexture(static_cast<IMAGE_TYPE>(twinValue));
        ASSERT_TRUE(n && a) << name;
        EXPECT_NE(n->label, a->label);
        // The channel differences are summed as absolute values, so 30 in each of the three
        // channels is just enough for 90. The sum has no direction, which is why the next check
        // asks separately for the pressed one to be darker.
        const int diff = std::abs(n->colour.r - a->colour.r) + std::abs(n->colour.g - a->colour.g) +
                         std::abs(n->colour.b - a->colour.b);
        EXPECT_GE(diff, 90) << name;
        EXPECT_LT(a->colour.r + a->colour.g + a->colour.b, n->colour.r + n->colour.g + n->colour.b)
            << name;
    }
    // Keeps the loop from passing with nothing compared, for instance if the name endings changed
    // and no twins were found.
    EXPECT_GE(pairs, 140);
}

}  // namespace
