/*
 * Finds the system fonts, measures text with them and draws laid-out labels through an SDL
 * renderer. Measuring reads advances at one reference size and scales them, while drawing opens a
 * font at the pixel size needed on screen. A label is cut into runs of glyphs that share font,
 * size, line and colour; each run becomes a white texture in a cache and is tinted and stretched
 * over its place. The font library has to be loaded before fonts are asked for and must outlive
 * the measurer and the renderer, which hold references to it. The cache ages only through the call
 * at the end of each frame.
 */
#include "TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"

namespace morvane::desktop {

using platform::LayoutRules;
using platform::MeasureGlyph;
using platform::TextLayout;

namespace {

constexpr float kLineHeight = 1.2f; // line height per font size, as the headless measurer
constexpr size_t kCacheLimit = 400;
constexpr long kCacheIdleFrames = 120;

struct Wanted {
    FontFamily family;
    const char* regular;
    const char* bold;
};
// Files are matched by exact name. Each row carries its family, so the order here has no effect on
// which font is tried first; the enum's order decides that.
const Wanted kWanted[] = {
    {FontFamily::Latin, "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
    {FontFamily::Arabic, "NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf"},
    {FontFamily::Thai, "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf"},
    {FontFamily::Devanagari, "NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf"},
    {FontFamily::Cjk, "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"},
    {FontFamily::Fallback, "NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
};

// Maps file name to full path. When two directories hold the same name, the first one met stays,
// as emplace does not overwrite. A missing root gives an empty map, and an error while walking
// ends the search with what was found so far.
std::map<std::string, std::string> fontFilesUnder(const std::string& root) {
    std::map<std::string, std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec))
            found.emplace(it->path().filename().string(), it->path().string());
    }
    return found;
}

// These ranges go straight to the Latin font, without a glyph lookup or a cache entry.
bool plainLatin(char32_t c) {
    return c < 0x250 || (c >= 0x400 && c < 0x530);
}

// Scripts that need their own font's shaping and direction, whoever else has the glyphs
// (DejaVu has Arabic letters, but would lay them out left to right).
std::optional<FontFamily> scriptFamily(char32_t c) {
    // The last two ranges are the ready-joined presentation forms. Upper bounds are exclusive.
    if ((c >= 0x600 && c < 0x700) || (c >= 0x750 && c < 0x780) || (c >= 0x8A0 && c < 0x900) ||
        (c >= 0xFB50 && c < 0xFE00) || (c >= 0xFE70 && c < 0xFF00))
        return FontFamily::Arabic;
    if (c >= 0xE00 && c < 0xE80)
        return FontFamily::Thai;
    if (c >= 0x900 && c < 0x980)
        return FontFamily::Devanagari;
    return std::nullopt;
}

} // namespace

// Example for the three-byte case: U+20AC gives 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C, the bytes
// E2 82 AC.
std::string utf8Of(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

// ---- FontLibrary

bool FontLibrary::load() {
    // A variable that is set but empty counts as not set.
    const char* custom = std::getenv("MORVANE_FONT_DIR");
    const auto found = fontFilesUnder(custom && *custom ? custom : "/usr/share/fonts");
    for (const Wanted& w : kWanted) {
        Files& f = files_[size_t(w.family)];
        if (auto it = found.find(w.regular); it != found.end())
            f.regular = it->second;
        if (auto it = found.find(w.bold); it != found.end())
            f.bold = it->second;
    }
    // Only the Latin font is required. Any other family without a file keeps an empty path, and
    // font() then returns null for it.
    if (files_[size_t(FontFamily::Latin)].regular.empty()) {
        platform::Log::Write(platform::LogLevel::Error, "No DejaVu Sans font found under /usr/share/fonts; "
                                                        "texts are not drawn");
        return false;
    }
    return true;
}

// TTF_CloseFont needs SDL_ttf still running, so the library has to be destroyed before TTF_Quit.
FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_)
        if (font)
            TTF_CloseFont(font);
}

// The library owns the returned font; callers must not close it. Null means the family has no file
// or it could not be opened.
TTF_Font* FontLibrary::font(FontFamily family, bool bold, int px) {
    const auto key = std::make_tuple(int(family), bold, px);
    if (auto it = open_.find(key); it != open_.end())
        return it->second;
    const Files& f = files_[size_t(family)];
    const std::string& path = bold && !f.bold.empty() ? f.bold : f.regular;
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFontIndex(path.c_str(), px, f.faceIndex);
    if (font) {
        // Without a bold file the regular one was opened, so SDL_ttf thickens the glyphs itself.
        if (bold && f.bold.empty())
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        // Direction and script belong to the opened font, not to a single text, so they are set
        // once here and hold for every text drawn with it.
        if (family == FontFamily::Arabic) {
            TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
            TTF_SetFontScriptName(font, "Arab");
        } else if (family == FontFamily::Thai) {
            TTF_SetFontScriptName(font, "Thai");
        } else if (family == FontFamily::Devanagari) {
            TTF_SetFontScriptName(font, "Deva");
        }
    }
    // A null is stored too, so a font that failed to open is not tried again on every call.
    open_[key] = font;
    return font;
}

FontFamily FontLibrary::familyFor(char32_t c) {
    if (plainLatin(c))
        return FontFamily::Latin;
    if (auto it = familyCache_.find(c); it != familyCache_.end())
        return it->second;
    FontFamily chosen = FontFamily::Latin;
    // The script's font wins as soon as it opens, without asking whether it has this glyph, so
    // that a word is not split between fonts.
    if (auto script = scriptFamily(c); script && reference(*script, false))
        return familyCache_[c] = *script;
    for (int f = 0; f < int(FontFamily::Count); ++f) {
        TTF_Font* ref = reference(FontFamily(f), false);
        if (ref && TTF_GlyphIsProvided32(ref, c)) {
            chosen = FontFamily(f);
            break;
        }
    }
    // Remembered even when no font had the glyph, which saves searching all families again.
    familyCache_[c] = chosen;
    return chosen;
}

// ---- FontMeasurer

float FontMeasurer::advance(const MeasureGlyph& g) const {
    // The lowest bit holds the weight: 'A' (65) is 130 when regular and 131 when bold.
    const uint64_t key = (uint64_t(g.codepoint) << 1) | (g.bold ? 1 : 0);
    auto it = advances_.find(key);
    if (it == advances_.end()) {
        float perUnit = 0.5f; // the headless advance when no font has the glyph
        TTF_Font* font = fonts_.reference(fonts_.familyFor(g.codepoint), g.bold);
        int minx, maxx, miny, maxy, adv;
        if (font && TTF_GlyphMetrics32(font, g.codepoint, &minx, &maxx, &miny, &maxy, &adv) == 0)
            perUnit = float(adv) / FontLibrary::kReferenceSize;
        it = advances_.emplace(key, perUnit).first;
    }
    // Example: an advance of 40 pixels at the reference size 64 is stored as 0.625, which makes
    // 12.5 at font size 20.
    return it->second * g.fontSize;
}

TextLayout FontMeasurer::layout(const std::vector<MeasureGlyph>& glyphs, const LayoutRules& rules) const {
    return platform::layoutGreedy(glyphs, rules, [this](const MeasureGlyph& g) { return advance(g); });
}

// ---- TextRenderer

TextRenderer::~TextRenderer() {
    // Has to run before the SDL renderer is destroyed, since that frees its textures as well.
    for (auto& [key, img] : cache_)
        SDL_DestroyTexture(img.texture);
}

const TextImage* TextRenderer::image(std::string_view utf8, bool bold, int px) {
    // Parsed only to learn the first code point; the text itself is passed on unchanged.
    const std::vector<platform::RichChar> chars = platform::parseRichText(utf8, false);
    const FontFamily family = chars.empty() ? FontFamily::Latin : fonts_.familyFor(chars.front().codepoint);
    return image(utf8, family, bold, px);
}

// The pointer leads into the cache. Later insertions leave it valid, but endFrame() may remove the
// image, so it must not be kept across frames.
const TextImage* TextRenderer::image(std::string_view utf8, FontFamily family, bool bold, int px) {
    // Bold "Play" in Latin at 32 pixels has the key "0b32|Play". The bar keeps the size apart from
    // a text that begins with digits.
    std::string key = std::to_string(int(family)) + (bold ? "b" : "r") + std::to_string(px) + "|";
    key.append(utf8);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = fonts_.font(family, bold, px);
    if (!font)
        return nullptr;
    // SDL_ttf needs a terminating zero, which a string_view does not promise.
    const std::string text(utf8);
    // White, because the vertex colour multiplies the texture: one image serves every tint and
    // fade.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    // Failures are not cached, so the next call tries again.
    if (!surface)
        return nullptr;
    TextImage img;
    img.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    img.w = surface->w;
    img.h = surface->h;
    img.px = px;
    img.ascent = TTF_FontAscent(font);
    img.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!img.texture)
        return nullptr;
    SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
    return &cache_.emplace(std::move(key), img).first->second;
}

void TextRenderer::drawImage(const TextImage& img, const std::array<Point, 4>& c, const Rgba& colour) {
    if (colour.a <= 0.0f)
        return;
    const SDL_Color col = toSdl(colour);
    SDL_Vertex v[4]{};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        v[i].position = {c[i].x, c[i].y};
        v[i].color = col;
        v[i].tex_coord = {uv[i][0], uv[i][1]};
    }
    // Two triangles that share the diagonal from top-left to bottom-right, so rotated corners work
    // too.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, img.texture, v, 4, idx, 6);
}

// A stretch of glyphs drawn as one image. Its edges come from the layout, not from the rendered
// texture.
struct TextRenderer::Run {
    std::u32string text;
    FontFamily family = FontFamily::Latin;
    bool bold = false;
    bool underline = false;
    float size = 0; // font size in label units, per-glyph scale included
    float left = 0; // label units
    float top = 0;  // label units, y up
    float right = 0;
    Rgba colour;
};

void TextRenderer::drawRun(const Run& run, const LocalToScreen& toScreen, float pxPerUnit) {
    // Also catches the empty run, so drawLabel() can flush without checking first.
    if (run.colour.a <= 0.0f || run.text.find_first_not_of(U' ') == std::u32string::npos)
        return;
    // Size 20 at 1.5 pixels per unit is rendered at 30. Outside 3 to 300 the image is rendered at
    // the limit and the quad stretches it, because unitsPerPx is taken from the clamped value.
    const int px = std::clamp(static_cast<int>(std::lround(run.size * pxPerUnit)), 3, 300);
    std::string utf8;
    for (char32_t c : run.text)
        utf8 += utf8Of(c);
    const TextImage* img = image(utf8, run.family, run.bold, px);
    if (!img)
        return;
    // Baselines line up across fonts: the Latin font's ascent inside the line box.
    if (latinAscent_ < 0) {
        TTF_Font* ref = fonts_.reference(FontFamily::Latin, false);
        latinAscent_ = ref ? float(TTF_FontAscent(ref)) / FontLibrary::kReferenceSize : 0.93f;
    }
    const float latinAscent = latinAscent_;
    const float unitsPerPx = run.size / px;
    // Example with size 20, top 100 and a Latin ascent of 0.93: the baseline is 100 - 20 * 0.948 =
    // 81.04. An image rendered at 40 pixels with ascent 44 then starts at 81.04 + 44 * 0.5 =
    // 103.04.
    const float baseline = run.top - run.size * (0.018f + latinAscent);
    const float top = baseline + img->ascent * unitsPerPx;
    const float bottom = top - img->h * unitsPerPx;
    // Centred on the laid-out span: shaping (joined Arabic letters, kerning) may make the
    // rendered text a little wider or narrower than the sum of its advances.
    const float left = 0.5f * (run.left + run.right - img->w * unitsPerPx);
    const float right = left + img->w * unitsPerPx;
    drawImage(*img,
              {toScreen(left, top), toScreen(right, top), toScreen(right, bottom), toScreen(left, bottom)},
              run.colour);
    if (run.underline) {
        // The bar lies 0.09 to 0.15 font sizes below the baseline. It spans the laid-out width, so
        // the lines of neighbouring runs meet.
        const float y = baseline - 0.12f * run.size, half = 0.03f * run.size;
        const Point a = toScreen(run.left, y + half), b = toScreen(run.right, y + half);
        const Point c = toScreen(run.right, y - half), d = toScreen(run.left, y - half);
        Painter(renderer_, nullptr).screenPolygon({a, b, c, d}, run.colour);
    }
}

void TextRenderer::drawLabel(platform::Label& label, const LocalToScreen& toScreen, float groupAlpha) {
    const int count = label.glyphCount();
    if (count == 0)
        return;
    // Parsed characters and label glyphs are matched by index; a glyph past the end of the parsed
    // list takes the label's own style.
    const std::vector<platform::RichChar> chars = platform::parseRichText(label.text(), label.richText());
    const platform::Color base = label.color();
    const bool labelBold = platform::hasStyle(label.fontStyle(), platform::FontStyle::Bold);
    const bool underline = platform::hasStyle(label.fontStyle(), platform::FontStyle::Underline);
    const Point o = toScreen(0, 0), u = toScreen(0, 1);
    // The length of one mapped unit, which stays right when the label is rotated.
    const float pxPerUnit = std::hypot(u.x - o.x, u.y - o.y);
    Run run;
    // Only the text is cleared. The other fields are stale until the next glyph starts a run,
    // which is why the join test asks for a non-empty text first.
    auto flush = [&] {
        drawRun(run, toScreen, pxPerUnit);
        run.text.clear();
    };
    for (int i = 0; i < count; ++i) {
        const platform::GlyphInfo& g = label.glyph(i);
        const bool hasChar = size_t(i) < chars.size();
        if (hasChar && chars[i].lineBreak) {
            flush();
            continue;
        }
        platform::Color c = base;
        // A tag's colour replaces the label's, but the alphas multiply: 0.5 in the tag, 0.8 in the
        // label and 0.5 for the group give 0.2.
        if (hasChar && chars[i].colour)
            c = chars[i].colour->withAlpha(chars[i].colour->a * base.a);
        const Rgba colour{c.r, c.g, c.b, c.a * groupAlpha};
        const float size = (g.corners[1].y - g.corners[0].y) / kLineHeight;
        const bool bold = labelBold || (hasChar && chars[i].bold);
        const bool space = g.codepoint == U' ';
        // A space stays in the current run's font. Otherwise it would cut an Arabic phrase into
        // words, each placed on its own instead of being ordered right to left as a whole.
        const FontFamily family = space && !run.text.empty() ? run.family : fonts_.familyFor(g.codepoint);
        const bool joins =
            !run.text.empty() && family == run.family && bold == run.bold &&
            std::fabs(size - run.size) < 1e-3f && std::fabs(g.corners[1].y - run.top) < 1e-3f &&
            std::fabs(g.corners[0].x - run.right) < 0.5f && g.scale == 1.0f && colour.r == run.colour.r &&
            colour.g == run.colour.g && colour.b == run.colour.b && colour.a == run.colour.a;
        if (!joins) {
            flush();
            run.family = family;
            run.bold = bold;
            run.underline = underline;
            run.size = size;
            run.left = g.corners[0].x;
            run.top = g.corners[1].y;
            run.colour = colour;
        }
        run.text += g.codepoint < U' ' ? U' ' : g.codepoint; // tabs and stray controls show as spaces
        run.right = g.corners[2].x;
        // The join test looks only at the scale of the incoming glyph, so a scaled one must end
        // its run here or a normal glyph could attach to it.
        if (g.scale != 1.0f)
            flush();
    }
    flush();
}

void TextRenderer::endFrame() {
    ++frame_;
    if (cache_.size() <= kCacheLimit)
        return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Above 1600 images even recently used ones go, in the map's order. The size is read again
        // after each removal, so this stops at 1600 and from there only idle images are dropped.
        if (frame_ - it->second.lastUsed > kCacheIdleFrames || cache_.size() > 4 * kCacheLimit) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace morvane::desktop
