// Copying a file as text: each line end, LF, CR LF or a lone CR, is written as CR LF, and the
// copy ends at the first Ctrl-Z. Every other byte is copied as it is. A
// compressed file is copied unpacked.
//
// The copy is written to a temporary file beside the target, which replaces the target only
// once every byte is written and on the disk: a failure leaves an earlier target untouched.
#pragma once

#include <optional>
#include <string>

// None once the copy is in place; otherwise a message that names the file and the reason.
// A target that is the source itself, under any name or link, is refused.
std::optional<std::string> CopyAsText(const std::string& source, const std::string& target);
