// Gathering the annotations that stand between two tokens of a movetext.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "charset.h"

// What the scan below passes over, and what begins an annotation.
constexpr CharSet PassedOverBetweenTokens = MakeCharSet(" \t\n\r+#?!.");
constexpr CharSet AnnotationOrPassedOver = MakeCharSet(" \t\n\r+#?!.{;%($");

// An annotation as the scan below reads it, from its first byte, which tells its kind ('{',
// ';', '%', '(' or '$'), to the byte behind it.
struct AnnotationSpan {
    size_t from = 0;
    size_t to = 0;
};

// Scans text from from over blanks, check and mate signs, punctuation glyphs and full stops,
// appending every brace comment, rest-of-line comment, variation and numeric glyph met to out
// and overwriting it in text with spaces; escape lines are only overwritten. A brace comment
// is appended without its embedded commands, and not at all when it holds nothing else. Stops at
// the first other character, normally the start of the next token. Returns whether anything was
// appended. With no out, the annotations are only overwritten. Each annotation met is added to
// read, if given.
bool GatherAnnotations(std::span<char> text, size_t from, std::string* out,
                       std::vector<AnnotationSpan>* read = nullptr);

// Where the scan above stops, for a text that is only read: the annotations are passed over as
// they would be overwritten.
size_t PassOverAnnotations(std::string_view text, size_t from);

// Most tokens are followed straight by the next one: then there is nothing to scan.
inline bool MayHoldAnnotations(std::span<const char> text, size_t from) {
    return from < text.size() && Contains(AnnotationOrPassedOver, text[from]);
}
