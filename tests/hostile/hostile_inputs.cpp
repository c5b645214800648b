#include "hostile_inputs.h"

#include <cstdlib>
#include <cstring>
#include <random>

namespace {

constexpr size_t MB = size_t{1} << 20;
constexpr size_t Deep = 100'000;

size_t Scaled(size_t size) {
    return SanitizedRun() ? size / 10 : size;
}

std::string ReportLine(int64_t game, const std::string& error) {
    return "Game " + std::to_string(game) + " " + error + "\n";
}

HostileFile EmptyFile(const std::filesystem::path& path) {
    return {InputWriter(path).Close(), 0, ""};
}

// Ctrl-Z is left out: it ends the file, and the rest would never be read.
HostileFile RandomBytes(const std::filesystem::path& path, std::string_view alphabet,
                        std::string_view start = {}) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    InputWriter writer(path);
    writer << start;
    std::string block(64 * 1024, ' ');
    for (size_t written = 0; written < Scaled(8 * MB); written += block.size()) {
        for (char& c : block) c = alphabet[pick(random)];
        writer << block;
    }
    return {writer.Close(), std::nullopt, std::nullopt};
}

std::string AllBytesButCtrlZ() {
    std::string bytes;
    for (int c = 0; c < 256; ++c)
        if (c != 26) bytes.push_back(static_cast<char>(c));
    return bytes;
}

// Behind a tag pair, so that the file reads as PGN and every byte goes through the reading.
HostileFile RandomBinary(const std::filesystem::path& path) {
    return RandomBytes(path, AllBytesButCtrlZ(), "[Event \"random\"]\n");
}

// The characters that steer the splitter and the token cutter, with enough move text among
// them that some games get as far as the replay.
HostileFile RandomPgnPunctuation(const std::filesystem::path& path) {
    return RandomBytes(path, "[]{}();%$\"\\\n\r\t .1234-/*0eNf3Kx=Q+#!?O");
}

HostileFile NulBytesInsideGames(const std::filesystem::path& path) {
    using namespace std::string_view_literals;
    // Between tokens a NUL reads as a space; inside a move it splits the move in two.
    constexpr auto Sound = "[Event \"a\0b\"]\n\n1.\0e4\0e5\0{x\0y}\0*\n"sv;
    constexpr auto Split = "[Ev\0ent \"c\"]\n\n1. e\0"
                           "4 e5 *\n"sv;
    constexpr int Pairs = 1000;
    InputWriter writer(path);
    std::string report;
    for (int pair = 1; pair <= Pairs; ++pair) {
        writer << Sound << Split;
        report += ReportLine(2 * pair, "Bad move number at move 1");
    }
    return {writer.Close(), 2 * Pairs, report};
}

// Knights that go out and back: a sound game as long as wanted, on one line.
HostileFile FiftyMegabyteLine(const std::filesystem::path& path) {
    constexpr const char* Shuffle[] = {"Nf3 ", "Nf6 ", "Ng1 ", "Ng8 "};
    InputWriter writer(path);
    for (size_t halfMove = 1; writer.Size() < Scaled(50 * MB); ++halfMove) {
        if (halfMove % 2 == 1) writer << std::to_string(halfMove / 2 + 1) << ". ";
        writer << Shuffle[(halfMove - 1) % 4];
    }
    writer << "*";
    return {writer.Close(), 1, ""};
}

HostileFile NestedParentheses(const std::filesystem::path& path) {
    InputWriter writer(path);
    writer << "[Event \"deep\"]\n\n1. e4 ";
    writer.Repeat("(1. d4 ", Deep).Fill(')', Deep) << " e5 *\n";
    return {writer.Close(), 1, ""};
}

// The variation runs to the end of its game; the next game is still read.
HostileFile UnclosedParentheses(const std::filesystem::path& path) {
    InputWriter writer(path);
    writer << "[Event \"open\"]\n\n1. e4 ";
    writer.Repeat("(1. d4 ", Deep) << "\n\n[Event \"after\"]\n\n1. d4 *\n";
    return {writer.Close(), 2, ReportLine(1, "No game result at move 1")};
}

// A comment ends at its first closing brace, so the other closing braces make one long token
// where the next move number belongs.
HostileFile NestedBraces(const std::filesystem::path& path) {
    InputWriter writer(path);
    writer << "[Event \"braces\"]\n\n1. e4 ";
    writer.Fill('{', Deep) << "x";
    writer.Fill('}', Deep) << " e5 *\n";
    return {writer.Close(), 1, ReportLine(1, "Bad move number at move 1")};
}

// The open comment ends its game at the next line that is a whole tag pair.
HostileFile UnclosedBraces(const std::filesystem::path& path) {
    InputWriter writer(path);
    writer << "[Event \"braces\"]\n\n1. e4 ";
    writer.Fill('{', Deep) << "\n[Event \"after\"]\n\n1. d4 *\n";
    return {writer.Close(), 2, ReportLine(1, "No game result at move 1")};
}

// Lines that look like a tag pair at first but are not keep the comment going.
HostileFile CommentThatNeverEnds(const std::filesystem::path& path) {
    InputWriter writer(path);
    writer << "[Event \"endless\"]\n\n1. e4 {";
    while (writer.Size() < Scaled(10 * MB))
        writer << "see [Round \"2\"] (1. d4) ; $1\n[Site \"open\n[Date \"?\"] 1. e4\n[x\n";
    return {writer.Close(), 1, ReportLine(1, "No game result at move 1")};
}

HostileFile TagThatNeverEnds(const std::filesystem::path& path) {
    InputWriter writer(path);
    writer << "[Event \"endless";
    while (writer.Size() < Scaled(10 * MB))
        writer << " 1. e4 e5 {comment} (variation) [Site \"a \\\" b\n";
    return {writer.Close(), 1, ReportLine(1, "No game result at move 0")};
}

HostileFile MillionTinyGames(const std::filesystem::path& path) {
    const int64_t games = static_cast<int64_t>(Scaled(1'000'000));
    InputWriter writer(path);
    std::string report;
    for (int64_t game = 1; game <= games; ++game) {
        if (game % 1000 == 0) {
            writer << "[E \"\"]\n1. e4\n";
            report += ReportLine(game, "No game result at move 1");
        } else {
            writer << "[E \"\"]\n*\n";
        }
    }
    return {writer.Close(), games, report};
}

// The long token ends in a square, so that it reaches the move matching.
HostileFile TenMegabyteMove(const std::filesystem::path& path) {
    InputWriter writer(path);
    writer << "[Event \"token\"]\n\n1. N";
    writer.Fill('a', Scaled(10 * MB)) << "f3 *\n";
    return {writer.Close(), 1, ReportLine(1, "White's move 1 illegal")};
}

HostileFile TenMegabyteMoveNumber(const std::filesystem::path& path) {
    InputWriter writer(path);
    writer << "[Event \"token\"]\n\n";
    writer.Fill('1', Scaled(10 * MB)) << ". e4 *\n";
    return {writer.Close(), 1, ReportLine(1, "Bad move number at move 0")};
}

HostileFile TenMegabyteGlyph(const std::filesystem::path& path) {
    InputWriter writer(path);
    writer << "[Event \"token\"]\n\n1. e4 $";
    writer.Fill('9', Scaled(10 * MB)) << " e5 *\n";
    return {writer.Close(), 1, ""};
}

HostileFile TenMegabyteFen(const std::filesystem::path& path) {
    InputWriter writer(path);
    writer << "[Event \"fen\"]\n[FEN \"";
    writer.Repeat("rnbqkbnr/", Scaled(10 * MB) / 9) << " w - - 0 1\"]\n\n1. e4 *\n";
    return {writer.Close(), 1, ReportLine(1, "Bad set-up position at move 0")};
}

// A set-up game at the highest move number a FEN may give, its moves counted on from there.
HostileFile SetUpAtAMillionthMove(const std::filesystem::path& path) {
    constexpr int Shuttles = 20000;
    constexpr int First = 1000000;
    InputWriter writer(path);
    writer << "[Event \"late\"]\n[FEN \"4k3/8/8/8/8/8/8/4K2N b - - 0 1000000\"]\n\n"
           << std::to_string(First) << "... Kd7";
    constexpr const char* White[] = {"Ng3", "Nh1"};
    constexpr const char* Black[] = {"Kd8", "Kd7"};
    int move = First + 1;
    for (int shuttle = 0; shuttle < Shuttles; ++shuttle, ++move)
        writer << " " << std::to_string(move) << ". " << White[shuttle % 2] << " "
               << Black[shuttle % 2];
    writer << " " << std::to_string(move) << ". Kf3 *\n";
    return {writer.Close(), 1, ReportLine(1, "White's move " + std::to_string(move) + " illegal")};
}

// White's king or rook shuttles to and fro 65536 times, so that a 16-bit count of its moves
// would come back to 0; then White castles, which those moves forbid.
HostileFile CastlingAfterShuttling(const std::filesystem::path& path, const char* const white[2],
                                   const char* const black[2]) {
    constexpr int Shuttles = 65536;
    InputWriter writer(path);
    writer << "[Event \"shuttle\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5";
    int move = 4;
    for (int shuttle = 0; shuttle < Shuttles; ++shuttle, ++move)
        writer << " " << std::to_string(move) << ". " << white[shuttle % 2] << " "
               << black[shuttle % 2];
    writer << " " << std::to_string(move) << ". O-O *\n";
    return {writer.Close(), 1, ReportLine(1, "White's move " + std::to_string(move) + " illegal")};
}

HostileFile CastlingAfterKingMoves(const std::filesystem::path& path) {
    constexpr const char* White[] = {"Ke2", "Ke1"};
    constexpr const char* Black[] = {"Ke7", "Ke8"};
    return CastlingAfterShuttling(path, White, Black);
}

HostileFile CastlingAfterRookMoves(const std::filesystem::path& path) {
    constexpr const char* White[] = {"Rg1", "Rh1"};
    constexpr const char* Black[] = {"Nf6", "Ng8"};
    return CastlingAfterShuttling(path, White, Black);
}

} // namespace

bool SanitizedRun() {
    const char* value = std::getenv("TOLVAR_SANITIZED");
    return value && std::strcmp(value, "1") == 0;
}

std::vector<std::string> WithSanitizerOptions(std::vector<std::string> argv, const char* options) {
    if (!SanitizedRun()) return argv;
    const char* own = std::getenv("ASAN_OPTIONS");
    argv.insert(argv.begin(),
                {"env", std::string("ASAN_OPTIONS=") + (own ? own : "") + ":" + options});
    return argv;
}

const std::vector<HostileInput>& HostileInputs() {
    static const std::vector<HostileInput> inputs = {
        {"EmptyFile", EmptyFile},
        {"RandomBinary", RandomBinary},
        {"RandomPgnPunctuation", RandomPgnPunctuation},
        {"NulBytesInsideGames", NulBytesInsideGames},
        {"FiftyMegabyteLine", FiftyMegabyteLine},
        {"HundredThousandNestedParentheses", NestedParentheses},
        {"HundredThousandUnclosedParentheses", UnclosedParentheses},
        {"HundredThousandNestedBraces", NestedBraces},
        {"HundredThousandUnclosedBraces", UnclosedBraces},
        {"CommentThatNeverEnds", CommentThatNeverEnds},
        {"TagThatNeverEnds", TagThatNeverEnds},
        {"MillionTinyGames", MillionTinyGames},
        {"TenMegabyteMove", TenMegabyteMove},
        {"TenMegabyteMoveNumber", TenMegabyteMoveNumber},
        {"TenMegabyteGlyph", TenMegabyteGlyph},
        {"CastlingAfter65536KingMoves", CastlingAfterKingMoves},
        {"CastlingAfter65536RookMoves", CastlingAfterRookMoves},
        {"TenMegabyteFen", TenMegabyteFen},
        {"SetUpAtAMillionthMove", SetUpAtAMillionthMove},
    };
    return inputs;
}
