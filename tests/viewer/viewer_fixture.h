// A viewer as a user meets it: the application, its main window on a screen of a set size,
// modal questions answered from a script, and scratch files to open.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "board_theme.h"
#include "kovarin.h"
#include "platform/geometry.h"
#include "scripted_modal_host.h"
#include "simulated_input.h"
#include "temp_dir.h"

inline bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// A game text with the seven tags and the given movetext.
std::string Game(const std::string& white, const std::string& movetext);

// A legal game of the given number of half-moves, knights going out and back, with a result.
std::string KnightShuffle(int halfMoves, bool withResult = true);

class GameListModel;
// The texts a column of the game list shows, row by row.
std::vector<std::string> ColumnTexts(const GameListModel& model, int column);

class ViewerTest : public ::testing::Test {
  protected:
    // The settings live in the test's own folder, from none at all.
    ViewerTest();
    void TearDown() override;

    // The classic keys from the next start on, as View → Classic Keys leaves them.
    void UseClassicKeys();
    // Whether a start takes the window's size and place from the run before; else each start
    // makes the window for its screen, as on a machine where the program never ran.
    bool restoreWindow = false;

    // Makes and shows the window on a screen of the given size, with the command line given,
    // and paints it once (which arms the start-up timer).
    TKovWindow& Start(TSize screen = {1024, 768}, const std::string& commandLine = "");
    // Starts with the file as the command line and lets the start-up timer open it.
    TKovWindow& StartWith(const std::string& path, TSize screen = {1024, 768});
    // Writes the games into a file and starts with it.
    TKovWindow& StartWithGames(const std::string& games);

    TKovWindow& Window() { return *window_; }
    // Every answer given was asked for, and nothing was asked that had no answer.
    void ExpectAllAnswersUsed();

    TScriptedModalHost modal;
    TempDir folder;
    // The theme the next Start shows the board in: the classic one, whose drawing the tests of
    // the board's pixels know, unless a test chooses another (nullptr: the program's default).
    const BoardTheme* boardTheme = FindBoardTheme("Classic");

  private:
    TempDir configuration_;
    TScopedModalHost scopedModal_{modal};
    std::unique_ptr<TKovApp> app_;
    TKovWindow* window_ = nullptr;
};

// The client rectangle of a square, as the board shows it.
TRect SquareRect(int square, bool reversed = false);

// The score pane as a player reads it: its text, with a line for each block of it.
std::string ScoreText(TKovWindow& window);
// The move the score marks, empty when it marks none.
std::string MarkedMove(TKovWindow& window);
// Clicks with the mouse on the last character of the nth time that text stands in the score.
void ClickScore(TKovWindow& window, const std::string& text, int nth = 0);
