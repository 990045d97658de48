/*
 * Finds the interface's typeface through fontconfig, opens it with FreeType and turns characters
 * into advances and atlas pictures. Measuring and drawing take separate paths: Advance reads
 * unscaled outlines and caches by character and weight, while Glyph renders at a pixel size, packs
 * the result into an atlas page and caches by character, style and size. Both use the faces held
 * in Impl and imitate bold from the regular face when there is no separate one. Neither the caches
 * nor the pages are emptied, so a page index stays valid for the life of the Fonts object.
 */
#include "engine/ui/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"

namespace engine::ui {
namespace {

constexpr const char* kFamily = "Noto Sans CJK SC";
constexpr const char* kFamilyPrefix = "Noto Sans CJK";
constexpr int kPageSize = 1024;
constexpr int kPadding = 1;                // empty pixels around each glyph, so filtering does not bleed
constexpr int kShelfStep = 4;              // shelf heights are rounded up to this, so similar glyphs share one
constexpr FT_Fixed kItalicShear = 0x3333;  // 0.2 in 16.16: the slant of the synthesised italic

struct FoundFace {
  std::string file;
  int index = 0;
  std::string family;
};

FoundFace FindFace(bool bold) {
  if (!FcInit()) throw FontNotFound("borl: the system's font configuration could not be read");
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FoundFace found;
  if (match != nullptr) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    // The strings belong to the matched pattern, so they are copied into `found` before that
    // pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) found.file = reinterpret_cast<char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
      found.family = reinterpret_cast<char*>(family);
    }
    FcPatternDestroy(match);
  }
  // The configuration always offers something; only the wanted family will do, or Chinese would not show.
  if (found.file.empty() || found.family.rfind(kFamilyPrefix, 0) != 0) {
    throw FontNotFound(std::string("borl: no ") + kFamilyPrefix +
                       " font was found; install the package fonts-noto-cjk and start again");
  }
  return found;
}

// A strip across a page, filled from left to right; x is the next free column, and space is not
// given back.
struct Shelf {
  int y;
  int height;
  int x;
};

struct AtlasPage {
  std::shared_ptr<render::Texture> texture;
  std::vector<Shelf> shelves;
  // First row not yet taken by a shelf.
  int nextY = 0;
};

}  // namespace

struct Fonts::Impl {
  FT_Library library = nullptr;
  FT_Face regular = nullptr;
  // Null when bold has to be made from the regular face.
  FT_Face bold = nullptr;
  std::string family;
  // These two stand only when the font has no OS/2 table.
  float ascent = 0.88f;  // em
  float descent = 0.12f;
  std::unordered_map<uint64_t, float> advances;  // em
  std::unordered_map<uint64_t, GlyphImage> glyphs;
  std::vector<AtlasPage> pages;

  FT_Face Open(const FoundFace& f) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, f.file.c_str(), f.index, &face) != 0) {
      throw FontNotFound("borl: the font file " + f.file + " could not be opened");
    }
    return face;
  }

  // Tries the pages in order: first a shelf of exactly the rounded height with enough width left,
  // then a new shelf in the page's unused rows. The outputs are set only when it returns true.
  bool Place(int w, int h, int& outX, int& outY, int& outPage) {
    // Rounds up to a multiple of 4: 21 gives 24, 24 stays 24, 25 gives 28.
    int shelfHeight = (h + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (size_t p = 0; p < pages.size(); ++p) {
      AtlasPage& page = pages[p];
      for (auto& shelf : page.shelves) {
        if (shelf.height == shelfHeight && shelf.x + w <= kPageSize) {
          outX = shelf.x;
          outY = shelf.y;
          outPage = static_cast<int>(p);
          shelf.x += w;
          return true;
        }
      }
      if (page.nextY + shelfHeight <= kPageSize) {
        page.shelves.push_back(Shelf{page.nextY, shelfHeight, w});
        outX = 0;
        outY = page.nextY;
        outPage = static_cast<int>(p);
        page.nextY += shelfHeight;
        return true;
      }
    }
    return false;
  }

  // The size includes the padding. Anything up to 1024 fits an empty page, because 1024 is itself
  // a multiple of the shelf step and rounding cannot push the height past it.
  void Allocate(int w, int h, int& x, int& y, int& page) {
    if (w > kPageSize || h > kPageSize) throw std::runtime_error("glyph larger than an atlas page");
    if (Place(w, h, x, y, page)) return;
    AtlasPage fresh;
    fresh.texture = std::make_shared<render::Texture>(kPageSize, kPageSize);
    fresh.texture->filter = render::TextureFilter::Linear;
    pages.push_back(std::move(fresh));
    if (!Place(w, h, x, y, page)) throw std::runtime_error("glyph does not fit a fresh atlas page");
  }
};

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {
  FoundFace regular = FindFace(false);
  if (FT_Init_FreeType(&impl_->library) != 0) throw FontNotFound("borl: the font rasteriser could not start");
  impl_->regular = impl_->Open(regular);
  impl_->family = regular.family;
  // A missing bold face is tolerated, a missing regular one is not: only the second search is
  // caught.
  FoundFace bold = regular;
  try {
    bold = FindFace(true);
  } catch (const FontNotFound&) {
  }
  // Fontconfig may answer both searches with the same face. Bold then stays null, which tells
  // Advance and Glyph to thicken the regular one.
  impl_->bold = bold.file == regular.file && bold.index == regular.index ? nullptr : impl_->Open(bold);
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(impl_->regular, FT_SFNT_OS2))) {
    float em = static_cast<float>(impl_->regular->units_per_EM);
    impl_->ascent = static_cast<float>(os2->sTypoAscender) / em;
    // The descender is negative below the baseline, so it is negated into a distance: -120 in an
    // em of 1000 gives 0.12.
    impl_->descent = static_cast<float>(-os2->sTypoDescender) / em;
  }
}

Fonts::~Fonts() {
  // Faces go before the library, since FT_Done_FreeType also frees the faces still open and they
  // must not be released twice.
  if (impl_->bold) FT_Done_Face(impl_->bold);
  if (impl_->regular) FT_Done_Face(impl_->regular);
  if (impl_->library) FT_Done_FreeType(impl_->library);
  FcFini();  // the configuration is read again by the next runtime; keeps leak checkers quiet
}

Fonts& Fonts::Get() {
  return Runtime::Current().Service<Fonts>();
}

float Fonts::Ascent(float size) const {
  return impl_->ascent * size;
}
float Fonts::Descent(float size) const {
  return impl_->descent * size;
}
const std::string& Fonts::Family() const {
  return impl_->family;
}

bool Fonts::HasGlyph(char32_t c) const {
  return FT_Get_Char_Index(impl_->regular, c) != 0;
}

float Fonts::Advance(char32_t c, bool bold, float size) {
  // Code points need far fewer than 32 bits, so bit 32 is free to mark bold.
  uint64_t key = static_cast<uint64_t>(c) | (bold ? 1ull << 32 : 0);
  auto it = impl_->advances.find(key);
  if (it == impl_->advances.end()) {
    FT_Face face = bold && impl_->bold ? impl_->bold : impl_->regular;
    float em = 0;
    // Unscaled loading gives font units: 500 in an em of 1000 is 0.5 em, or 12 at size 24. A
    // failed load is cached as 0, so the character takes no width.
    if (FT_Load_Char(face, c, FT_LOAD_NO_SCALE) == 0) {
      em = static_cast<float>(face->glyph->advance.x) / static_cast<float>(face->units_per_EM);
      if (bold && !impl_->bold) em += 0.02f;  // emboldened outlines grow a little
    }
    it = impl_->advances.emplace(key, em).first;
  }
  return it->second * size;
}

// Renders on the first request and answers from the cache afterwards. The reference stays valid
// while more glyphs are added, because unordered_map does not move its elements.
const GlyphImage& Fonts::Glyph(char32_t c, bool bold, bool italic, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  // Bits 0 to 31 hold the character, 32 bold, 33 italic, and the size starts at 34. The size is
  // clamped first, so requests for 600 and 512 share an entry.
  uint64_t key = static_cast<uint64_t>(c) | (bold ? 1ull << 32 : 0) | (italic ? 1ull << 33 : 0) |
                 (static_cast<uint64_t>(pixelSize) << 34);
  if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;

  GlyphImage image;
  FT_Face face = bold && impl_->bold ? impl_->bold : impl_->regular;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  // In 16.16, 0x10000 is 1. The shear adds about 0.2 of y to x, so a point 50 pixels above the
  // baseline moves 10 to the right.
  FT_Matrix shear{0x10000, italic ? kItalicShear : 0, 0, 0x10000};
  FT_Set_Transform(face, &shear, nullptr);
  bool loaded = FT_Load_Char(face, c, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0;
  if (loaded && bold && !impl_->bold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    // The strength is in 64ths of a pixel: at size 32 it is 96, or 1.5 pixels.
    FT_Outline_Embolden(&face->glyph->outline, pixelSize * 3);
  }
  if (loaded) loaded = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
  // The transform stays on the face, which Advance also loads from, so it is cleared even after a
  // failed load.
  FT_Set_Transform(face, nullptr, nullptr);
  if (loaded) {
    const FT_Bitmap& bmp = face->glyph->bitmap;
    int w = static_cast<int>(bmp.width);
    int h = static_cast<int>(bmp.rows);
    if (w > 0 && h > 0) {
      int x = 0, y = 0, page = 0;
      impl_->Allocate(w + 2 * kPadding, h + 2 * kPadding, x, y, page);
      std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
      for (int row = 0; row < h; ++row) {
        // The bitmap's rows run downwards; the texture's run upwards.
        const uint8_t* src = bmp.buffer + static_cast<ptrdiff_t>(row) * bmp.pitch;
        // The top row of a 20-row glyph lands in row 19.
        uint8_t* dst = rgba.data() + static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w) * 4;
        for (int col = 0; col < w; ++col) dst[col * 4 + 3] = src[col];
      }
      auto& texture = impl_->pages[static_cast<size_t>(page)].texture;
      texture->Write(x + kPadding, y + kPadding, w, h, rgba.data());
      float inv = 1.0f / static_cast<float>(kPageSize);
      image.page = page;
      image.uv = Vec4(static_cast<float>(x + kPadding) * inv, static_cast<float>(y + kPadding) * inv,
                      static_cast<float>(x + kPadding + w) * inv, static_cast<float>(y + kPadding + h) * inv);
      // bitmap_top runs from the baseline up to the top row; taking off the height gives the
      // bottom edge. A top of 18 and a height of 24 give -6.
      image.offset =
          Vec2(static_cast<float>(face->glyph->bitmap_left), static_cast<float>(face->glyph->bitmap_top - h));
      image.size = Vec2(static_cast<float>(w), static_cast<float>(h));
    }
  }
  // Spaces and failed renders are stored too, with page -1, so they are not tried again.
  return impl_->glyphs.emplace(key, image).first->second;
}

// Throws std::out_of_range for -1, so check GlyphImage::page first. The reference points into the
// page list, which a later Glyph call may move; copy the pointer to keep it.
const std::shared_ptr<render::Texture>& Fonts::Page(int page) const {
  return impl_->pages.at(static_cast<size_t>(page)).texture;
}

int Fonts::PageCount() const {
  return static_cast<int>(impl_->pages.size());
}

}  // namespace engine::ui
