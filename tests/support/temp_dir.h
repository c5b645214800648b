// A directory of its own for one test's files, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // Writes contents byte for byte to name inside the directory; returns the file's path.
    std::string Write(const std::string& name, std::string_view contents) const;

  private:
    std::filesystem::path path;
};

// The whole content of a file, byte for byte; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);
