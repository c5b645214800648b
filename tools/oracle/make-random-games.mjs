// Writes random games from random set-up positions and random Chess960 games, as an
// independent rule engine (chessops) plays them, with the final position of each in a
// FinalFEN tag, and for each game a copy with one move spoilt and the error it must give in
// an ExpectedError tag. Run by hand; its output is checked in under tests/fixtures/pgn/setup.
//
//   mkdir /tmp/oracle && (cd /tmp/oracle && npm install chessops@0.15.1)
//   cp tools/oracle/make-random-games.mjs /tmp/oracle/
//   node /tmp/oracle/make-random-games.mjs tests/fixtures/pgn/setup
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Chess } from 'chessops/chess';
import { makeFen, parseFen } from 'chessops/fen';
import { makeSanAndPlay, parseSan } from 'chessops/san';

// A small seeded generator, so that a rerun writes the same files.
let seed = 20261224;
const random = () => {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
};
const pick = list => list[Math.floor(random() * list.length)];

function legalMoves(pos) {
  const moves = [];
  for (const [from, dests] of pos.allDests()) {
    for (const to of dests) {
      const piece = pos.board.get(from);
      const promotes = piece.role === 'pawn' && (to >> 3 === 0 || to >> 3 === 7);
      if (promotes) for (const role of ['queen', 'rook', 'bishop', 'knight']) moves.push({ from, to, promotion: role });
      else moves.push({ from, to });
    }
  }
  return moves;
}

// Castling is chosen whenever it can be, so that the games castle often.
function randomMove(pos) {
  const moves = legalMoves(pos);
  if (moves.length === 0) return undefined;
  const castlings = moves.filter(m => pos.board.get(m.from).role === 'king' && pos.board.rook.has(m.to));
  return castlings.length > 0 && random() < 0.7 ? pick(castlings) : pick(moves);
}

// A random Chess960 back rank: bishops on squares of both colours, the king between the rooks.
function chess960Rank() {
  const rank = Array(8).fill('');
  rank[2 * Math.floor(random() * 4)] = 'b';
  rank[2 * Math.floor(random() * 4) + 1] = 'b';
  const free = () => rank.map((p, i) => (p ? -1 : i)).filter(i => i >= 0);
  rank[pick(free())] = 'q';
  rank[pick(free())] = 'n';
  rank[pick(free())] = 'n';
  const [a, k, h] = free();
  rank[a] = 'r';
  rank[k] = 'k';
  rank[h] = 'r';
  return rank.join('');
}

// The castling field with the rooks' files (Shredder-FEN) instead of KQkq.
function shredderCastling(fen) {
  const fields = fen.split(' ');
  const setup = parseFen(fen).unwrap();
  let field = '';
  for (const rook of setup.castlingRights.reversed()) {
    const file = 'abcdefgh'[rook & 7];
    field += rook < 8 ? file.toUpperCase() : file;
  }
  fields[2] = field || '-';
  return fields.join(' ');
}

function play(pos, plies) {
  const sans = [];
  for (let i = 0; i < plies; ++i) {
    const move = randomMove(pos);
    if (!move) break;
    sans.push(makeSanAndPlay(pos, move));
  }
  return sans;
}

function movetext(fen, sans) {
  const setup = parseFen(fen).unwrap();
  let number = setup.fullmoves;
  let white = setup.turn === 'white';
  const words = [];
  for (let i = 0; i < sans.length; ++i) {
    if (white) words.push(`${number}.`);
    else if (i === 0) words.push(`${number}...`);
    words.push(sans[i]);
    if (!white) ++number;
    white = !white;
  }
  words.push('*');
  const lines = [];
  let line = '';
  for (const word of words) {
    if (line.length + word.length + 1 > 79) {
      lines.push(line);
      line = word;
    } else line = line ? `${line} ${word}` : word;
  }
  lines.push(line);
  return lines.join('\n');
}

// A move text that reads like a move but that the position does not allow.
function spoil(pos, san) {
  const squares = [];
  for (const file of 'abcdefgh') for (const rank of '12345678') squares.push(file + rank);
  const body = san.replace(/[+#]$/, '');
  for (let tries = 0; tries < 200; ++tries) {
    const target = pick(squares);
    const candidate = /[a-h][1-8]/.test(body) ? body.replace(/[a-h][1-8](?=[^a-h1-8]*$)/, target) : `K${target}`;
    if (candidate !== body && parseSan(pos, candidate) === undefined) return candidate;
  }
  throw new Error(`no spoilt form of ${san}`);
}

function game(name, tags, fen, sans) {
  const start = Chess.fromSetup(parseFen(fen).unwrap()).unwrap();
  const end = start.clone();
  for (const san of sans) end.play(parseSan(end, san));
  const head = { Event: name, Site: 'chessops random game', Result: '*', ...tags, FEN: fen, SetUp: '1' };
  const clean = { ...head, FinalFEN: makeFen(end.toSetup()) };
  const text = t => Object.entries(t).map(([k, v]) => `[${k} "${v}"]`).join('\n');
  const games = [`${text(clean)}\n\n${movetext(fen, sans)}\n`];
  if (sans.length > 0) {
    const at = Math.floor(random() * sans.length);
    const before = start.clone();
    for (const san of sans.slice(0, at)) before.play(parseSan(before, san));
    const setup = parseFen(fen).unwrap();
    const ply = at + (setup.turn === 'white' ? 0 : 1);
    const number = setup.fullmoves + Math.floor(ply / 2);
    const side = ply % 2 === 0 ? "White's" : "Black's";
    const spoilt = [...sans];
    spoilt[at] = spoil(before, sans[at]);
    const tagged = { ...head, Event: `${name}, spoilt`, ExpectedError: `${side} move ${number} illegal` };
    games.push(`${text(tagged)}\n\n${movetext(fen, spoilt)}\n`);
  }
  return games.join('\n');
}

const out = process.argv[2];
const setUps = [];
for (let i = 1; i <= 60; ++i) {
  const pos = Chess.default();
  play(pos, 6 + Math.floor(random() * 70));
  if (pos.isEnd()) continue;
  const fen = makeFen(pos.toSetup());
  setUps.push(game(`Set-up ${i}`, {}, fen, play(pos.clone(), 10 + Math.floor(random() * 50))));
}
writeFileSync(join(out, 'random-setup.pgn'), setUps.join('\n'));

const chess960 = [];
for (let i = 1; i <= 60; ++i) {
  const rank = chess960Rank();
  let fen = `${rank}/pppppppp/8/8/8/8/PPPPPPPP/${rank.toUpperCase()} w KQkq - 0 1`;
  if (random() < 0.5) fen = shredderCastling(fen);
  const pos = Chess.fromSetup(parseFen(fen).unwrap()).unwrap();
  // Some games begin in the middle of a Chess960 game, so that the rights can be partial.
  if (random() < 0.3) {
    play(pos, 4 + Math.floor(random() * 20));
    if (pos.isEnd()) continue;
    fen = makeFen(pos.toSetup());
    if (random() < 0.5) fen = shredderCastling(fen);
  }
  chess960.push(game(`Chess960 ${i}`, { Variant: 'Chess960' }, fen, play(pos.clone(), 20 + Math.floor(random() * 80))));
}
writeFileSync(join(out, 'random-chess960.pgn'), chess960.join('\n'));
