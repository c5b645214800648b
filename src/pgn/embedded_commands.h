// Commands embedded in brace comments, "[%name arguments]", as clock, evaluation and drawing
// tools write them: data for programs, not words for the reader.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The length of the command that begins at at in text, or 0 when none begins there: "[%", a
// name of letters, digits and underscores that begins with a letter, then either "]" or a
// blank, the arguments and "]". A bracket left open is not a command.
size_t EmbeddedCommandLength(std::string_view text, size_t at);

// The comment without its commands, each taken out with the blanks that follow it, into prose;
// returns whether it held any. A comment without commands is left to the caller as it is.
bool RemoveEmbeddedCommands(std::string_view comment, std::string& prose);

// Whether text holds nothing but blanks.
bool IsBlank(std::string_view text);

// The arguments of the first command called name in text, without the blanks around them.
std::optional<std::string_view> FindEmbeddedCommand(std::string_view text, std::string_view name);

// Hands visit the inside of each brace comment of text that stands outside parentheses, in
// order, until visit returns false.
void ForEachCommentOutsideVariations(std::string_view text,
                                     const std::function<bool(std::string_view)>& visit);
