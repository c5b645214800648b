// Reading a file in large blocks.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Hands the bytes of the file at path to consume in blocks, in order. Returns false when the
// path names no regular file or pipe that can be opened, or when a read fails; blocks handed
// over before a failure stay handed over.
bool ReadFileInBlocks(const std::string& path,
                      const std::function<void(std::string_view)>& consume);
