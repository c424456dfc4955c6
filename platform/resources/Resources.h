#pragma once
// The resource loader: textures, audio clips, text and other assets by path.
//
// Paths are case-exact, "/"-separated and relative to the asset folder
// (MVZ_ASSET_DIR unless changed). Where each kind comes from:
//  - texture "P": the image file <assets>/P.png when it exists and decodes;
//    otherwise a placeholder when P is in the game's texture catalogue and
//    placeholders are on; otherwise none.
//  - audio clip "P": <assets>/P.wav when it exists and is an uncompressed
//    WAV; otherwise a silent clip of the registered length; otherwise none.
//  - text "P": <assets>/TEXT/P.txt, else the text registered under P, else none.
//  - any other type T (GUI skin, material, animation clip): the factory
//    registered for (T, P), else none.
// Missing art is never an error: it loads as none, is logged only when a file
// exists but cannot be read, and may be asked for again on every request (the
// request is counted each time). The loader remembers a miss, so a request
// does not touch the disk again, until the catalogue or a setting changes or
// unloadUnusedAssets() runs; a factory's misses are never remembered.
//
// Reference counting. Assets are shared: the loader keeps one reference to
// each loaded asset and callers keep theirs. The same path answers the same
// object until it is unloaded. Unloading drops only the loader's reference,
// so every handle a caller holds stays valid and its data is freed when the
// last holder lets go (a playing mixer channel is a holder); the next request
// loads a fresh copy. unloadUnusedAssets() drops every asset nobody else holds.
// A picture's pixels are decoded when first drawn (see Texture). The pixels of
// a picture it drops are kept (the most recent, up to kKeptPixelBytes): the
// fresh copy asked for later takes them back instead of decoding its file
// again, as long as the file still holds the same bytes.
//
// The catalogue (registered texture names and sizes, clips, texts, factories)
// is the game's description of its art. It survives reset(); reset() drops
// the loaded assets, the counters and the test switches, and puts back the
// built-in entries.
//
// Paths holding ".." segments, a leading "/", a "\" or a NUL never reach
// the file system: such a path is only looked up in the catalogue.
//
// The loader keeps malloc's mmap threshold fixed, so that the big blocks of
// pictures are given back to the system when freed (see Resources.cpp).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gui/GuiSkin.h"
#include "platform/resources/AudioClip.h"
#include "platform/resources/ImageDecoder.h"
#include "platform/resources/TextAsset.h"
#include "platform/resources/Texture.h"

namespace mvz {

class Resources {
public:
  static constexpr int kDefaultPlaceholderSize = 128;
  static constexpr std::size_t kKeptPixelBytes = 8u * 1024u * 1024u;

  Resources();
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // --- loading ------------------------------------------------------------
  std::shared_ptr<const Texture> texture(const std::string& path);
  std::shared_ptr<const AudioClip> audioClip(const std::string& path);
  std::shared_ptr<const TextAsset> text(const std::string& path);
  // The GUI skin at the path ("FontSkin/FontSkin" is built in). Shared: a
  // change to a style shows for every holder.
  std::shared_ptr<GuiSkin> guiSkin(const std::string& path) { return load<GuiSkin>(path); }
  // Templates live in the engine (Engine::registerTemplate / instantiate);
  // this asks it whether one exists at the path.
  bool hasTemplate(const std::string& path) const;
  // An asset of a type some module registered a factory for.
  template <class T>
  std::shared_ptr<T> load(const std::string& path) {
    return std::static_pointer_cast<T>(loadCustom(std::type_index(typeid(T)), path));
  }

  // --- the catalogue ------------------------------------------------------
  // A texture of the game under "TEXTURES/<name>"; width and height of 0
  // give the default placeholder size.
  void registerTextureName(const std::string& name, int width = 0, int height = 0);
  // The same for a texture at any path ("SkyBox/Sunny3 Skybox").
  void registerTexturePath(const std::string& path, int width = 0, int height = 0);
  // Gives a registered placeholder a chosen colour instead of the hashed one
  // (so related art, such as a button's two states, can be told apart).
  void setPlaceholderColour(const std::string& path, Rgba8 colour);
  bool isTextureRegistered(const std::string& path) const;
  // Every registered texture path, sorted.
  std::vector<std::string> registeredTextures() const;
  // A silent clip of the given length under "SOUNDS/<name>", or at any path.
  void registerClip(const std::string& name, double seconds);
  void registerClipPath(const std::string& path, double seconds);
  void registerText(const std::string& path, std::string text);
  template <class T>
  void registerFactory(const std::string& path, std::function<std::shared_ptr<T>()> make) {
    registerCustom(std::type_index(typeid(T)), path,
                   [make = std::move(make)]() -> std::shared_ptr<void> { return make(); });
  }
  // Forgets every registration, the built-in ones too (tests that need an
  // empty catalogue); registerBuiltins() or reset() puts the built-ins back.
  void clearCatalogue();
  // The assets the platform itself provides: the skin "FontSkin/FontSkin".
  void registerBuiltins();

  // --- unloading ----------------------------------------------------------
  // Drops the loader's reference to every asset at the path. True when one was loaded.
  bool unload(const std::string& path);
  // Drops the loader's reference to this asset, whatever its path.
  template <class T>
  bool unload(const std::shared_ptr<T>& asset) {
    return unloadObject(static_cast<const void*>(asset.get()));
  }
  // Drops every asset that nothing outside the loader refers to. Returns how many.
  int unloadUnusedAssets();
  bool isLoaded(const std::string& path) const;
  // The texture already loaded at the path, without loading or counting a
  // request (for a renderer drawing what the game loaded).
  std::shared_ptr<const Texture> loadedTexture(const std::string& path) const;
  int loadedCount() const { return static_cast<int>(loaded_.size()); }

  // --- settings -----------------------------------------------------------
  // Test switch: with placeholders off, a texture without a file loads as none.
  void setPlaceholdersEnabled(bool on);
  bool placeholdersEnabled() const { return placeholders_; }
  void setAssetDir(std::string dir);
  const std::string& assetDir() const { return assetDir_; }
  // The PNG decoder is installed at start-up; null leaves image files unread.
  void setImageDecoder(std::shared_ptr<ImageDecoder> decoder);

  // --- counters, for tests --------------------------------------------------
  int requestCount(const std::string& path) const;  // every request, found or not
  int loadCount(const std::string& path) const;     // every time an asset was made
  int unloadUnusedCount() const { return unloadUnusedCalls_; }

  // Drops loaded assets and counters; placeholders on, default asset folder
  // and decoder. The catalogue stays (with its built-ins).
  void reset();

  // The placeholder colour for a path: deterministic, mid-bright.
  static Rgba8 placeholderColour(const std::string& path);
  // True when the path may be turned into a file name under the asset folder.
  static bool isSafePath(const std::string& path);

private:
  using Key = std::pair<std::type_index, std::string>;
  struct Size {
    int width = 0, height = 0;
    bool hasColour = false;
    Rgba8 colour{};
  };

  std::shared_ptr<void> loadCustom(std::type_index type, const std::string& path);
  void registerCustom(std::type_index type, const std::string& path,
                      std::function<std::shared_ptr<void>()> make);
  bool unloadObject(const void* object);
  std::shared_ptr<void> find(const Key& key);
  void store(const Key& key, std::shared_ptr<void> asset);
  // The asset of type T at `path`: the one loaded, else one made by `make`
  // and kept (a miss is remembered).
  template <class T>
  std::shared_ptr<const T> cached(const std::string& path,
                                  std::shared_ptr<T> (Resources::*make)(const std::string&));
  bool readFile(const std::string& file, std::vector<std::uint8_t>& bytes) const;
  std::shared_ptr<Texture> makeTexture(const std::string& path);
  // The colour of the path's placeholder: the one set for it, else the hashed one.
  Rgba8 placeholderColourOf(const std::string& path) const;
  bool takeKeptPixels(const std::string& path, const std::vector<std::uint8_t>& file, DecodedImage& image);
  void keepPixels(Texture& texture);
  std::shared_ptr<AudioClip> makeClip(const std::string& path);
  std::shared_ptr<TextAsset> makeText(const std::string& path);

  std::map<Key, std::shared_ptr<void>> loaded_;
  std::set<Key> misses_;  // answered none since the last change of the catalogue or settings
  std::unordered_map<std::string, Size> textureNames_;
  std::unordered_map<std::string, double> clips_;
  std::unordered_map<std::string, std::string> texts_;
  std::map<Key, std::function<std::shared_ptr<void>()>> factories_;
  std::unordered_map<std::string, int> requests_;
  std::unordered_map<std::string, int> loads_;
  int unloadUnusedCalls_ = 0;
  bool placeholders_ = true;
  std::string assetDir_;
  std::shared_ptr<ImageDecoder> decoder_;
  std::uint64_t nextSerial_ = 1;
  // Per path, the file bytes its last picture was read from and that
  // picture; its pixels once unloadUnusedAssets() dropped it decoded.
  struct Decoded {
    std::shared_ptr<const std::vector<std::uint8_t>> file;
    std::uint64_t serial = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // empty while the texture lives
    std::uint64_t keptAt = 0;          // the most recent go last
  };
  std::unordered_map<std::string, Decoded> decoded_;
  std::size_t keptBytes_ = 0;
  std::uint64_t keepClock_ = 0;
};

// The process-wide loader.
Resources& resources();

}  // namespace mvz
