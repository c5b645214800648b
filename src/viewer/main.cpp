/*
 * Prints the answer to a command line that needs no window, otherwise runs WinMain.
 */
#include <cstdio>

#include "commandline.h"
#include "kovarin.h"

int main(int argc, char** argv) {
    if (auto answer = AnswerWithoutWindow(argc, argv)) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }
    return WinMain(argc, argv);
}
