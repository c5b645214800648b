#!/usr/bin/env bash
# A fake UCI engine for the tests. It shakes hands, offers options, and streams info lines
# whose score is ten times the move number of the position's FEN (from the side to move) and
# whose lines are pawn moves legal from the start position (e2e3, d2d3… or e7e6, d7d6…).
# The environment chooses how it misbehaves:
#   FAKE_UCI_MODE        normal | mute (never says uciok) | crash (dies mid-search) |
#                        garbage (writes a line that does not read) | bytes (writes no text) |
#                        illegal (gives a move that cannot be played) | deaf (never ends a search)
#   FAKE_UCI_STOP_DELAY  seconds it goes on with the stopped search before its bestmove
#   FAKE_UCI_DIE_AFTER   searches after which it dies when asked for another
#   FAKE_UCI_LOG         a file that gets every line it reads
mode=${FAKE_UCI_MODE:-normal}
log=${FAKE_UCI_LOG:-/dev/null}
stop_delay=${FAKE_UCI_STOP_DELAY:-0}
die_after=${FAKE_UCI_DIE_AFTER:-0}
fen="rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"
multipv=1
searching=0
depth=0
searches=0
white_moves=(e2e3 d2d3 c2c3 b2b3 a2a3)
black_moves=(e7e6 d7d6 c7c6 b7b6 a7a6)

say() { printf '%s\n' "$*"; }

move_of() {
    local -a fields
    read -ra fields <<<"$fen"
    if [[ ${fields[1]} == b ]]; then say "${black_moves[$1]}"; else say "${white_moves[$1]}"; fi
}

info() {
    local -a fields
    read -ra fields <<<"$fen"
    local number=${fields[5]:-1}
    for ((k = 1; k <= multipv; ++k)); do
        local move
        move=$(move_of $((k - 1)))
        [[ $mode == illegal ]] && move=a1a8
        say "info depth $depth seldepth $depth multipv $k score cp $((number * 10 - k + 1))" \
            "nodes $((depth * 1000)) nps 250000 time $((depth * 4)) pv $move"
    done
}

search_step() {
    depth=$((depth + 1))
    info
    if [[ $mode == crash && $depth -ge 3 ]]; then kill -SEGV $$; fi
    if [[ $mode == garbage && $depth -ge 2 ]]; then say "info depth seven score banana"; fi
    if [[ $mode == bytes && $depth -ge 2 ]]; then printf 'info \001\002\377\n'; fi
}

while true; do
    # Polled only while searching, by a test that reads nothing: a read that times out may
    # drop what it had read, which a loaded machine makes happen.
    if ((searching)) && ! read -r -t 0; then
        search_step
        sleep 0.02
        continue
    fi
    IFS= read -r line || exit 0 # end of input
    printf '%s\n' "$line" >>"$log"
    case $line in
    uci)
        [[ $mode == mute ]] && continue
        say "Fake engine for the tests"
        say "id name Fake Engine 1.0"
        say "id author the tests"
        say "option name Threads type spin default 1 min 1 max 4"
        say "option name Hash type spin default 16 min 1 max 1024"
        say "option name MultiPV type spin default 1 min 1 max 5"
        say "option name UCI_Chess960 type check default false"
        say "uciok"
        ;;
    isready) say "readyok" ;;
    "setoption name MultiPV value "*) multipv=${line##* } ;;
    "position fen "*) fen=${line#position fen } ;;
    "go depth "*)
        searches=$((searches + 1))
        ((die_after > 0 && searches > die_after)) && exit 1
        target=${line##* }
        for ((depth = 1; depth <= target; ++depth)); do info; done
        say "bestmove $(move_of 0)"
        ;;
    "go infinite")
        searches=$((searches + 1))
        searching=1
        depth=0
        ;;
    stop)
        [[ $mode == deaf ]] && continue
        for ((i = 0; i < stop_delay * 20; ++i)); do search_step; sleep 0.05; done
        searching=0
        say "bestmove $(move_of 0)"
        ;;
    quit) exit 0 ;;
    esac
done
