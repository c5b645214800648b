// Save As: a text copy of the open file, with every line end (LF, CR LF or a lone CR) written
// as CR LF, ending at the first Ctrl-Z. Every other byte is copied as it is; a compressed file
// is copied unpacked.
//
// When the file on disk is not the one that was loaded (a pipe, which can be read once, or a
// file changed or gone since), the text that was loaded is written instead, with its NULs and
// byte-order marks as they were read, so that the copy holds the games on the screen as the
// file had them. So is a file that could not be read to its end, as a damaged compressed one:
// the copy then holds the games shown, and says so. The copy is put in place as CopyTarget
// tells.
#pragma once

#include <optional>
#include <string>

class pgnDataMan;

// None once the whole copy is in place; otherwise a message that names the file and the
// reason, or that tells which part of the file the copy holds. A target that is the source
// itself, under any name or link, is refused.
std::optional<std::string> CopyAsText(const std::string& source, const std::string& target,
                                      const pgnDataMan& loaded);
