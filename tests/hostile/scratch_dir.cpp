/*
 * mkdtemp creates the directory under a unique name, and the destructor removes the whole tree,
 * passing over any errors.
 */
#include "scratch_dir.h"

#include <stdexcept>
#include <stdlib.h>

ScratchDir::ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tolvar-hostile-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    path = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
