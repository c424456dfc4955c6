/*
 * Loads textures, sounds, texts and factory-made objects by path, sharing one cached copy per type
 * and path. A typed request goes through cached, which looks among the loaded assets, then the
 * known misses, and only then calls a make function that tries the asset directory before the
 * registered catalogue. Pixels of textures dropped by unloadUnusedAssets may be kept for a while,
 * so that loading the same file again can skip the decoding. Registering a texture, clip or text,
 * or changing a setting, clears the remembered misses, because a path that failed before may now
 * resolve.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/resources/PngImageDecoder.h"
#include "platform/resources/WavFile.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifndef MVZ_ASSET_DIR
// Relative, so without a build-time setting the assets are looked for under the working directory.
#define MVZ_ASSET_DIR "assets"
#endif

namespace mvz {
namespace {

// Larger files are refused rather than read into memory.
constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

std::string lastSegment(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void resourceWarning(const std::string& text) { logWarning(text); }

template <class T>
std::type_index typeOf() {
  return std::type_index(typeid(T));
}

// Pictures are big blocks that come and go with the screens. glibc's malloc
// raises its mmap threshold to the size of each such block freed, and the
// next ones then go to the heap, where the holes they leave stay resident. A
// fixed threshold keeps every big block mapped on its own and given back whole.
void mapBigBlocksApart() {
#if defined(__GLIBC__)
  // Setting the value by hand also turns off glibc's own adjustment. A 256 x 256 RGBA picture
  // takes 262144 bytes, above these 131072, so it gets its own mapping.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

// The threshold is set first, before this object loads any picture.
Resources::Resources() {
  mapBigBlocksApart();
  reset();
}
Resources::~Resources() = default;

// Accepts only relative paths with forward slashes that cannot climb out of the asset directory.
// Whole segments are compared, so "A/../B" is refused while "A..B/C" passes.
bool Resources::isSafePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto end = path.find('/', start);
    const std::string seg =
        path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (seg == "..") return false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return true;
}

// The same path gives the same colour on every run. Each channel is 64 plus a remainder below 160,
// so it lies in 64..223, never near black or white: a value of 1000 leaves 40 and gives 104.
Rgba8 Resources::placeholderColour(const std::string& path) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : path) {
    h ^= c;
    h *= 16777619u;
  }
  auto channel = [](std::uint32_t v) { return static_cast<std::uint8_t>(64 + v % 160); };
  return Rgba8{channel(h), channel(h >> 8), channel(h >> 16), 255};
}

// --- loading ---------------------------------------------------------------

std::shared_ptr<void> Resources::find(const Key& key) {
  auto it = loaded_.find(key);
  return it == loaded_.end() ? nullptr : it->second;
}

// Loads are counted by path alone, so a texture and a clip under one path add to the same count.
void Resources::store(const Key& key, std::shared_ptr<void> asset) {
  loaded_[key] = std::move(asset);
  ++loads_[key.second];
}

// Common path of the typed loaders. The request is counted before the lookup, so hits and failures
// count too, while loadCount grows only when something was really made.
template <class T>
std::shared_ptr<const T> Resources::cached(const std::string& path,
                                           std::shared_ptr<T> (Resources::*make)(const std::string&)) {
  ++requests_[path];
  const Key key{typeOf<T>(), path};
  if (auto hit = find(key)) return std::static_pointer_cast<const T>(hit);
  // A known miss returns without touching the disk again, which also keeps a broken file from
  // logging its warning on every request.
  if (misses_.count(key)) return nullptr;
  auto made = (this->*make)(path);
  if (!made) {
    misses_.insert(key);
    return nullptr;
  }
  store(key, made);
  return made;
}

std::shared_ptr<const Texture> Resources::texture(const std::string& path) {
  return cached(path, &Resources::makeTexture);
}

std::shared_ptr<const AudioClip> Resources::audioClip(const std::string& path) {
  return cached(path, &Resources::makeClip);
}

std::shared_ptr<const TextAsset> Resources::text(const std::string& path) {
  return cached(path, &Resources::makeText);
}

// Like cached, but the asset comes from a registered factory instead of a make function. An
// unknown path or an empty factory gives null.
std::shared_ptr<void> Resources::loadCustom(std::type_index type, const std::string& path) {
  ++requests_[path];
  const Key key{type, path};
  if (auto hit = find(key)) return hit;
  auto f = factories_.find(key);
  if (f == factories_.end() || !f->second) return nullptr;
  // A factory may fail now and succeed later (a skin whose font is missing),
  // so its misses are never cached.
  auto made = f->second();
  if (made) store(key, made);
  return made;
}

// A missing file fails silently, since callers then try the catalogue; a file that is too large or
// cannot be opened or read logs a warning. An empty file succeeds with no bytes. On failure the
// contents of bytes are not to be used.
bool Resources::readFile(const std::string& file, std::vector<std::uint8_t>& bytes) const {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return false;
  if (size > kMaxFileBytes) {
    resourceWarning("resource file too large, ignored: " + file);
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    resourceWarning("resource file cannot be opened: " + file);
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()),
                           static_cast<std::streamsize>(size))) {
    resourceWarning("resource file cannot be read: " + file);
    return false;
  }
  return true;
}

bool Resources::takeKeptPixels(const std::string& path, const std::vector<std::uint8_t>& file,
                               DecodedImage& image) {
  auto it = decoded_.find(path);
  // The whole file is compared, not its date or size, so the caller must have read it already; any
  // difference counts as a miss.
  if (it == decoded_.end() || it->second.pixels.empty() || *it->second.file != file) return false;
  Decoded& d = it->second;
  keptBytes_ -= d.pixels.size();
  image.width = d.width;
  image.height = d.height;
  // The pixels are moved out, not copied, so their size has to be subtracted before this. The
  // record itself stays, with its file bytes, for the next time.
  image.rgba = std::move(d.pixels);
  // A moved-from vector has no promised content, and an empty one is what marks a record without
  // kept pixels.
  d.pixels.clear();
  return true;
}

// Takes the pixels out of a texture about to be dropped. The serial must match, so only the
// texture last made from a file for this path qualifies, not a placeholder or an older copy.
// Pictures that are not decoded yet, or larger than the whole allowance, are left to die with
// their texture.
void Resources::keepPixels(Texture& texture) {
  auto it = decoded_.find(texture.path);
  if (it == decoded_.end() || it->second.serial != texture.serial || !texture.pixelsAtHand() ||
      texture.pixels().empty() || texture.pixels().size() > kKeptPixelBytes)
    return;
  Decoded& d = it->second;
  d.pixels = texture.takePixels();
  keptBytes_ += d.pixels.size();
  // The clock only counts up, so the smallest keptAt belongs to the pixels kept longest ago, which
  // go first below.
  d.keptAt = ++keepClock_;
  while (keptBytes_ > kKeptPixelBytes) {
    Decoded* oldest = nullptr;
    for (auto& [p, e] : decoded_)
      if (!e.pixels.empty() && (!oldest || e.keptAt < oldest->keptAt)) oldest = &e;
    keptBytes_ -= oldest->pixels.size();
    // Swapping with an empty vector frees the memory at once; clear would keep the capacity
    // allocated.
    std::vector<std::uint8_t>().swap(oldest->pixels);
  }
}

// Makes a texture from its PNG file, else a placeholder if the path is registered. For a file,
// only the size is read here and the pixel decoding is put off. A file whose size cannot be read
// logs a warning and falls through to the placeholder.
std::shared_ptr<Texture> Resources::makeTexture(const std::string& path) {
  if (isSafePath(path) && decoder_) {
    const std::string file = assetDir_ + "/" + path + ".png";
    std::vector<std::uint8_t> bytes;
    if (readFile(file, bytes)) {
      DecodedImage image;
      std::string error;
      const bool kept = takeKeptPixels(path, bytes, image);
      // Kept pixels already brought their width and height, so the header is read only without
      // them.
      if (kept || (decoder_->readSize(bytes, image.width, image.height, error) && image.width > 0 &&
                   image.height > 0)) {
        auto t = std::make_shared<Texture>();
        t->path = path;
        t->label = lastSegment(path);
        t->width = image.width;
        t->height = image.height;
        t->colour = placeholderColourOf(path);  // drawn if its pixels do not decode
        t->serial = nextSerial_++;
        Decoded& d = decoded_[path];
        if (kept) {
          t->setPixels(std::move(image.rgba));
        } else {
          // The texture and the record share one copy of the file bytes: one needs them to decode,
          // the other to recognise the file on a later load.
          d.file = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
          t->decodeLater(d.file, decoder_, file);
        }
        // Ties the record to this texture, which keepPixels checks before taking pixels back.
        d.serial = t->serial;
        d.width = t->width;
        d.height = t->height;
        return t;
      }
      resourceWarning("image file cannot be decoded (" + error + "): " + file);
    }
  }
  if (!placeholders_) return nullptr;
  auto reg = textureNames_.find(path);
  if (reg == textureNames_.end()) return nullptr;
  auto t = std::make_shared<Texture>();
  t->path = path;
  t->label = lastSegment(path);
  // Each side falls back on its own: a name registered as 300 by 0 gets a width of 300 and the
  // default height.
  t->width = reg->second.width > 0 ? reg->second.width : kDefaultPlaceholderSize;
  t->height = reg->second.height > 0 ? reg->second.height : kDefaultPlaceholderSize;
  t->placeholder = true;
  t->colour = placeholderColourOf(path);
  t->serial = nextSerial_++;
  return t;
}

// A WAV file wins over a registered length. If it does not parse, a warning is logged and the
// registered clip, if there is one, stands in with no samples and a frequency of 0.
std::shared_ptr<AudioClip> Resources::makeClip(const std::string& path) {
  if (isSafePath(path)) {
    const std::string file = assetDir_ + "/" + path + ".wav";
    std::vector<std::uint8_t> bytes;
    if (readFile(file, bytes)) {
      std::string error;
      if (auto wav = WavFile::parse(bytes, error)) {
        auto c = std::make_shared<AudioClip>();
        c->path = path;
        c->name = lastSegment(path);
        c->length = wav->seconds;
        c->frequency = wav->sampleRate;
        c->channels = wav->channels;
        // Moved only after parse has read the bytes, as the vector is given up here.
        c->wavData = std::move(bytes);
        c->serial = nextSerial_++;
        return c;
      }
      resourceWarning("sound file cannot be read (" + error + "): " + file);
    }
  }
  auto reg = clips_.find(path);
  if (reg == clips_.end()) return nullptr;
  auto c = std::make_shared<AudioClip>();
  c->path = path;
  c->name = lastSegment(path);
  c->length = reg->second;
  c->serial = nextSerial_++;
  return c;
}

// The path is given without the folder: "INTRO" reads TEXT/INTRO.txt in the asset directory. An
// empty file is a valid text and hides a registered one.
std::shared_ptr<TextAsset> Resources::makeText(const std::string& path) {
  if (isSafePath(path)) {
    const std::string file = assetDir_ + "/TEXT/" + path + ".txt";
    std::vector<std::uint8_t> bytes;
    if (readFile(file, bytes)) {
      auto t = std::make_shared<TextAsset>();
      t->path = path;
      t->text.assign(bytes.begin(), bytes.end());
      return t;
    }
  }
  auto reg = texts_.find(path);
  if (reg == texts_.end()) return nullptr;
  auto t = std::make_shared<TextAsset>();
  t->path = path;
  t->text = reg->second;
  return t;
}

Rgba8 Resources::placeholderColourOf(const std::string& path) const {
  auto reg = textureNames_.find(path);
  return reg != textureNames_.end() && reg->second.hasColour ? reg->second.colour
                                                             : placeholderColour(path);
}

// --- the catalogue -----------------------------------------------------------

void Resources::registerTextureName(const std::string& name, int width, int height) {
  registerTexturePath("TEXTURES/" + name, width, height);
}

void Resources::registerTexturePath(const std::string& path, int width, int height) {
  // An existing entry is reused, so registering a path again changes its size but keeps a colour
  // set earlier.
  Size& s = textureNames_[path];
  s.width = width < 0 ? 0 : width;
  s.height = height < 0 ? 0 : height;
  misses_.clear();
}

// The path must be registered first, otherwise the call does nothing. Textures already made keep
// their colour, because it is copied into them when they are made.
void Resources::setPlaceholderColour(const std::string& path, Rgba8 colour) {
  auto it = textureNames_.find(path);
  if (it == textureNames_.end()) return;
  it->second.colour = colour;
  it->second.hasColour = true;
}

bool Resources::isTextureRegistered(const std::string& path) const {
  return textureNames_.count(path) != 0;
}

std::vector<std::string> Resources::registeredTextures() const {
  std::vector<std::string> paths;
  for (const auto& [path, size] : textureNames_) paths.push_back(path);
  // Sorted so that callers get the same order however the catalogue stores its names.
  std::sort(paths.begin(), paths.end());
  return paths;
}

void Resources::registerClip(const std::string& name, double seconds) {
  registerClipPath("SOUNDS/" + name, seconds);
}

void Resources::registerClipPath(const std::string& path, double seconds) {
  // NaN and negative lengths become an empty clip.
  clips_[path] = seconds > 0 ? seconds : 0.0;
  misses_.clear();
}

void Resources::registerText(const std::string& path, std::string text) {
  texts_[path] = std::move(text);
  misses_.clear();
}

// No misses are cleared here, because loadCustom never records any. A later registration for the
// same type and path replaces the factory.
void Resources::registerCustom(std::type_index type, const std::string& path,
                               std::function<std::shared_ptr<void>()> make) {
  factories_[Key{type, path}] = std::move(make);
}

void Resources::registerBuiltins() {
  registerFactory<GuiSkin>(GuiSkin::kFontSkinPath,
                           [] { return std::make_shared<GuiSkin>(GuiSkin::fontSkin()); });
}

// Built-in factories go too, until registerBuiltins runs again as it does in reset. Loaded assets
// stay cached.
void Resources::clearCatalogue() {
  textureNames_.clear();
  clips_.clear();
  texts_.clear();
  factories_.clear();
  misses_.clear();
}

// --- unloading ----------------------------------------------------------------

bool Resources::unload(const std::string& path) {
  // Assets of every type under the path are dropped. Only the cache lets go: an asset still held
  // elsewhere lives on, and the next request makes a new one beside it.
  bool any = false;
  for (auto it = loaded_.begin(); it != loaded_.end();) {
    if (it->first.second == path) {
      it = loaded_.erase(it);
      any = true;
    } else {
      ++it;
    }
  }
  return any;
}

// Finds the asset by address, so the caller needs neither its type nor its path.
bool Resources::unloadObject(const void* object) {
  if (object == nullptr) return false;
  for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
    if (it->second.get() == object) {
      loaded_.erase(it);
      return true;
    }
  }
  return false;
}

int Resources::unloadUnusedAssets() {
  ++unloadUnusedCalls_;
  int dropped = 0;
  for (auto it = loaded_.begin(); it != loaded_.end();) {
    // A count of one means that only the cache holds the asset.
    if (it->second.use_count() == 1) {
      // Must come before the erase, which destroys the texture together with its pixels.
      if (it->first.first == typeOf<Texture>()) keepPixels(*std::static_pointer_cast<Texture>(it->second));
      it = loaded_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  // Lets files added to the asset directory since the last failure be found.
  misses_.clear();
  return dropped;
}

bool Resources::isLoaded(const std::string& path) const {
  for (const auto& [key, asset] : loaded_)
    if (key.second == path) return true;
  return false;
}

bool Resources::hasTemplate(const std::string& path) const { return engine().hasTemplate(path); }

// Only looks: it neither loads the texture nor counts as a request.
std::shared_ptr<const Texture> Resources::loadedTexture(const std::string& path) const {
  auto it = loaded_.find(Key{typeOf<Texture>(), path});
  return it == loaded_.end() ? nullptr : std::static_pointer_cast<const Texture>(it->second);
}

// --- settings and counters --------------------------------------------------------

void Resources::setPlaceholdersEnabled(bool on) {
  placeholders_ = on;
  misses_.clear();
}

void Resources::setAssetDir(std::string dir) {
  assetDir_ = std::move(dir);
  misses_.clear();
}

// Pixels kept from the old decoder are dropped along with their records, so later loads go through
// the new one.
void Resources::setImageDecoder(std::shared_ptr<ImageDecoder> decoder) {
  decoder_ = std::move(decoder);
  misses_.clear();
  decoded_.clear();
  keptBytes_ = 0;
}

int Resources::requestCount(const std::string& path) const {
  auto it = requests_.find(path);
  return it == requests_.end() ? 0 : it->second;
}

int Resources::loadCount(const std::string& path) const {
  auto it = loads_.find(path);
  return it == loads_.end() ? 0 : it->second;
}

// Returns the cache, counters and settings to their starting state. Registered textures, clips and
// texts remain; clearCatalogue removes those. The serial counter runs on, so textures made
// afterwards do not repeat a serial given out before.
void Resources::reset() {
  loaded_.clear();
  misses_.clear();
  decoded_.clear();
  keptBytes_ = 0;
  requests_.clear();
  loads_.clear();
  unloadUnusedCalls_ = 0;
  placeholders_ = true;
  assetDir_ = MVZ_ASSET_DIR;
  decoder_ = std::make_shared<PngImageDecoder>();
  registerBuiltins();
}

Resources& resources() {
  static Resources instance;
  // A static initialiser runs once, so the reset hook is added a single time however often this is
  // called. The lambda needs no capture because instance is static.
  static const bool hooked = [] {
    ResetRegistry::add([] { instance.reset(); });
    return true;
  }();
  (void)hooked;
  return instance;
}

}  // namespace mvz
