/*
 * Converts text between UTF-8 and GBK through two 65536-entry tables, filled once on first need by
 * asking iconv to decode every double-byte GBK pair. ASCII bypasses the tables in both directions,
 * so callers that see only ASCII never build them. A shared code-point walker decodes UTF-8 and
 * turns each malformed byte into U+FFFD. The same walker drives GBK encoding, column counting and
 * cutting a text to a number of characters.
 */
#include "wire/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <memory>

namespace vask {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Both directions of GBK's double-byte plane, built once from iconv. The
// tables are immutable after construction, so sharing them is safe.
struct GbkTables {
  // A 0 entry in either table means no mapping: encoding then writes '?', and decoding writes
  // U+FFFD.
  std::vector<char16_t> toUnicode = std::vector<char16_t>(65536, 0);  // by lead*256+trail
  std::vector<std::uint16_t> toGbk = std::vector<std::uint16_t>(65536, 0);  // by BMP code point

  GbkTables() {
    iconv_t cd = iconv_open("UTF-16LE", "GBK");
    // When iconv cannot open the converter, the tables stay all zero. Then every non-ASCII
    // character encodes as '?' and every pair decodes as U+FFFD.
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
      for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        char out[4] = {};
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = 2, outLeft = 4;
        // Resets the converter's state, so a failed pair leaves nothing behind for the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) continue;
        if (outLeft != 2) continue;  // not a single BMP character
        char16_t u = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                           (static_cast<unsigned char>(out[1]) << 8));
        // Pairs that map to ASCII are left out, so such a pair decodes as U+FFFD and ASCII is
        // never encoded as a pair.
        if (u < 0x80) continue;
        std::uint16_t code = static_cast<std::uint16_t>(lead << 8 | trail);
        toUnicode[code] = u;
        // When several pairs give the same character, encoding uses the first one found, lowest
        // lead and then lowest trail.
        if (toGbk[u] == 0) toGbk[u] = code;
      }
    }
    iconv_close(cd);
  }
};

// Calls `each` with every code point of a UTF-8 text.
template <typename Each>
void ForEachCodePoint(std::string_view s, Each each) {
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      each(char32_t{b});
      ++i;
      continue;
    }
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx take 1, 2 or 3 continuation bytes; a stray
    // continuation byte, or 0xF8 and up, gives -1.
    int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // For é, which is C3 A9, the mask 0x1F keeps 0x03, and then (0x03 << 6) | 0x29 = 0xE9.
    char32_t p = b & (0x3F >> std::max(extra, 0));
    // Every continuation byte must exist inside the text, or the lead byte alone is replaced.
    bool ok = extra > 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      ok = (c & 0xC0) == 0x80;
      p = (p << 6) | (c & 0x3F);
    }
    if (!ok) {
      each(kReplacement);  // skip one bad byte and resynchronise
      ++i;
      continue;
    }
    each(p);
    i += extra + 1;
  }
}

const GbkTables& Tables() {
  // The tables are built on the first call, and C++ runs a static's initialisation once, even
  // across threads.
  static const GbkTables tables;
  return tables;
}

void AppendGbkFrom(const GbkTables& tables, std::string& out, char32_t p) {
  if (p < 0x80) {
    out.push_back(static_cast<char>(p));
    return;
  }
  // Code points above U+FFFF have no entry in the table and become '?'.
  std::uint16_t code = p < 0x10000 ? tables.toGbk[p] : 0;
  if (code == 0) {
    out.push_back('?');
    return;
  }
  out.push_back(static_cast<char>(code >> 8));
  out.push_back(static_cast<char>(code & 0xFF));
}

}  // namespace

std::u32string Utf8ToCodePoints(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  ForEachCodePoint(s, [&](char32_t p) { out.push_back(p); });
  return out;
}

void AppendUtf8(std::string& out, char32_t p) {
  if (p < 0x80) {
    out.push_back(static_cast<char>(p));
  } else if (p < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (p >> 6)));
    out.push_back(static_cast<char>(0x80 | (p & 0x3F)));
  } else if (p < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (p >> 12)));
    out.push_back(static_cast<char>(0x80 | ((p >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (p & 0x3F)));
  } else if (p < 0x110000) {
    out.push_back(static_cast<char>(0xF0 | (p >> 18)));
    out.push_back(static_cast<char>(0x80 | ((p >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((p >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (p & 0x3F)));
  } else {
    AppendUtf8(out, kReplacement);
  }
}


std::string CodePointsToUtf8(std::u32string_view points) {
  std::string out;
  out.reserve(points.size());
  for (char32_t p : points) AppendUtf8(out, p);
  return out;
}

void AppendGbk(std::string& out, char32_t p) {
  // ASCII needs no table (nor its building).
  if (p < 0x80) return out.push_back(static_cast<char>(p));
  AppendGbkFrom(Tables(), out, p);
}

void AppendUtf8AsGbk(std::string& out, std::string_view utf8) {
  // ASCII is its own GBK: runs of it are copied whole.
  const auto nonAscii = [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; };
  const auto firstWide = std::find_if(utf8.begin(), utf8.end(), nonAscii);
  out.append(utf8.begin(), firstWide);
  if (firstWide == utf8.end()) return;
  const GbkTables& tables = Tables();
  // Only the part from the first non-ASCII byte is decoded; for "ab你", the "ab" was already
  // appended as it is.
  ForEachCodePoint(utf8.substr(static_cast<std::size_t>(firstWide - utf8.begin())),
                   [&](char32_t p) { AppendGbkFrom(tables, out, p); });
}

std::string Utf8ToGbk(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendUtf8AsGbk(out, utf8);
  return out;
}

std::string GbkToUtf8(std::span<const std::uint8_t> gbk) {
  std::string out;
  out.reserve(gbk.size() * 3 / 2);
  const auto& table = Tables().toUnicode;
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    std::uint8_t b = gbk[i];
    if (b == 0) break;
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      continue;
    }
    if (i + 1 >= gbk.size()) break;  // a lead byte with nothing after it
    std::uint8_t trail = gbk[++i];
    char16_t u = table[static_cast<std::uint16_t>(b << 8 | trail)];
    AppendUtf8(out, u != 0 ? char32_t{u} : kReplacement);
    // A 0 trail byte has no table entry, since trails start at 0x40, so it yields U+FFFD and also
    // ends the text.
    if (trail == 0) break;
  }
  return out;
}

std::string GbkToUtf8(std::string_view gbk) {
  return GbkToUtf8(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(gbk.data()),
                                                 gbk.size()));
}

int DisplayWidth(std::string_view utf8) {
  int width = 0;
  // Replacement characters from bad bytes also count as 2.
  ForEachCodePoint(utf8, [&](char32_t p) { width += p < 0x80 ? 1 : 2; });
  return width;
}

std::string FirstChars(std::string_view utf8, std::size_t n) {
  auto points = Utf8ToCodePoints(utf8);
  // Cuts by code points, not bytes; each malformed byte counts as one character and comes back as
  // the three bytes of U+FFFD.
  if (points.size() > n) points.resize(n);
  return CodePointsToUtf8(points);
}

std::string Latin1ToUtf8(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Every byte is converted, 0 included; FrameReader::Latin1 passes only the bytes before the
  // first 0. Byte 0xE9 becomes C3 A9.
  for (std::uint8_t b : bytes) AppendUtf8(out, b);
  return out;
}

}  // namespace vask
