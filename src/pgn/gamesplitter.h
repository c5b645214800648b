// Cuts the bytes of a PGN file into the texts of its games.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tagsection.h"

// Where the text read differs from the bytes beside its line ends: count NULs read as spaces
// from offset at of the whole text on, or a byte-order mark left out before the character at.
struct TextChange {
    enum class Kind : char { Nul, ByteOrderMark };
    uint64_t at = 0;
    Kind kind = Kind::Nul;
    uint64_t count = 1;
    bool operator==(const TextChange&) const = default;
};

// Reads the bytes of a PGN file, in blocks of any size, as text: CR LF and a lone CR, as old
// Mac files end their lines, read as a line feed, a NUL reads as a space, Ctrl-Z ends the file,
// and a UTF-8 byte-order mark at the start of a line is not part of it: files joined with cat
// carry the mark of each file at the start of its first line.
class PgnTextReader {
  public:
    // For bytes that begin inside a line of the file, where a byte-order mark is text.
    explicit PgnTextReader(bool atLineStart = true) : atLineStart(atLineStart) {}
    // The text of the next block, valid until the next call; empty once the file has ended.
    std::string_view Read(std::string_view bytes);
    // Reads the next block where it lies instead: at the end of text, from from on.
    void ReadInPlace(std::string& text, size_t from);
    // The text held back at the end of the file: the start of a byte-order mark that the file
    // ended in.
    std::string_view Finish();
    bool Ended() const { return ended; }
    // Adds every change made from now on to changes, so that the bytes can be written again.
    void RecordChanges(std::vector<TextChange>* into) { changes = into; }

  private:
    // Passes over what the start of a block may continue from the block before: the line feed
    // of a CR LF, and the bytes of a byte-order mark at the start of a line. How many of bytes
    // it takes, and in heldBack the bytes taken before that turn out text after all.
    size_t TakeLineStart(std::string_view bytes, std::string_view& heldBack);
    // Writes the text of bytes to out, which may be where bytes lie; returns its length.
    size_t Convert(std::string_view bytes, char* out);
    // At the first byte of a byte-order mark at the start of a line: how many of bytes the
    // mark takes, all of them when bytes end inside it, else 0.
    size_t ByteOrderMarkAt(std::string_view bytes, size_t at);

    // At an offset in the text of the block under way.
    void Record(size_t atInBlock, TextChange::Kind kind) {
        if (!changes) return;
        const uint64_t at = emitted + atInBlock;
        if (kind == TextChange::Kind::Nul && !changes->empty() &&
            changes->back().kind == kind && changes->back().at + changes->back().count == at) {
            ++changes->back().count;
            return;
        }
        changes->push_back({at, kind});
    }

    std::string text;
    std::vector<TextChange>* changes = nullptr;
    uint64_t emitted = 0; // characters of text read before the block under way
    size_t convertedBefore = 0; // of the block's text, before what Convert writes
    int byteOrderMarkSeen = 0; // of a mark at the start of a line, when a block ended in it
    bool atLineStart;          // where the last block ended, with no mark passed over there yet
    bool ended = false;
    bool afterCarriageReturn = false; // the line feed of a CR LF split between blocks is dropped
};

// Fed a file in blocks of any size, the splitter hands each game's text to its sink as soon as
// the game is complete, so a file of any size can be checked without holding it whole.
//
// The bytes are read as text, as PgnTextReader reads them. A game runs
// from the end of the previous one to the first opening square bracket after its movetext has
// begun; the bracket starts the next game. Brackets inside brace and rest-of-line comments
// of the movetext belong to the comment, a line that looks like a tag pair too, as a comment
// may quote one. Only a brace comment left open ends its game before a line that is a whole
// tag pair: one that reaches a "{" or the next game's "[" or the end of the file before its "}".
//
// Text before the first tag pair of the file that holds only comments, escape lines and blanks,
// such as a collection's foreword, is no game: it goes to the preamble sink instead.
class PgnGameSplitter {
  public:
    // Receives each game's text, valid only during the call.
    using GameSink = std::function<void(std::string_view text)>;

    explicit PgnGameSplitter(GameSink sink, GameSink preambleSink = nullptr)
        : sink(std::move(sink)), preambleSink(std::move(preambleSink)) {}

    void Feed(std::string_view bytes);
    // Takes text that a PgnTextReader of the caller's has read, instead of bytes.
    void FeedText(std::string_view text);
    // The file has ended: hands over its last game. A file that is empty or holds blanks
    // alone holds no game.
    void Finish();

    // For a file's text cut in pieces that are split apart: whether text that begins with next,
    // fed next, would end the game in progress before its first character, as an opening
    // bracket after a movetext does, rather than belong to it. Only what next holds is judged.
    bool EndsGameBefore(std::string_view next) const;
    // Whether a Ctrl-Z has ended the file, so that nothing fed from now on counts.
    bool Ended() const { return reader.Ended(); }
    // The text of the game in progress, as it would be handed over if it ended now.
    std::string_view GameInProgress() const { return game; }
    // Whether the text in progress is no game but the preamble, should a tag pair follow.
    bool InPreamble() const { return preamble; }
    // Where the movetext of a game handed over, or of the game in progress, begins in its text,
    // as ScanTagSection finds it; the text's size when it has none. Not for a game cut short.
    size_t MovetextOffset(std::string_view game) const {
        return mode == Mode::TagSection ? game.size() : movetextAt;
    }
    // Past this many characters a game's text is no longer held: the game is handed over
    // cut short, as GameCutShort tells, so that a game of any size costs bounded memory.
    void LimitGameSize(size_t characters) { longestGame = characters; }
    // Whether the game handed over, or the one in progress, was cut short.
    bool GameCutShort() const { return cutShort; }
    // The line feeds of the game in progress that were not held, as it was cut short.
    int64_t LineEndsDropped() const { return lineEndsDropped; }
    // The tag section of the game cut short, when it was whole before the cut.
    std::string_view CutGameTags() const { return cutTags; }
    // As PgnTextReader::RecordChanges, for the bytes fed.
    void RecordChanges(std::vector<TextChange>* into) { reader.RecordChanges(into); }

  private:
    // Tells whether a line that begins with an opening bracket is a whole tag pair:
    // a name of letters, digits and underscores, blanks, a quoted value, the closing bracket
    // and the end of the line.
    class TagLineRecognizer {
      public:
        enum class Verdict { Pending, WholeTagPair, NotTagPair };
        // Reads the characters after the opening bracket, the line end included.
        Verdict Read(char c);
        bool CompleteAtEndOfFile() const { return state == State::AfterClose; }

      private:
        enum class State { NameStart, Name, Gap, Value, AfterBackslash, AfterValue, AfterClose };
        State state = State::NameStart;
    };

    enum class Mode { TagSection, Movetext, BraceComment, LineComment, TagLineProbe, QuotedGame };

    // After a whole tag pair line inside a brace comment: whether the comment closes, or was
    // left open and the line begins a game, told by what the text after the line reaches first.
    struct QuotedGameScan {
        enum class Verdict { Pending, CommentCloses, GameBegins };
        TagSectionScanner tags;
        bool inMovetext = false;
        // Reads text from at on; at moves onto the character that decides, or to the end.
        Verdict Read(std::string_view text, size_t& at);
    };

    size_t ReadTagSection(std::string_view text, size_t from);
    size_t ReadMovetext(std::string_view text, size_t from);
    size_t ReadBraceComment(std::string_view text, size_t from);
    size_t ReadLineComment(std::string_view text, size_t from);
    size_t ReadProbedLine(std::string_view text, size_t from);
    size_t ReadQuotedGame(std::string_view text, size_t from);
    // The comment was left open: the game ends before the tag line, and the text from there
    // on is read again as the next game.
    void EndBeforeTagLine();
    // Adds text to the game in progress when the game stays within its limit, else cuts it.
    void Append(std::string_view text);
    // Adds text read from the block under way, whatever the limit.
    void Take(std::string_view text);
    // Copies the game's text that lies in the block under way into game.
    void Hold();
    size_t GameSize() const { return game.size() + unheld.size(); }
    char GameBack() const { return unheld.empty() ? game.back() : unheld.back(); }
    void EndGame();
    void RereadProbedLine();
    // Hands text over as a game, or as the preamble while it still may be one.
    void HandOver(std::string_view text);
    // Whether the movetext read so far keeps the first game a preamble.
    void ReadPreambleMovetext(std::string_view text);

    GameSink sink;
    GameSink preambleSink;
    size_t longestGame = std::string::npos;
    bool cutShort = false;
    std::string cutTags;
    int64_t lineEndsDropped = 0;
    bool preamble = true;          // no tag pair and no movetext token yet, in the first game
    bool inPreambleEscape = false; // on an escape line of the preamble
    PgnTextReader reader;
    std::string game;
    // The game's text behind game that still lies in the block under way: a game that lies
    // whole in one block is handed over from there, without a copy.
    std::string_view unheld;
    Mode mode = Mode::TagSection;
    size_t movetextAt = 0; // in game, once the mode has left the tag section
    TagSectionScanner tags;
    TagLineRecognizer probe;
    QuotedGameScan quoted;
    size_t probeStart = 0; // offset in game of the bracket that begins the probed line
};
