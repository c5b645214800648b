// Writes a generated input straight to its file, so that the test process stays small however
// big the input: a child forked from it starts with its pages, which would count as the
// child's memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

struct WrittenFile {
    std::string path;
    uint64_t size = 0;
    uint64_t crLfLineEnds = 0;
};

class InputWriter {
  public:
    explicit InputWriter(const std::filesystem::path& path);

    InputWriter& operator<<(std::string_view bytes);
    InputWriter& Repeat(std::string_view bytes, size_t times);
    InputWriter& Fill(char c, size_t count);
    uint64_t Size() const { return file.size; }
    // Flushes and closes the file; throws when it could not be written whole.
    WrittenFile Close();

  private:
    void Flush();
    bool afterCarriageReturn = false;

    std::ofstream out;
    std::string pending;
    WrittenFile file;
};
