// The ids of the main window's commands, which the menu and the key table resources name by
// number, and of its child controls. The two are separate id spaces.
#pragma once

enum ControlId {
    MoveBarId = 100,
    MoveLabelId = 101,
    GameBarId = 102,
    GameLabelId = 103,
    GameTextId = 104,
    ScoreLabelId = 105,
    HeaderTextId = 106,
    ReverseButtonId = 107,
    NextGameButtonId = 108,
    ClockLabelId = 109,
};

enum CommandId {
    ExitCommand = 101,
    OpenCommand = 102,
    AboutCommand = 103,
    UpKeyCommand = 104,
    DownKeyCommand = 105,
    LeftKeyCommand = 106,
    RightKeyCommand = 107,
    EnterKeyCommand = 108,
    ReverseKeyCommand = 109,
    ErrorsCommand = 110,
    HelpCommand = 111,
    TopKeyCommand = 112,
    SaveCommand = 113,
    GameListCommand = 114,
    GoToGameCommand = 115,
    CopyPositionCommand = 116,
    CopyGameCommand = 117,
    CopyKeyCommand = 118,
    HomeKeyCommand = 120,
    EndKeyCommand = 121,
    PageUpKeyCommand = 122,
    PageDownKeyCommand = 123,
    EscapeKeyCommand = 124,
    PasteGameCommand = 140,
    PastePositionCommand = 141,
    NewBoardCommand = 142,
    ExportGameCommand = 143,
    DeleteLineCommand = 144,
};
