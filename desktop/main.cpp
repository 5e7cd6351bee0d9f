#include <csignal>
#include <iostream>

#include "desktop/redline_main.h"

int main(int argc, char** argv) {
    // A write past a file-size limit then fails (EFBIG) and is reported instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);
    return game::RedlineMain(argc, argv, std::cout, std::cerr);
}
