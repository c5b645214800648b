/*
 * Loads PGN text block by block, keeps its games and hands them out by number. Load and LoadText
 * both end in GetGame, which feeds the blocks to a splitter whose callbacks fill Texts, CutShort
 * and Preamble. Later calls look a game up through HeldText, which prefers a replaced text to the
 * loaded one. The two writers and GetLoadedText go past the replacements, to the text as it was
 * loaded.
 */
#include "dataman.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "crlf.h"
#include "filereader.h"
#include "gamesplitter.h"
#include "pgn_look.h"
#include "tagsection.h"

// The digits are not the enum's values: NoGames is the third enumerator, yet its text says 3 and
// that of NotPgn 4.
const char* LoadStatusText(LoadStatus status) {
    switch (status) {
    case LoadStatus::Loaded:
        return "0: file loaded";
    case LoadStatus::CannotOpen:
        return "1: cannot open file";
    case LoadStatus::NotPgn:
        return "4: not a PGN file";
    case LoadStatus::NoGames:
        break;
    }
    return "3: panic! no games loaded";
}

void pgnDataMan::Forget() {
    Texts.Clear();
    // The swap gives the memory back, which clear() would keep as capacity.
    std::vector<TextChange>().swap(Changes);
    CutShort.clear();
    Replaced.clear();
}

LoadStatus pgnDataMan::Load(const std::string& name, const WaitForData& wait) {
    Forget();
    PgnPath = name;
    return GetGame(
        [&](const BlockConsumer& consume) { return ReadFileInBlocks(PgnPath, consume, wait); });
}

// The text must not be a view of a game held here, as Forget drops those before it is read. It
// arrives as a single block.
LoadStatus pgnDataMan::LoadText(std::string_view text) {
    Forget();
    PgnPath.clear();
    return GetGame([&](const BlockConsumer& consume) {
        consume(text);
        FileReadResult read;
        read.opened = true;
        return read;
    });
}

LoadStatus pgnDataMan::GetGame(const BlockReader& read_blocks) {
    // The callback needs the splitter that it is itself an argument of, so it goes through this
    // pointer, set before the first block is fed.
    const PgnGameSplitter* handing = nullptr; // the splitter, which tells of a game cut short
    PgnGameSplitter splitter(
        [&](std::string_view text) {
            if (handing->GameCutShort()) {
                // The game is not added yet, hence the + 1: with four games held, the one cut
                // short is number 5. Numbers therefore go in ascending, as the binary search in
                // IsCutShort needs.
                CutShort.push_back(GetGameCount() + 1);
                Texts.Add(handing->CutGameTags());
            } else {
                Texts.Add(text);
            }
        },
        [this](std::string_view text) { Preamble.assign(text); });
    handing = &splitter;
    splitter.LimitGameSize(LongestGame);
    splitter.RecordChanges(&Changes);
    // Results of the last load are reset first, so a load broken off by bad_alloc still reports
    // WholeTextHeld as false.
    ReadProblem.clear();
    Compression.clear();
    Preamble.clear();
    LoadedIdentity.reset();
    WholeTextHeld = false;
    Cancelled = false;
    StoppedAtLimit = false;
    uint64_t& fed = TextSize;
    fed = 0;
    // The file's first bytes, until they tell whether it is PGN at all.
    StartLooker looker;
    std::optional<PgnLook> look;
    try {
        const FileReadResult read = read_blocks([&](std::string_view block) {
            if (!look) {
                look = looker.Add(block);
                if (look && *look != PgnLook::Pgn) return false;
            }
            // As fed never passes TextLimit, the subtraction cannot wrap, while a sum could with
            // the limit at its greatest value. With a limit of 100 and 90 fed, a block of 20 has
            // its first 10 bytes fed and the load stops.
            if (block.size() > TextLimit - fed) {
                // The game that the limit cuts is dropped with the rest.
                splitter.Feed(block.substr(0, TextLimit - fed));
                StoppedAtLimit = true;
                return false;
            }
            fed += block.size();
            splitter.Feed(block);
            return !splitter.Ended(); // nothing after a Ctrl-Z is read
        });
        // Giving up the wait returns CannotOpen too; Cancelled tells the two apart.
        if (!read.opened || read.cancelled) {
            Cancelled = read.cancelled;
            Texts.Clear();
            CutShort.clear();
            return LoadStatus::CannotOpen;
        }
        // A text may end before the looker has made up its mind. Its blocks went to the splitter
        // meanwhile, so a refusal has to clear what was gathered.
        if (!look) look = looker.AtEnd();
        if (*look != PgnLook::Pgn) {
            Texts.Clear();
            CutShort.clear();
            std::vector<TextChange>().swap(Changes);
            Preamble.clear();
            return LoadStatus::NotPgn;
        }
        // The games before the failure are held, as if the file ended there; the one it cut
        // is dropped.
        ReadProblem = read.problem;
        Compression = read.compression;
        LoadedIdentity = read.identity;
        if (ReadProblem.empty() && !StoppedAtLimit) splitter.Finish();
        // Must come before trailing is put into ReadProblem: data behind a complete text does not
        // make that text less whole.
        WholeTextHeld = ReadProblem.empty() && !StoppedAtLimit && CutShort.empty();
        // The text is whole; what follows it is said as a problem would be.
        if (ReadProblem.empty() && !StoppedAtLimit) ReadProblem = read.trailing;
    } catch (const std::bad_alloc&) {
        // Holding stops at the first game that does not fit; the games before it stay whole.
    }
    // Stands outside the try block, so that it also runs after memory ran out.
    Texts.Finish();
    return Texts.empty() ? LoadStatus::NoGames : LoadStatus::Loaded;
}

bool pgnDataMan::IsCutShort(int i) const {
    return std::binary_search(CutShort.begin(), CutShort.end(), i);
}

bool pgnDataMan::WriteLoadedText(const std::function<bool(std::string_view)>& write) const {
    if (!Preamble.empty() && !write(Preamble)) return false;
    for (const std::string_view text : Texts)
        if (!write(text)) return false;
    return true;
}

// Changes has to be in ascending order, with offsets counted through the preamble and all games
// together. A byte-order mark takes no room in the held text and is inserted; NULs take the place
// of as many held characters. The view given to write may be of a buffer that the next piece
// overwrites.
bool pgnDataMan::WriteTextAsRead(const std::function<bool(std::string_view)>& write) const {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    size_t next = 0;          // the first change not written whole
    uint64_t nulsWritten = 0; // of the next change, a run of NULs begun in an earlier piece
    uint64_t offset = 0;      // of the piece in the whole text
    std::string piece;
    return WriteLoadedText([&](std::string_view text) {
        const uint64_t end = offset + text.size();
        piece.clear();
        size_t copied = 0;
        for (; next < Changes.size(); ++next, nulsWritten = 0) {
            const TextChange& change = Changes[next];
            const uint64_t at = change.at + nulsWritten;
            // A mark at the very end of a piece is written with it, but a NUL run starting there
            // belongs to the next piece.
            if (at > end || (at == end && change.kind == TextChange::Kind::Nul)) break;
            piece.append(text.substr(copied, static_cast<size_t>(at - offset) - copied));
            copied = static_cast<size_t>(at - offset);
            if (change.kind == TextChange::Kind::ByteOrderMark) {
                piece.append(ByteOrderMark);
                continue;
            }
            // A run may cross pieces: for 10 NULs at 95 and a piece ending at 100, five are
            // written and nulsWritten becomes 5; the next piece resumes at 100 and skips its first
            // five characters.
            const uint64_t runEnd = std::min(change.at + change.count, end);
            piece.append(static_cast<size_t>(runEnd - at), '\0');
            copied = static_cast<size_t>(runEnd - offset);
            if (runEnd < change.at + change.count) {
                nulsWritten = runEnd - change.at;
                break;
            }
        }
        offset = end;
        // An unchanged piece is passed on without a copy.
        if (piece.empty() && copied == 0) return write(text);
        piece.append(text.substr(copied));
        return write(piece);
    });
}

std::optional<std::string_view> pgnDataMan::HeldText(int i) const {
    if (i < 1 || i > GetGameCount()) return std::nullopt;
    if (const auto replaced = Replaced.find(i); replaced != Replaced.end()) return replaced->second;
    return Texts[static_cast<size_t>(i) - 1];
}

std::string_view pgnDataMan::GetLoadedText(int i) const {
    if (i < 1 || i > GetGameCount()) return {};
    return Texts[static_cast<size_t>(i) - 1];
}

void pgnDataMan::ReplaceMovetext(int i, std::string_view movetext) {
    const std::optional<std::string_view> text = HeldText(i);
    if (!text || IsCutShort(i)) return;
    // Builds the new text in a string of its own, because text may view the very entry of Replaced
    // that is assigned below. The tag section is taken from the held text, so replacing twice does
    // not pile up movetexts.
    std::string game(text->substr(0, ScanTagSection(*text)));
    game += movetext;
    Replaced[i] = std::move(game);
}

size_t pgnDataMan::MovetextOffset(std::string_view text, std::string* header) const {
    const size_t offset = ScanTagSection(text, header);
    if (offset == text.size() && Warnings) Warnings->emplace_back("warning: empty game");
    return offset;
}

const char* pgnDataMan::GetpHeader(int i) const {
    const std::optional<std::string_view> text = HeldText(i);
    return text ? text->data() : nullptr;
}

// Null means a number out of range; a game without movetext gives a pointer to the closing NUL
// instead.
const char* pgnDataMan::GetpGame(int i) const {
    const std::optional<std::string_view> text = HeldText(i);
    if (!text) return nullptr;
    // A game held as its tags has no movetext, and no warning is due.
    return text->data() + (IsCutShort(i) ? text->size() : MovetextOffset(*text));
}

GameStart pgnDataMan::GetGameStart(int i) const {
    const std::optional<std::string_view> text = HeldText(i);
    return text ? ReadGameStart(*text) : StandardStart();
}

const char* pgnDataMan::GetpConvertedGame(int i) {
    ReadBuffer.clear();
    if (const char* movetext = GetpGame(i)) AppendWithCrLf(ReadBuffer, movetext);
    return ReadBuffer.c_str();
}

// Scans for the tag text alone and drops the offset; an empty game can add its warning here as
// well.
const char* pgnDataMan::GetpConvertedHeader(int i) {
    HeaderBuffer.clear();
    if (const std::optional<std::string_view> text = HeldText(i))
        MovetextOffset(*text, &HeaderBuffer);
    return HeaderBuffer.c_str();
}
