/*
 * Gives a test a uniquely named directory under the system's temporary path, writes files into it
 * and deletes the whole tree when the object dies; reading a file back is a separate function for
 * any path.
 */
#include "temp_dir.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvar-test-XXXXXX").string();
    // mkdtemp puts the real name over the six X's in place, so the path can be taken from pattern
    // only afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // A test may have taken the permissions away to see a write fail.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
}

std::string TempDir::Write(const std::string& name, std::string_view contents) const {
    const std::filesystem::path file = path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Flushing here brings out a failed write while it can still be thrown.
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
