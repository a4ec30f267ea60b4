/*
 * Encodes each wide character on its own as UTF-8 of one to four bytes; any value above 0x10FFFF
 * becomes U+FFFD first.
 */
#include "platform/gdi/WideText.h"

std::string WideToUtf8(const std::wstring& text) {
    std::string out;
    for (wchar_t wc : text) {
        auto c = char32_t(wc);
        if (c > 0x10FFFF)
            c = 0xFFFD;
        // Each branch picks the byte count from the value; for example, 0xE9 is below 0x800, so it
        // becomes 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}
