// The game store: the games of one PGN file, each held whole and handed out by number.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filereader.h"
#include "game_texts.h"
#include "gamesplitter.h"
#include "gamestart.h"

// How a load ended.
enum class LoadStatus {
    Loaded,     // at least one game is held
    CannotOpen, // the file could not be opened; nothing is held
    NoGames,    // the file holds no game
    NotPgn,     // the file's start holds binary data, or no tag pair and no move; nothing is held
};
// "0: file loaded", "1: cannot open file", "3: panic! no games loaded", "4: not a PGN file".
const char* LoadStatusText(LoadStatus status);

// Past this many characters a game is held as its tags alone, as tolvar-check's
// --max-game-size reports it too long to check.
inline constexpr size_t DefaultLongestGame = size_t{256} << 20;

// Game numbers count from 1. Pointers into held texts stay valid until the next LoadGames or
// the store's end; the converted texts until the next call of the same conversion.
class pgnDataMan {
  public:
    // Frees the games held and reads the file named by name. When memory runs out or the
    // file cannot be read on, the games read until then stay held, and only they are counted.
    // A compressed file is read unpacked. A named pipe with nothing to read yet waits in wait,
    // which may give up (see InputFile).
    LoadStatus Load(const std::string& name, const WaitForData& wait = {});
    // Load, its status in words.
    const char* LoadGames(const std::string& name, const WaitForData& wait = {}) {
        return LoadStatusText(Load(name, wait));
    }
    // Frees the games held and takes those of text, as a file of no name that holds it.
    LoadStatus LoadText(std::string_view text);
    // Where the warnings of the calls below go, "warning: empty game" for a game without
    // movetext; none drops them.
    void SetWarningSink(std::vector<std::string>* sink) { Warnings = sink; }
    // How many bytes of text the last load read, unpacked.
    uint64_t GetTextSize() const { return TextSize; }
    // Whether the last load ended because wait gave up; nothing is held then.
    bool LoadCancelled() const { return Cancelled; }

    // The text held of a file at most: a load stops before the block that would pass it,
    // holding the games read before it. No limit at first.
    void SetTextLimit(uint64_t bytes) { TextLimit = bytes; }
    uint64_t GetTextLimit() const { return TextLimit; }
    // Whether the last load stopped at the text limit.
    bool StoppedAtTextLimit() const { return StoppedAtLimit; }
    // A longer game is held as its tag section alone, with no movetext.
    void SetLongestGame(size_t characters) { LongestGame = characters; }
    size_t GetLongestGame() const { return LongestGame; }
    // Whether game i was longer than that.
    bool IsCutShort(int i) const;

    int GetGameCount() const { return static_cast<int>(Texts.size()); }
    // Why the last load stopped before the end of its file, as at damaged compressed data, or
    // what followed the compressed data, unread; empty when it read the whole file or could
    // not open it.
    const std::string& GetReadProblem() const { return ReadProblem; }
    // How the file of the last load was compressed: "gzip", "zstd", "bzip2" or "xz"; empty
    // for a plain one.
    const std::string& GetCompression() const { return Compression; }
    // The regular file that the last load read, as it was then; none for a pipe or a device.
    const std::optional<FileIdentity>& GetLoadedIdentity() const { return LoadedIdentity; }
    // Whether every character of the last load's text is held: the load ran to the end of
    // the file or to a Ctrl-Z, memory sufficed and no read failed.
    bool HoldsWholeText() const { return WholeTextHeld; }
    // Whether every game held is held whole, so that the text held is the file's up to where
    // the load stopped.
    bool HoldsShownText() const { return CutShort.empty(); }
    // Hands the text of the last load to write, in pieces and in order, as it was read: the
    // preamble before the first game, then each game's text. Stops and returns false as soon
    // as write does.
    bool WriteLoadedText(const std::function<bool(std::string_view)>& write) const;
    // The same with the bytes that reading changed as the file has them: NULs and the
    // byte-order marks at the starts of lines.
    bool WriteTextAsRead(const std::function<bool(std::string_view)>& write) const;
    // Holds game i with another movetext from now on, until the next load; its tag section
    // stays. The text of the load, as WriteLoadedText writes it, is not changed. Nothing for a
    // number out of range or a game held as its tags.
    void ReplaceMovetext(int i, std::string_view movetext);
    bool IsReplaced(int i) const { return Replaced.contains(i); }
    // The whole text of game i as the load read it, whatever movetext it is held with since.
    // It stays as it is until the next load, so that other threads may read it meanwhile.
    // Empty for a number out of range.
    std::string_view GetLoadedText(int i) const;
    // The whole text of game i, its tag section first; none for a number out of range.
    const char* GetpHeader(int i) const;
    // The text of game i from the start of its movetext; none for a number out of range.
    // A game without movetext gives an empty text, with a warning.
    const char* GetpGame(int i) const;
    // Where game i begins, as its tag section says; the standard start for a number out of range.
    GameStart GetGameStart(int i) const;
    // The movetext of game i with CR LF line ends; empty for a number out of range.
    const char* GetpConvertedGame(int i);
    // The tag section of game i without the brackets that open and close its tag pairs;
    // empty for a number out of range.
    const char* GetpConvertedHeader(int i);

  private:
    using BlockConsumer = std::function<bool(std::string_view)>;
    using BlockReader = std::function<FileReadResult(const BlockConsumer&)>;
    void Forget();
    LoadStatus GetGame(const BlockReader& read_blocks);
    // The text game i is held with, a NUL after it; none for a number out of range.
    std::optional<std::string_view> HeldText(int i) const;
    // Where the movetext of text begins; its size, with the empty-game warning, when it has none.
    size_t MovetextOffset(std::string_view text, std::string* header = nullptr) const;

    GameTexts Texts;                     // as the load read them
    std::map<int, std::string> Replaced; // the games held with another movetext, by number
    std::vector<int> CutShort;           // the numbers of the games held as their tags, in order
    std::vector<TextChange> Changes;     // of the text held, as reading made them
    std::string ReadBuffer;
    std::string HeaderBuffer;
    std::string PgnPath;
    std::string ReadProblem;
    std::string Compression;
    std::string Preamble; // the comments before the first tag pair, which are no game
    std::optional<FileIdentity> LoadedIdentity;
    bool WholeTextHeld = false;
    std::vector<std::string>* Warnings = nullptr;
    bool Cancelled = false;
    bool StoppedAtLimit = false;
    uint64_t TextLimit = UINT64_MAX;
    uint64_t TextSize = 0;
    size_t LongestGame = DefaultLongestGame;
};
