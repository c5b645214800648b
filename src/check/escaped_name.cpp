/*
 * Builds the printable form of a file name in one pass, leaving ordinary bytes as they are, so a
 * plain name comes back unchanged.
 */
#include "escaped_name.h"

std::string EscapedName(std::string_view name) {
    std::string escaped;
    escaped.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            escaped += "\\\\";
            continue;
        case '\a':
            escaped += "\\a";
            continue;
        case '\b':
            escaped += "\\b";
            continue;
        case '\t':
            escaped += "\\t";
            continue;
        case '\n':
            escaped += "\\n";
            continue;
        case '\v':
            escaped += "\\v";
            continue;
        case '\f':
            escaped += "\\f";
            continue;
        case '\r':
            escaped += "\\r";
            continue;
        default:
            break;
        }
        // Compared unsigned because a plain char may be signed: bytes from 0x80 up, as in UTF-8
        // names, would be negative and count as control characters. Three octal digits follow, so
        // 0x7f gives 1, 7, 7: "\177".
        if (byte < 0x20 || byte == 0x7f) {
            escaped += '\\';
            escaped += static_cast<char>('0' + (byte >> 6));
            escaped += static_cast<char>('0' + ((byte >> 3) & 7));
            escaped += static_cast<char>('0' + (byte & 7));
        } else {
            escaped += c;
        }
    }
    return escaped;
}
