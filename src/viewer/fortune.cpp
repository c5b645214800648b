/*
 * Builds a greeting from the program's title and one entry of a fixed table of quotations. The
 * entry depends on nothing but the time passed in: szStartUpText reads the clock and hands the
 * value to szStartUpTextAt, which asks fortuneAt for the entry and joins the parts. Nothing is
 * stored between calls, so the same second gives the same text. The table is private to this file
 * while its length is a constant in the header, and the two have to be changed together.
 */
#include "fortune.h"

#include <iterator>

#include "tolvar_version.h"

namespace {

// Old sayings only, all long out of copyright: Bible verses from the King James Version,
// Sun Tzu in Lionel Giles's translation, Marcus Aurelius in George Long's, Cervantes in
// John Ormsby's.
constexpr const char* Quotations[] = {
    "'The Game of Chess is not merely an idle amusement.'\r\n"
    "--Benjamin Franklin, The Morals of Chess, 1786",

    "'Life is a kind of Chess, in which we have often points to gain,\r\n"
    "and competitors or adversaries to contend with.'\r\n"
    "--Benjamin Franklin, The Morals of Chess, 1786",

    "'If I move this Piece, what will be the advantage or disadvantage\r\n"
    "of my new situation? What use can my adversary make of it to annoy me?'\r\n"
    "--Benjamin Franklin, The Morals of Chess, 1786",

    "'We learn by Chess the habit of not being discouraged by present bad\r\n"
    "appearances in the state of our affairs, the habit of hoping for\r\n"
    "a favourable change, and that of persevering in the search of resources.'\r\n"
    "--Benjamin Franklin, The Morals of Chess, 1786",

    "'The pawns are the soul of chess.'\r\n"
    "--Francois-Andre Danican Philidor, Analyse du jeu des echecs, 1749",

    "'Before the endgame the gods have placed the middle game.'\r\n"
    "--Siegbert Tarrasch",

    "'It is not enough to be a good player; you must also play well.'\r\n"
    "--Siegbert Tarrasch",

    "'A win by an unsound combination, however showy,\r\n"
    "fills me with artistic horror.'\r\n"
    "--Wilhelm Steinitz",

    "'At the end of the game the king and the pawn go back into the same box.'\r\n"
    "--Italian proverb",

    "'Chess is a sea in which a gnat may drink and an elephant may bathe.'\r\n"
    "--Indian proverb",

    "'A knight on the rim is dim.'",

    "'But helpless Pieces of the Game He plays\r\n"
    "Upon this Chequer-board of Nights and Days;\r\n"
    "Hither and thither moves, and checks, and slays,\r\n"
    "And one by one back in the Closet lays.'\r\n"
    "--Omar Khayyam, Rubaiyat, LXIX, tr. Edward FitzGerald",

    "'The Moving Finger writes; and, having writ,\r\n"
    "Moves on: nor all your Piety nor Wit\r\n"
    "Shall lure it back to cancel half a Line,\r\n"
    "Nor all your Tears wash out a Word of it.'\r\n"
    "--Omar Khayyam, Rubaiyat, LXXI, tr. Edward FitzGerald",

    "'Sweet lord, you play me false.'\r\n"
    "'No, my dear'st love, I would not for the world.'\r\n"
    "--William Shakespeare, The Tempest, V.i",

    "'So long as the game lasts, each piece has its own particular office;\r\n"
    "and when the game is finished they are all mixed, jumbled up and shaken\r\n"
    "together, and stowed away in the bag, which is much like ending life\r\n"
    "in the grave.'\r\n"
    "--Sancho Panza, in Cervantes, Don Quixote, Part II, chapter 12, 1615",

    "'To calculate is not in itself to analyse. A chess-player, for example,\r\n"
    "does the one without effort at the other.'\r\n"
    "--Edgar Allan Poe, The Murders in the Rue Morgue, 1841",

    "'It's a great huge game of chess that's being played - all over the world.'\r\n"
    "--Lewis Carroll, Through the Looking-Glass, 1871",

    "'Now, here, you see, it takes all the running you can do,\r\n"
    "to keep in the same place.'\r\n"
    "--the Red Queen, in Lewis Carroll, Through the Looking-Glass, 1871",

    "'Pride goeth before destruction, and an haughty spirit before a fall.'\r\n"
    "--Proverbs 16:18",

    "'For by wise counsel thou shalt make thy war:\r\n"
    "and in multitude of counsellors there is safety.'\r\n"
    "--Proverbs 24:6",

    "'The race is not to the swift, nor the battle to the strong.'\r\n"
    "--Ecclesiastes 9:11",

    "'To every thing there is a season,\r\n"
    "and a time to every purpose under the heaven.'\r\n"
    "--Ecclesiastes 3:1",

    "'For which of you, intending to build a tower, sitteth not down first,\r\n"
    "and counteth the cost, whether he have sufficient to finish it?'\r\n"
    "--Luke 14:28",

    "'He that is slow to anger is better than the mighty;\r\n"
    "and he that ruleth his spirit than he that taketh a city.'\r\n"
    "--Proverbs 16:32",

    "'Boast not thyself of to morrow;\r\n"
    "for thou knowest not what a day may bring forth.'\r\n"
    "--Proverbs 27:1",

    "'All warfare is based on deception.'\r\n"
    "--Sun Tzu, The Art of War, I.18",

    "'If you know the enemy and know yourself,\r\n"
    "you need not fear the result of a hundred battles.'\r\n"
    "--Sun Tzu, The Art of War, III.18",

    "'Make haste slowly.'\r\n"
    "--Augustus, in Suetonius, The Lives of the Caesars, II.25",

    "'The die is cast.'\r\n"
    "--Julius Caesar, crossing the Rubicon, 49 B.C.",

    "'Fortune favours the bold.'\r\n"
    "--Virgil, Aeneid, X.284",

    "'Dripping water hollows out a stone.'\r\n"
    "--Ovid, Epistulae ex Ponto, IV.10.5",

    "'Life is short, the art long, opportunity fleeting,\r\n"
    "experiment treacherous, judgement difficult.'\r\n"
    "--Hippocrates, Aphorisms, I.1",

    "'Learning without thought is labour lost;\r\n"
    "thought without learning is perilous.'\r\n"
    "--Confucius, Analects, II.15",

    "'The journey of a thousand li commences with a single step.'\r\n"
    "--Lao Tzu, Tao Te Ching, 64",

    "'The art of life is more like the wrestler's art than the dancer's,\r\n"
    "in respect of this, that it should stand ready and firm to meet onsets\r\n"
    "which are sudden and unexpected.'\r\n"
    "--Marcus Aurelius, Meditations, VII.61",

    "'Anyone can hold the helm when the sea is calm.'\r\n"
    "--Publilius Syrus, Sententiae",

    "'A little learning is a dang'rous thing;\r\n"
    "Drink deep, or taste not the Pierian spring.'\r\n"
    "--Alexander Pope, An Essay on Criticism, 1711",

    "'Lost time is never found again.'\r\n"
    "--Benjamin Franklin, Poor Richard's Almanack, 1748",

    "'Well done is better than well said.'\r\n"
    "--Benjamin Franklin, Poor Richard's Almanack, 1737",

    "'Look before you leap.'",

    "'Forewarned, forearmed.'",
};

// Stops the build when the table and FortuneCount disagree. With a constant too large, fortuneAt
// would read past the end of the table; with one too small, the last entries would never be
// picked. It also catches a comma forgotten between two entries: adjacent string literals merge,
// so the two quotations would become one element and the count would drop from 41 to 40.
static_assert(std::size(Quotations) == FortuneCount);

} // namespace

// The remainder takes the sign of seconds, so it lies between -40 and 40; adding FortuneCount
// makes it positive, and the second modulo brings it back below 41. For 100 that is 18, then 59,
// then 18 again, the verse from Proverbs 16:18. For -1 it is -1, then 40, then 40, the last entry.
// The addition is made to the small remainder and not to seconds itself, so it cannot overflow
// however large the time is.
const char* fortuneAt(std::time_t seconds) {
    // Floor modulo, so that times before 1970 still pick an entry.
    const auto index = (seconds % FortuneCount + FortuneCount) % FortuneCount;
    // Points at a string literal, which lives as long as the program: callers may keep the pointer
    // and must not free it.
    return Quotations[index];
}

// Taking the time as a parameter makes the text repeatable: 0 and 41 both give the first
// quotation, 1 gives the second.
std::string szStartUpTextAt(std::time_t seconds) {
    // The title is made a std::string first so that each + joins text; a plain character pointer
    // and a literal cannot be added. The first CR LF ends the title's line and the second leaves
    // the blank one.
    return std::string(ProgramTitle) + "\r\n\r\n" + fortuneAt(seconds);
}

std::string szStartUpText() {
    // std::time returns -1 when the clock cannot be read, and fortuneAt maps that to a valid entry
    // too.
    return szStartUpTextAt(std::time(nullptr));
}
