/*
 * Settles how a text is decoded, running the full UTF-8 check only once a byte of 0x80 or above
 * turns up.
 */
#include "platform/text_positions.h"

#include "platform/text_codec.h"

bool DecodesAsUtf8(std::string_view text) {
    for (unsigned char c : text) {
        if (c >= 0x80) return IsUtf8(text);
    }
    // Bytes below 0x80 alone, or no bytes, are valid UTF-8.
    return true;
}
